#include "service/AccessCode.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace Zorva::Service {

namespace {

void Digest(std::string_view text, unsigned char (&out)[SHA256_DIGEST_LENGTH]) {
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

} // namespace

bool AccessCode::Matches(std::string_view presented, std::string_view stored) {
    unsigned char a[SHA256_DIGEST_LENGTH];
    unsigned char b[SHA256_DIGEST_LENGTH];
    Digest(presented, a);
    Digest(stored, b);
    const bool equal = CRYPTO_memcmp(a, b, sizeof a) == 0;
    // Evaluated after the comparison so an empty secret costs the same time.
    return equal && !presented.empty() && !stored.empty();
}

} // namespace Zorva::Service
