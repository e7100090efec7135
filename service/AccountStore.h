#pragma once

#include "service/AccountRecords.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorva::Service {

class SeedData;

// The accounts side of the service's database: accounts with their people and membership, card app
// registrations, sign-ins in progress with their pending validation code, and the outbox. Tokens
// and codes arrive here as hashes (SecretToken); times are seconds since 1970 (UTC), given by the
// caller. Opens its own connection to a database whose schema ServiceStore has brought up to date.
// Safe to use from several request threads at once.
class AccountStore {
public:
    ~AccountStore();
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    static std::unique_ptr<AccountStore> Open(const std::filesystem::path& file, std::string& error);

    // Adds the seed's accounts that are not stored yet, each with everything it holds; stored accounts
    // are left as they are.
    bool ApplySeed(const SeedData& seed, std::string& error);

    // The account of an institution by user name (ASCII case ignored).
    std::optional<AccountRecord> FindByUsername(int institutionId, std::string_view username) const;
    std::optional<AccountRecord> FindAccount(int institutionId, int accountId) const;

    // A sign-in in progress, found by the hash of the token handed out with the validation options.
    bool StartSignIn(int accountId, std::string_view tokenHash, long long now, long long expiresAt);
    // The account of a live sign-in of the institution.
    std::optional<int> FindSignIn(int institutionId, std::string_view tokenHash, long long now) const;

    // Sets the sign-in's validation code, replacing any earlier one.
    bool SetPendingCode(std::string_view signInHash, std::string_view codeHash, long long now,
                        long long expiresAt);
    enum class CodeCheck { Accepted, Wrong, Expired, NoCode, Failed };
    // Checks a code against the sign-in's pending one. Accepted uses it up; Wrong counts a failure,
    // and the code is spent after `maxFailures` of them. A used, spent or timed-out code is Expired.
    CodeCheck UseCode(std::string_view signInHash, std::string_view codeHash, long long now, int maxFailures);

    // Registers the card app on the account; the new registration's id.
    std::optional<int> AddRegistration(int accountId, std::string_view accountTokenHash,
                                       std::string_view appTokenHash, long long now);
    // The registration of an institution's account by the hash of its app token.
    std::optional<RegistrationRecord> FindRegistration(int institutionId,
                                                       std::string_view appTokenHash) const;
    // The account whose live (not withdrawn) registration holds this account token, for operations that
    // prove the account with "AccountToken".
    std::optional<int> FindAccountByToken(int institutionId, std::string_view accountTokenHash) const;
    // Marks a registration withdrawn: its tokens no longer sign in.
    bool WithdrawRegistration(int registrationId, long long now);
    // A card app registration of an institution's account by its id (withdrawn ones too).
    std::optional<RegistrationRecord> FindRegistrationById(int institutionId, int registrationId) const;
    // Keeps what the device reported of itself: its id, nickname, app version and settings.
    bool SetRegistrationDetails(int registrationId, const RegistrationRecord& details);
    // Changes a contact of the account: the birthday and the texts the change holds replace the stored
    // ones, the members it leaves out (nothing) stay, and its lists are not looked at. False when the
    // account has no contact of that id.
    bool UpdateContact(int accountId, const ContactRecord& change);

    enum class SendCheck { Allowed, Limited, Failed };
    // Counts a validation code about to go to a destination of an account ("Email"/"Phone" and the
    // address or digits), unless the window before `now` (SignInRules) holds the most codes for that
    // destination or for the account already: then nothing is counted and `retryAt` is when the next
    // may go.
    SendCheck CountCodeSend(int accountId, std::string_view destination, long long now, long long& retryAt);

    // Keeps the newest `keep` messages.
    bool AddToOutbox(const OutboxMessage& message, int keep);
    // Newest first.
    std::vector<OutboxMessage> Outbox(int limit) const;

private:
    struct Impl;
    explicit AccountStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva::Service
