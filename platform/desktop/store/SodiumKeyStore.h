#pragma once

#include "platform/services/IKeyStore.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Zorva {

// Seals secrets with libsodium's secretbox (XSalsa20-Poly1305) under a 32-byte key kept in the file
// "secret.key" in the data directory. The sealed text is "sb1:" followed by the base64 (with padding) of
// a random 24-byte nonce and the ciphertext with its tag; the prefix names the format.
//
// The key is read, or made, on first use. A missing key file is created with mode 0600, atomically
// (written under a temporary name, then linked into place, so no other process ever sees half a key
// and an existing file is never replaced). A key file that is not a regular file owned by this user with
// mode 0600 or stricter and exactly 32 bytes long is refused and left untouched: the store logs one line
// and uses a random key for this run only, so texts sealed earlier read as absent and texts sealed now
// open until the app ends. Secrets are never stored in the clear instead.
//
// Safe to call from several threads.
class SodiumKeyStore final : public IKeyStore {
public:
    static constexpr const char* KeyFileName = "secret.key";
    static constexpr const char* SealedPrefix = "sb1:";

    // Creates the data directory (mode 0700) when missing.
    explicit SodiumKeyStore(const std::filesystem::path& dataDirectory,
                            std::function<void(std::string_view)> onWarning = {});
    ~SodiumKeyStore() override;

    SodiumKeyStore(const SodiumKeyStore&) = delete;
    SodiumKeyStore& operator=(const SodiumKeyStore&) = delete;

    // A store whose key lives in memory only (tests, or a run with nowhere to keep a key).
    static std::unique_ptr<SodiumKeyStore>
    WithKeyInMemory(std::function<void(std::string_view)> onWarning = {});

    std::string Seal(std::string_view plaintext) override;
    std::optional<std::string> Open(std::string_view sealed) override;

    // Whether the key is kept in the key file (loading it if not done yet); false when it lasts only for
    // this run.
    bool HasPersistentKey();

private:
    SodiumKeyStore();

    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva
