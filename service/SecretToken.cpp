/*
 * Draws random secrets from OpenSSL's generator and computes the SHA-256 hashes that stand for
 * them. NewToken passes raw bytes through Base64Url, NewValidationCode relies on NewDigits, and
 * HashCode prepares the input for Hash. A failed generator shows as an empty string, so callers
 * must test for it before they use a result. No state is kept between calls.
 */
#include "service/SecretToken.h"

#include <cstdint>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace Zorva::Service {

namespace {

constexpr std::size_t TokenBytes = 32;

} // namespace

std::string SecretToken::NewToken() {
    unsigned char bytes[TokenBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        return {};
    }
    const std::string token = Base64Url(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
    // A plain memset of a buffer that is not read again may be optimized away; OPENSSL_cleanse is
    // not.
    OPENSSL_cleanse(bytes, sizeof bytes);
    return token;
}

std::string SecretToken::NewValidationCode() {
    return NewDigits(6);
}

std::string SecretToken::NewDigits(int count) {
    std::string digits;
    // Rejected bytes can leave a round short of digits, so rounds repeat until the count is
    // reached. A count of zero or less gives an empty string, just as a failure does.
    while (static_cast<int>(digits.size()) < count) {
        unsigned char bytes[16];
        if (RAND_bytes(bytes, sizeof bytes) != 1) {
            return {};
        }
        // Rejection sampling: 250 is the largest multiple of 10 up to 256, so every digit is equally
        // likely.
        for (unsigned char byte : bytes) {
            // 249 gives 9, and 250 to 255 are dropped. If they were kept, 0 to 5 would each come
            // from 26 byte values but 6 to 9 from 25.
            if (byte < 250 && static_cast<int>(digits.size()) < count) {
                digits.push_back(static_cast<char>('0' + byte % 10));
            }
        }
        OPENSSL_cleanse(bytes, sizeof bytes);
    }
    return digits;
}

std::string SecretToken::Hash(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string SecretToken::HashCode(std::string_view signInHash, std::string_view code) {
    std::string text;
    text.reserve(signInHash.size() + 1 + code.size());
    text.append(signInHash).push_back('\n');
    text.append(code);
    return Hash(text);
}

bool SecretToken::HashesEqual(std::string_view a, std::string_view b) {
    // Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both buffers.
    if (a.empty() || a.size() != b.size()) {
        return false;
    }
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SecretToken::Base64Url(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    // The exact output length: 32 bytes give (128 + 2) / 3 = 43.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16 |
                                std::uint32_t(std::uint8_t(bytes[i + 1])) << 8 | std::uint8_t(bytes[i + 2]);
        out.push_back(Alphabet[(v >> 18) & 63]);
        out.push_back(Alphabet[(v >> 12) & 63]);
        out.push_back(Alphabet[(v >> 6) & 63]);
        out.push_back(Alphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes left over give two or three characters, with the missing low bits zero.
        // A single 0xFF becomes 0xFF0000, whose indexes 63 and 48 give "_w".
        std::uint32_t v = std::uint32_t(std::uint8_t(bytes[i])) << 16;
        if (rest == 2) {
            v |= std::uint32_t(std::uint8_t(bytes[i + 1])) << 8;
        }
        out.push_back(Alphabet[(v >> 18) & 63]);
        out.push_back(Alphabet[(v >> 12) & 63]);
        if (rest == 2) {
            out.push_back(Alphabet[(v >> 6) & 63]);
        }
    }
    return out;
}

} // namespace Zorva::Service
