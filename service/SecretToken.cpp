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
    OPENSSL_cleanse(bytes, sizeof bytes);
    return token;
}

std::string SecretToken::NewValidationCode() {
    // Rejection sampling: 4294000000 is the largest multiple of 10^6 below 2^32, so every code is
    // equally likely.
    constexpr std::uint32_t Limit = 4294000000u;
    for (int tries = 0; tries < 16; ++tries) {
        std::uint32_t value = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
            return {};
        }
        if (value < Limit) {
            std::string code = std::to_string(value % 1000000u);
            return std::string(6 - code.size(), '0') + code;
        }
    }
    return {};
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
    if (a.empty() || a.size() != b.size()) {
        return false;
    }
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SecretToken::Base64Url(std::string_view bytes) {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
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
