/*
 * Keeps a local CA and a server certificate on disk, reusing them while they pass the checks and
 * remaking them otherwise. Ensure settles the CA first, because the server certificate is judged
 * by whether the CA's key verifies it; a new CA therefore brings a new server certificate. A file
 * that is missing or cannot be parsed reads as null, which counts as a reason to make the pair
 * again. If a stop between two writes leaves a key beside the wrong certificate, the key check
 * finds it at the next start.
 */
#include "service/ServiceCertificates.h"

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorva::Service {

namespace {

constexpr long Day = 24L * 60 * 60;
constexpr int CaDays = 3650;
constexpr int ServerDays = 825;
// Certificates closer than this to their end are replaced at start-up.
constexpr int RenewDays = 30;

// OpenSSL objects must be released by their own free functions, so the smart pointers get these
// deleters.
struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

X509Ptr ReadCertificate(const std::filesystem::path& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        return nullptr;
    }
    X509Ptr cert(PEM_read_X509(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return cert;
}

KeyPtr ReadKey(const std::filesystem::path& file) {
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        return nullptr;
    }
    // No passphrase is passed, which matches how WriteKey stores the key.
    KeyPtr key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
    return key;
}

// Writes through a temporary file renamed into place, so a crash never leaves half a file behind.
template <typename Writer>
bool WriteFileAtomically(const std::filesystem::path& file, mode_t mode, Writer write, std::string& error) {
    // The temporary file sits beside the target, since rename replaces a file atomically only
    // within one file system.
    const std::filesystem::path temp = file.string() + ".tmp";
    ::unlink(temp.c_str());
    // O_EXCL refuses an existing name, which is why a leftover is removed first. Creating the file
    // anew also makes the mode apply; open ignores it for a file that exists.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        error = "cannot write " + temp.string();
        return false;
    }
    // On success the stream owns the descriptor and fclose closes it; on failure it still has to
    // be closed by hand.
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        error = "cannot write " + temp.string();
        return false;
    }
    const bool written = write(f) == 1;
    // The order matters: fflush hands the buffered bytes to the kernel, and fsync then puts them
    // on disk. Both come before the rename, so the final name never points to unwritten data.
    const bool closed = std::fflush(f) == 0 && ::fsync(fd) == 0;
    std::fclose(f);
    if (!written || !closed || std::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool WriteCertificate(const std::filesystem::path& file, X509* cert, std::string& error) {
    return WriteFileAtomically(
        file, 0644, [cert](FILE* f) { return PEM_write_X509(f, cert); }, error);
}

bool WriteKey(const std::filesystem::path& file, EVP_PKEY* key, std::string& error) {
    // The null cipher stores the key unencrypted, so the file mode is what limits who can read it.
    return WriteFileAtomically(
        file, 0600,
        [key](FILE* f) { return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr); },
        error);
}

// True when the certificate is valid now and still `days` from now.
bool IsFresh(X509* cert, int days) {
    time_t now = time(nullptr);
    time_t later = now + days * Day;
    // X509_cmp_time returns 0 on error, so a date that cannot be read fails either comparison and
    // the certificate counts as not fresh. With 30 days, one that ends in 29 is not fresh.
    return X509_cmp_time(X509_get0_notBefore(cert), &now) < 0 &&
           X509_cmp_time(X509_get0_notAfter(cert), &later) > 0;
}

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context supplies the issuer and subject from which the key identifier extensions are
    // computed.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) {
        return false;
    }
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
    return ok;
}

bool SetRandomSerial(X509* cert) {
    BIGNUM* serial = BN_new();
    // At most 127 bits fit 16 bytes with the top bit clear, so the encoded serial stays positive
    // without an extra byte.
    bool ok = serial && BN_rand(serial, 127, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
              BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert)) != nullptr;
    BN_free(serial);
    return ok;
}

// A certificate for `key` named `commonName`, signed by `issuerKey` (self-signed when `issuer` is null).
X509Ptr MakeCertificate(EVP_PKEY* key, const char* commonName, int days, X509* issuer, EVP_PKEY* issuerKey,
                        bool isCa) {
    X509Ptr cert(X509_new());
    // Version numbers count from zero: 2 means X.509 v3, which extensions require.
    if (!cert || X509_set_version(cert.get(), 2) != 1 || !SetRandomSerial(cert.get())) {
        return nullptr;
    }
    // Back-dated an hour so a clock a little behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60 * 60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * Day);
    // Set before the extensions, because the subject key identifier is a hash of this key.
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Zorva"), -1,
                               -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509* signer = issuer ? issuer : cert.get();
    // Has to follow the subject entries: a self-signed certificate copies its own subject here.
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));

    // The subject key identifier goes first, as the authority identifier of a self-signed
    // certificate is taken from it.
    bool ok = AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash") &&
              AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    if (isCa) {
        // A path length of 0 lets this CA sign end certificates but no further CA.
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        // Clients match the alternative names rather than the common name, and an IP address needs
        // its own entry beside the DNS name.
        ok = ok && AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
             AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature") &&
             AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
             AddExtension(cert.get(), signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    }
    // Signing comes last because the signature covers everything set above; it returns the
    // signature's size, or 0 on failure.
    if (!ok || X509_sign(cert.get(), issuerKey, EVP_sha256()) == 0) {
        return nullptr;
    }
    return cert;
}

bool CoversLoopback(X509* cert) {
    // These are the names MakeCertificate puts into a server certificate. Comparing with 1 also
    // turns the negative error results into a no.
    return X509_check_host(cert, "localhost", 0, 0, nullptr) == 1 &&
           X509_check_ip_asc(cert, "127.0.0.1", 0) == 1;
}

} // namespace

bool ServiceCertificates::Ensure(const std::filesystem::path& directory, ServiceCertificates& out,
                                 std::string& error) {
    ServiceCertificates files;
    files.CaCertificate = directory / "ca.pem";
    files.CaKey = directory / "ca.key";
    files.ServerCertificate = directory / "server.pem";
    files.ServerKey = directory / "server.key";

    X509Ptr ca = ReadCertificate(files.CaCertificate);
    KeyPtr caKey = ReadKey(files.CaKey);
    bool newCa = false;
    if (!ca || !caKey || X509_check_private_key(ca.get(), caKey.get()) != 1 ||
        !IsFresh(ca.get(), RenewDays)) {
        caKey.reset(EVP_EC_gen("P-256"));
        ca = caKey
                 ? MakeCertificate(caKey.get(), "Zorva Service Local CA", CaDays, nullptr, caKey.get(), true)
                 : nullptr;
        if (!ca) {
            error = "cannot make the CA certificate";
            return false;
        }
        if (!WriteKey(files.CaKey, caKey.get(), error) ||
            !WriteCertificate(files.CaCertificate, ca.get(), error)) {
            return false;
        }
        newCa = true;
    }

    // After a new CA the old server pair is not even read, as the new key could not verify it.
    X509Ptr server = newCa ? nullptr : ReadCertificate(files.ServerCertificate);
    KeyPtr serverKey = newCa ? nullptr : ReadKey(files.ServerKey);
    // Borrowed from the CA certificate, so it is not freed here and is valid only while ca is.
    EVP_PKEY* caPublic = X509_get0_pubkey(ca.get());
    if (!server || !serverKey || X509_check_private_key(server.get(), serverKey.get()) != 1 ||
        X509_verify(server.get(), caPublic) != 1 || !IsFresh(server.get(), RenewDays) ||
        !CoversLoopback(server.get())) {
        serverKey.reset(EVP_EC_gen("P-256"));
        server = serverKey
                     ? MakeCertificate(serverKey.get(), "localhost", ServerDays, ca.get(), caKey.get(), false)
                     : nullptr;
        if (!server) {
            error = "cannot make the server certificate";
            return false;
        }
        if (!WriteKey(files.ServerKey, serverKey.get(), error) ||
            !WriteCertificate(files.ServerCertificate, server.get(), error)) {
            return false;
        }
    }
    // Assigned only on success; a failed call leaves the caller's paths unchanged.
    out = std::move(files);
    return true;
}

} // namespace Zorva::Service
