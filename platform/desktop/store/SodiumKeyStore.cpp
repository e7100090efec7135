/*
 * Seals text under a secret key and opens it again, finding the key at the first call that needs
 * it. Seal, Open and HasPersistentKey go through EnsureKey, which under Mutex runs FindKey once:
 * it loads the key file, creates one, or falls back to a random key held in memory. After that the
 * key no longer changes, so sealing and opening read it without the lock. Trouble with the key
 * goes to OnWarning, while a text that cannot be opened just gives nullopt.
 */
#include "platform/desktop/store/SodiumKeyStore.h"

#include "platform/desktop/store/PrivateFiles.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Zorva {

namespace {

constexpr size_t KeySize = crypto_secretbox_KEYBYTES;
constexpr size_t NonceSize = crypto_secretbox_NONCEBYTES;
constexpr size_t TagSize = crypto_secretbox_MACBYTES;
constexpr int Base64Variant = sodium_base64_VARIANT_ORIGINAL;

bool IsBase64Text(std::string_view text) {
    static const auto isDigit = [] {
        std::array<bool, 256> table{};
        for (unsigned char c :
             std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="))
            table[c] = true;
        return table;
    }();
    for (unsigned char c : text)
        if (!isDigit[c])
            return false;
    return true;
}

const unsigned char* BytesOf(std::string_view text) {
    // An empty view may hold a null pointer, so a real address is handed out in its place; nothing
    // is read from it, as the size is 0.
    static const unsigned char none = 0;
    return text.empty() ? &none : reinterpret_cast<const unsigned char*>(text.data());
}

bool ReadAll(int fd, unsigned char* buffer, size_t size) {
    // read may return fewer bytes than asked for, so it is repeated until the buffer is full. An
    // interrupting signal only means another try; a file that ends early counts as a failure.
    size_t done = 0;
    while (done < size) {
        ssize_t got = ::read(fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t put = ::write(fd, buffer + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

std::string ModeText(mode_t mode) {
    char text[8] = {};
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

enum class KeyFileOutcome { Loaded, Missing, Refused };

} // namespace

struct SodiumKeyStore::Impl {
    std::filesystem::path Directory; // empty: the key is kept in memory only
    std::function<void(std::string_view)> OnWarning;

    std::mutex Mutex;
    bool IsLoaded = false;
    bool IsPersistent = false;
    unsigned char* Key = nullptr; // guarded allocation, zeroed when freed

    ~Impl() {
        if (Key)
            sodium_free(Key);
    }

    // FindKey warns while Mutex is held, so the callback must not call back into this store.
    void Warn(const std::string& line) const {
        if (OnWarning)
            OnWarning(line);
    }

    std::filesystem::path KeyPath() const { return Directory / KeyFileName; }

    // Reads the file straight into Key, which must already be allocated and writable. reason must
    // come in empty, since an empty reason at the end is what counts as success.
    KeyFileOutcome LoadKeyFile(std::string& reason) {
        // O_NOFOLLOW refuses a link in the last path component with ELOOP, and O_NONBLOCK keeps
        // the open from hanging on a FIFO that has no writer.
        int fd = ::open(KeyPath().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            int error = errno;
            if (error == ENOENT)
                return KeyFileOutcome::Missing;
            reason = error == ELOOP ? "it is a symbolic link" : ErrorText(error);
            return KeyFileOutcome::Refused;
        }
        // The checks look at the open descriptor rather than the path, so the file checked is the
        // file read. The mask 077 picks the bits of group and others: 0600 gives 0 and passes,
        // 0640 gives 040 and is refused.
        struct stat info {};
        if (::fstat(fd, &info) != 0)
            reason = ErrorText(errno);
        else if (!S_ISREG(info.st_mode))
            reason = "it is not a regular file";
        else if (info.st_uid != ::geteuid())
            reason = "it belongs to another user";
        else if ((info.st_mode & 077) != 0)
            reason = "group or others may access it (mode " + ModeText(info.st_mode) + ")";
        else if (info.st_size != static_cast<off_t>(KeySize))
            reason = "it does not hold a key of " + std::to_string(KeySize) + " bytes";
        else if (!ReadAll(fd, Key, KeySize))
            reason = "it could not be read";
        ::close(fd);
        return reason.empty() ? KeyFileOutcome::Loaded : KeyFileOutcome::Refused;
    }

    // Writes a new key under a temporary name and links it into place; link never replaces a file, so
    // when another process got there first its key is loaded instead.
    KeyFileOutcome CreateKeyFile(std::string& reason) {
        crypto_secretbox_keygen(Key);
        unsigned char tag[8];
        randombytes_buf(tag, sizeof tag);
        char tagText[sizeof tag * 2 + 1];
        sodium_bin2hex(tagText, sizeof tagText, tag, sizeof tag);
        auto temporary = Directory / (std::string(KeyFileName) + ".new-" + tagText);

        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            reason = "it could not be created (" + ErrorText(errno) + ")";
            return KeyFileOutcome::Refused;
        }
        // The umask may have taken away the owner's bits.
        bool isWritten = ::fchmod(fd, 0600) == 0 && WriteAll(fd, Key, KeySize) && ::fsync(fd) == 0;
        // Saved at once, because close and unlink may change errno.
        int writeError = errno;
        ::close(fd);
        if (!isWritten) {
            ::unlink(temporary.c_str());
            reason = "it could not be written (" + ErrorText(writeError) + ")";
            return KeyFileOutcome::Refused;
        }
        // The content was synced before this, so the final name does not appear ahead of the key's
        // bytes on disk; the directory sync below then makes the name itself last.
        int linked = ::link(temporary.c_str(), KeyPath().c_str());
        int linkError = errno;
        ::unlink(temporary.c_str());
        if (linked != 0 && linkError == EEXIST)
            return LoadKeyFile(reason);
        if (linked != 0) {
            reason = "it could not be created (" + ErrorText(linkError) + ")";
            return KeyFileOutcome::Refused;
        }
        SyncDirectory(Directory);
        return KeyFileOutcome::Loaded;
    }

    // Loads or makes the key once; false when no key can be had at all.
    bool EnsureKey() {
        std::lock_guard lock(Mutex);
        if (IsLoaded)
            return Key != nullptr;
        // Set before the search, so a failure is neither retried nor warned about again.
        IsLoaded = true;
        bool hasKey = FindKey();
        // From here on a stray write to the key faults instead of silently changing it;
        // sodium_free can still wipe and release it.
        if (hasKey)
            sodium_mprotect_readonly(Key);
        return hasKey;
    }

    bool FindKey() {
        if (sodium_init() < 0) {
            Warn("Key store: libsodium could not be initialised; secrets cannot be sealed");
            return false;
        }
        Key = static_cast<unsigned char*>(sodium_malloc(KeySize));
        if (!Key) {
            Warn("Key store: no memory for the key; secrets cannot be sealed");
            return false;
        }
        if (Directory.empty()) {
            crypto_secretbox_keygen(Key);
            return true;
        }

        std::string reason;
        KeyFileOutcome outcome = KeyFileOutcome::Refused;
        if (!CreatePrivateDirectory(Directory, reason)) {
            reason = "its directory could not be created (" + reason + ")";
        } else {
            outcome = LoadKeyFile(reason);
            if (outcome == KeyFileOutcome::Missing)
                outcome = CreateKeyFile(reason);
        }
        if (outcome == KeyFileOutcome::Loaded) {
            IsPersistent = true;
            return true;
        }
        // A failed read may have left part of a file's bytes in Key, so all of it is drawn anew.
        crypto_secretbox_keygen(Key);
        Warn("Key store: not using " + KeyPath().string() + ": " + reason +
             "; secrets sealed in earlier runs cannot be opened and new ones last only for this run");
        return true;
    }
};

SodiumKeyStore::SodiumKeyStore() : _impl(std::make_unique<Impl>()) {}

// Nothing on disk is touched here; the directory and the key file are dealt with at the first use
// of the key.
SodiumKeyStore::SodiumKeyStore(const std::filesystem::path& dataDirectory,
                               std::function<void(std::string_view)> onWarning)
    : SodiumKeyStore() {
    _impl->Directory = dataDirectory;
    _impl->OnWarning = std::move(onWarning);
    // An empty path would mean the working directory; such a store keeps its key in memory.
    if (dataDirectory.empty())
        _impl->Warn("Key store: no data directory given; secrets last only for this run");
}

SodiumKeyStore::~SodiumKeyStore() = default;

std::unique_ptr<SodiumKeyStore>
SodiumKeyStore::WithKeyInMemory(std::function<void(std::string_view)> onWarning) {
    // make_unique cannot reach the private constructor. Directory stays empty, which is what makes
    // FindKey skip the disk.
    std::unique_ptr<SodiumKeyStore> store(new SodiumKeyStore());
    store->_impl->OnWarning = std::move(onWarning);
    return store;
}

std::string SodiumKeyStore::Seal(std::string_view plaintext) {
    if (!_impl->EnsureKey())
        return {};
    // Laid out as nonce, tag, ciphertext: 24 + 16 + the size of the plaintext. A fresh random
    // nonce in each call makes equal plaintexts seal to different texts.
    std::vector<unsigned char> box(NonceSize + TagSize + plaintext.size());
    randombytes_buf(box.data(), NonceSize);
    crypto_secretbox_easy(box.data() + NonceSize, BytesOf(plaintext), plaintext.size(), box.data(),
                          _impl->Key);

    std::string sealed(SealedPrefix);
    size_t prefixSize = sealed.size();
    // For an empty plaintext the box is 40 bytes, which take 56 base64 characters. textSize is
    // then 57, and the second resize drops the zero to leave 4 + 56 = 60 characters.
    size_t textSize = sodium_base64_encoded_len(box.size(), Base64Variant); // with the terminating zero
    sealed.resize(prefixSize + textSize);
    sodium_bin2base64(sealed.data() + prefixSize, textSize, box.data(), box.size(), Base64Variant);
    sealed.resize(prefixSize + textSize - 1);
    return sealed;
}

std::optional<std::string> SodiumKeyStore::Open(std::string_view sealed) {
    std::string_view prefix(SealedPrefix);
    if (!sealed.starts_with(prefix))
        return std::nullopt;
    std::string_view text = sealed.substr(prefix.size());
    // libsodium's decoder takes some characters with the top bit set for digits, at times for the very
    // digit without that bit, so an altered text could still open. Only the plain alphabet is accepted.
    if (!IsBase64Text(text))
        return std::nullopt;

    // Room for all that the text can decode to: 56 characters get 45 bytes, enough for the 40 they
    // hold at most when padded for an empty plaintext.
    std::vector<unsigned char> box(text.size() / 4 * 3 + 3);
    size_t boxSize = 0;
    const char* end = nullptr;
    // Given an end pointer, the decoder may stop early without failing, so end must also be the
    // end of the text. That refuses a text with "=" in the middle, which IsBase64Text lets
    // through.
    if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &boxSize, &end,
                          Base64Variant) != 0 ||
        end != text.data() + text.size() || boxSize < NonceSize + TagSize)
        return std::nullopt;
    // Asked for only after the format checks, so malformed text neither loads nor creates a key.
    if (!_impl->EnsureKey())
        return std::nullopt;

    std::string plaintext(boxSize - NonceSize - TagSize, '\0');
    // The tag is verified first, so an altered text, or one sealed under another key, gives
    // nullopt rather than garbage.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plaintext.data()), box.data() + NonceSize,
                                   boxSize - NonceSize, box.data(), _impl->Key) != 0)
        return std::nullopt;
    return plaintext;
}

bool SodiumKeyStore::HasPersistentKey() {
    _impl->EnsureKey();
    // EnsureKey has released Mutex by now; taking it any earlier would lock it twice in one
    // thread.
    std::lock_guard lock(_impl->Mutex);
    return _impl->IsPersistent;
}

} // namespace Zorva
