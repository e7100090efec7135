/*
 * Keeps accounts, sign-ins, pending codes, app registrations, code sends and the outbox in one
 * SQLite database. Each operation on an open store holds the store's lock from its first statement
 * to its last, so threads sharing the connection take turns. A sign-in is started first, a pending
 * code is tied to its hash and then used up, and a registration is added to the account. Tokens
 * and codes arrive here as hashes and are looked up as such. Times are passed in by the caller,
 * and an expiry equal to now already counts as past.
 */
#include "service/AccountStore.h"

#include "service/RecordTables.h"
#include "service/SecretToken.h"
#include "service/SeedData.h"
#include "service/ServiceStore.h"
#include "service/SignInRules.h"
#include "service/SqliteDatabase.h"
#include "service/SqliteStatement.h"

#include <algorithm>
#include <mutex>
#include <sqlite3.h>

namespace Zorva::Service {

namespace {

using Statement = SqliteStatement;
using AccountTable = RecordTable<AccountRecord>;

// Sign-ins kept per account; older ones are dropped when more start.
constexpr int MaxSignInsPerAccount = 20;

} // namespace

struct AccountStore::Impl : SqliteDatabase {
    // Takes no lock itself; its callers hold it. The column name becomes part of the SQL text, so
    // it has to be a fixed name from the code, while the value goes in as a parameter: ?1 is bound
    // here and ?2 by bindValue.
    std::optional<AccountRecord> FindAccount(int institutionId, const char* column,
                                             const std::function<void(Statement&)>& bindValue) const {
        return RecordTables::Accounts().SelectOne(
            Db, std::string("WHERE institution_id = ?1 AND ") + column + " = ?2", [&](Statement& s) {
                s.Bind(1, institutionId);
                bindValue(s);
            });
    }
};

AccountStore::AccountStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Defined here, where Impl is complete, because the unique_ptr needs the whole type to delete it.
AccountStore::~AccountStore() = default;

std::unique_ptr<AccountStore> AccountStore::Open(const std::filesystem::path& file, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->OpenStoreDatabase(file, error)) {
        return nullptr;
    }
    return std::unique_ptr<AccountStore>(new AccountStore(std::move(impl)));
}

// Adds the seed's accounts in one transaction, so a failure at any account leaves none of this
// run's accounts behind. Running it again on a filled store is fine, as accounts already there are
// kept.
bool AccountStore::ApplySeed(const SeedData& seed, std::string& error) {
    std::lock_guard guard(_impl->Lock);
    return _impl->InTransaction(
        [&] {
            for (const SeedInstitution& institution : seed.Institutions) {
                for (const AccountRecord& account : institution.Accounts) {
                    // A stored account is left as it is, with everything below it.
                    if (RecordTables::Accounts().Insert(_impl->Db, account,
                                                        AccountTable::Conflict::KeepStored) ==
                        AccountTable::Written::Failed) {
                        // The message is read right away, since later calls on the connection,
                        // such as a rollback, can replace it.
                        error = "account " + std::to_string(account.Id) + ": " + sqlite3_errmsg(_impl->Db);
                        return false;
                    }
                }
            }
            return true;
        },
        error);
}

std::optional<AccountRecord> AccountStore::FindByUsername(int institutionId,
                                                          std::string_view username) const {
    std::lock_guard guard(_impl->Lock);
    return _impl->FindAccount(institutionId, "username", [&](Statement& s) { s.Bind(2, username); });
}

std::optional<AccountRecord> AccountStore::FindAccount(int institutionId, int accountId) const {
    std::lock_guard guard(_impl->Lock);
    return _impl->FindAccount(institutionId, "id", [&](Statement& s) { s.Bind(2, accountId); });
}

// Drops the expired sign-ins of all accounts, adds the new one, then trims this account to its
// newest 20. All three succeed or none does.
bool AccountStore::StartSignIn(int accountId, std::string_view tokenHash, long long now,
                               long long expiresAt) {
    std::lock_guard guard(_impl->Lock);
    Statement prune(_impl->Db, "DELETE FROM sign_ins WHERE expires_at <= ?1");
    prune.Bind(1, static_cast<int64_t>(now));
    Statement insert(
        _impl->Db,
        "INSERT INTO sign_ins(token_hash, account_id, created_at, expires_at) VALUES(?1, ?2, ?3, ?4)");
    insert.BindBlob(1, tokenHash);
    insert.Bind(2, accountId);
    insert.Bind(3, static_cast<int64_t>(now));
    insert.Bind(4, static_cast<int64_t>(expiresAt));
    // Runs after the insert, so the new sign-in counts among the 20: with 20 stored, the oldest
    // makes way. Sign-ins of the same second are ordered by rowid.
    Statement cap(_impl->Db,
                  "DELETE FROM sign_ins WHERE account_id = ?1 AND token_hash NOT IN (SELECT token_hash "
                  "FROM sign_ins WHERE account_id = ?1 ORDER BY created_at DESC, rowid DESC LIMIT ?2)");
    cap.Bind(1, accountId);
    cap.Bind(2, MaxSignInsPerAccount);
    std::string error;
    return _impl->InTransaction([&] { return prune.Run() && insert.Run() && cap.Run(); }, error);
}

// Gives the account's id for a sign-in that has not expired. The join ties it to the institution,
// so a token from another institution finds nothing. A database error also reads as not found.
std::optional<int> AccountStore::FindSignIn(int institutionId, std::string_view tokenHash,
                                            long long now) const {
    std::lock_guard guard(_impl->Lock);
    Statement s(_impl->Db,
                "SELECT s.account_id, s.token_hash FROM sign_ins s JOIN accounts a ON a.id = s.account_id "
                "WHERE s.token_hash = ?1 AND a.institution_id = ?2 AND s.expires_at > ?3");
    s.BindBlob(1, tokenHash);
    s.Bind(2, institutionId);
    s.Bind(3, static_cast<int64_t>(now));
    if (s.IsValid() && s.Step() == SQLITE_ROW && SecretToken::HashesEqual(s.Blob(1), tokenHash)) {
        return s.Int(0);
    }
    return std::nullopt;
}

// A sign-in has at most one pending code. A new one overwrites the old row and resets its failures
// and its used mark, so the earlier code stops working and the count of attempts starts afresh.
bool AccountStore::SetPendingCode(std::string_view signInHash, std::string_view codeHash, long long now,
                                  long long expiresAt) {
    std::lock_guard guard(_impl->Lock);
    Statement s(_impl->Db, "INSERT INTO pending_codes(sign_in_hash, code_hash, created_at, expires_at) "
                           "VALUES(?1, ?2, ?3, ?4) ON CONFLICT(sign_in_hash) DO UPDATE SET "
                           "code_hash = excluded.code_hash, created_at = excluded.created_at, "
                           "expires_at = excluded.expires_at, failed_attempts = 0, used = 0");
    s.BindBlob(1, signInHash);
    s.BindBlob(2, codeHash);
    s.Bind(3, static_cast<int64_t>(now));
    s.Bind(4, static_cast<int64_t>(expiresAt));
    return s.Run();
}

// Checks a code and records the outcome in one transaction: a match marks the code used, a
// mismatch adds a failure. Wrong is returned only once the failure is stored; if storing it does
// not work, the answer is Failed.
AccountStore::CodeCheck AccountStore::UseCode(std::string_view signInHash, std::string_view codeHash,
                                              long long now, int maxFailures) {
    std::lock_guard guard(_impl->Lock);
    std::string error;
    // Takes the write lock before the row is read, so no other connection can use the code or
    // change its count between the read and the update.
    if (!_impl->Exec("BEGIN IMMEDIATE;", error)) {
        return CodeCheck::Failed;
    }
    Statement pending(_impl->Db, "SELECT code_hash, expires_at, failed_attempts, used FROM pending_codes "
                                 "WHERE sign_in_hash = ?1");
    pending.BindBlob(1, signInHash);
    const int step = pending.Step();
    // No row means that no code was sent for this sign-in; any other result is a database error.
    if (step != SQLITE_ROW) {
        _impl->Rollback();
        return step == SQLITE_DONE ? CodeCheck::NoCode : CodeCheck::Failed;
    }
    const bool matches = SecretToken::HashesEqual(pending.Blob(0), codeHash);
    // Being spent outweighs a match. With maxFailures 5, the fifth wrong code raises the count to
    // 5 and is answered Wrong; the sixth try gets Expired even with the right code.
    const bool spent = pending.Int(3) != 0 || pending.Int(2) >= maxFailures || pending.Int64(1) <= now;
    if (spent) {
        _impl->Rollback();
        return CodeCheck::Expired;
    }
    Statement update(_impl->Db, matches ? "UPDATE pending_codes SET used = 1 WHERE sign_in_hash = ?1"
                                        : "UPDATE pending_codes SET failed_attempts = failed_attempts + 1 "
                                          "WHERE sign_in_hash = ?1");
    update.BindBlob(1, signInHash);
    if (!update.Run() || !_impl->Exec("COMMIT;", error)) {
        _impl->Rollback();
        return CodeCheck::Failed;
    }
    return matches ? CodeCheck::Accepted : CodeCheck::Wrong;
}

// Stores the two hashes and the time; the device details stay empty until SetRegistrationDetails
// fills them.
std::optional<int> AccountStore::AddRegistration(int accountId, std::string_view accountTokenHash,
                                                 std::string_view appTokenHash, long long now) {
    std::lock_guard guard(_impl->Lock);
    RegistrationRecord registration;
    registration.AccountId = accountId;
    registration.AccountTokenHash = accountTokenHash;
    registration.AppTokenHash = appTokenHash;
    registration.CreatedAt = now;
    if (RecordTables::Registrations().Insert(_impl->Db, registration) !=
        RecordTable<RegistrationRecord>::Written::Inserted) {
        return std::nullopt;
    }
    // The last row id belongs to the connection, so it has to be read under the same lock as the
    // insert, before another insert replaces it.
    return static_cast<int>(sqlite3_last_insert_rowid(_impl->Db));
}

// Does not filter out withdrawn registrations, unlike FindAccountByToken, so a caller that needs a
// live one has to check that itself.
std::optional<RegistrationRecord> AccountStore::FindRegistration(int institutionId,
                                                                 std::string_view appTokenHash) const {
    std::lock_guard guard(_impl->Lock);
    std::optional<RegistrationRecord> found = RecordTables::Registrations().SelectOne(
        _impl->Db,
        "WHERE app_token_hash = ?1 AND account_id IN (SELECT id FROM accounts WHERE institution_id = ?2)",
        [&](Statement& s) {
            s.BindBlob(1, appTokenHash);
            s.Bind(2, institutionId);
        });
    if (!found || !SecretToken::HashesEqual(found->AppTokenHash, appTokenHash)) {
        return std::nullopt;
    }
    return found;
}

// Leads from an account token to its account's id through the apps table. Once the registration is
// withdrawn, its token no longer finds the account.
std::optional<int> AccountStore::FindAccountByToken(int institutionId,
                                                    std::string_view accountTokenHash) const {
    std::lock_guard guard(_impl->Lock);
    Statement s(_impl->Db, "SELECT p.account_id, p.account_token_hash FROM apps p JOIN accounts a ON a.id = "
                           "p.account_id WHERE p.account_token_hash = ?1 AND a.institution_id = ?2 AND "
                           "p.withdrawn_at IS NULL");
    s.BindBlob(1, accountTokenHash);
    s.Bind(2, institutionId);
    if (s.IsValid() && s.Step() == SQLITE_ROW && SecretToken::HashesEqual(s.Blob(1), accountTokenHash)) {
        return s.Int(0);
    }
    return std::nullopt;
}

// True only for the call that withdraws it. A second call matches no row and returns false, and
// the time of the first withdrawal stays.
bool AccountStore::WithdrawRegistration(int registrationId, long long now) {
    std::lock_guard guard(_impl->Lock);
    // Listed apps without a token share this table; the check on app_token_hash keeps them from
    // being withdrawn as if they were registrations.
    Statement s(_impl->Db, "UPDATE apps SET withdrawn_at = ?2 WHERE id = ?1 AND app_token_hash IS NOT NULL "
                           "AND withdrawn_at IS NULL");
    s.Bind(1, registrationId);
    s.Bind(2, static_cast<int64_t>(now));
    return s.Run() && sqlite3_changes(_impl->Db) == 1;
}

// Takes an id rather than a token, so the institution is part of the condition: an id from another
// institution finds nothing.
std::optional<RegistrationRecord> AccountStore::FindRegistrationById(int institutionId,
                                                                     int registrationId) const {
    std::lock_guard guard(_impl->Lock);
    return RecordTables::Registrations().SelectOne(
        _impl->Db,
        "WHERE id = ?1 AND app_token_hash IS NOT NULL AND account_id IN (SELECT id FROM accounts WHERE "
        "institution_id = ?2)",
        [&](Statement& s) {
            s.Bind(1, registrationId);
            s.Bind(2, institutionId);
        });
}

// Writes all four details as given, with no COALESCE as in UpdateContact, so a caller that means
// to keep one has to pass it again. The other members of details are not read.
bool AccountStore::SetRegistrationDetails(int registrationId, const RegistrationRecord& details) {
    std::lock_guard guard(_impl->Lock);
    Statement s(_impl->Db, "UPDATE apps SET device_uuid = ?2, app_settings = ?3, device_nickname = ?4, "
                           "app_version = ?5 WHERE id = ?1 AND app_token_hash IS NOT NULL");
    s.Bind(1, registrationId);
    const std::optional<std::string>* values[] = {&details.DeviceUuid, &details.AppSettings,
                                                  &details.DeviceNickname, &details.AppVersion};
    // The values go to ?2 through ?5 in array order, which has to match the order of the columns
    // in the statement.
    int index = 2;
    for (const std::optional<std::string>* value : values) {
        s.Bind(index++, *value);
    }
    return s.Run() && sqlite3_changes(_impl->Db) == 1;
}

// Changes only the contact's own columns; phones, addresses and relationships in the change are
// not looked at. An absent value keeps the stored one, so a column cannot be emptied to null this
// way.
bool AccountStore::UpdateContact(int accountId, const ContactRecord& change) {
    std::lock_guard guard(_impl->Lock);
    // Each member is replaced only when the change holds it.
    Statement s(_impl->Db,
                "UPDATE contacts SET birthday = COALESCE(?3, birthday), prefix = COALESCE(?4, prefix), "
                "first_name = COALESCE(?5, first_name), middle_name = COALESCE(?6, middle_name), "
                "last_name = COALESCE(?7, last_name), suffix = COALESCE(?8, suffix), "
                "email = COALESCE(?9, email) WHERE id = ?1 AND account_id = ?2");
    s.Bind(1, change.ContactId);
    s.Bind(2, accountId);
    const std::optional<std::string>* values[] = {&change.Birthday,   &change.Prefix,   &change.FirstName,
                                                  &change.MiddleName, &change.LastName, &change.Suffix,
                                                  &change.Email};
    // Parameters 1 and 2 name the row, so the seven values fill ?3 to ?9 in the order of the
    // statement.
    int index = 3;
    for (const std::optional<std::string>* value : values) {
        s.Bind(index++, *value);
    }
    // SQLite counts a matched row as changed even when its values stay the same, so false means a
    // failure or a contact that is not on this account.
    return s.Run() && sqlite3_changes(_impl->Db) == 1;
}

// Allows a send when both the destination and the whole account are below their limits within the
// window, and records it in the same transaction. A refused send is not recorded, so repeated
// tries do not push the wait further out. retryAt has a meaning only with Limited.
AccountStore::SendCheck AccountStore::CountCodeSend(int accountId, std::string_view destination,
                                                    long long now, long long& retryAt) {
    std::lock_guard guard(_impl->Lock);
    const long long windowStart = now - SignInRules::CodeSendWindowSeconds;
    Statement prune(_impl->Db, "DELETE FROM code_sends WHERE sent_at <= ?1");
    prune.Bind(1, static_cast<int64_t>(windowStart));
    // The send that leaves the window last among the most allowed: its time plus the window is when the
    // next may go.
    Statement toDestination(_impl->Db,
                            "SELECT sent_at FROM code_sends WHERE account_id = ?1 AND destination = "
                            "?2 ORDER BY sent_at DESC LIMIT 1 OFFSET ?3");
    toDestination.Bind(1, accountId);
    toDestination.Bind(2, destination);
    // With a limit of 3 the offset is 2: sends at 100, 200 and 300 give 100, and the next may go
    // at 100 plus the window. With fewer sends than the limit there is no row, and so no wait.
    toDestination.Bind(3, SignInRules::MaxCodesPerDestination - 1);
    Statement toAccount(
        _impl->Db,
        "SELECT sent_at FROM code_sends WHERE account_id = ?1 ORDER BY sent_at DESC LIMIT 1 OFFSET ?2");
    toAccount.Bind(1, accountId);
    toAccount.Bind(2, SignInRules::MaxCodesPerAccount - 1);
    Statement insert(_impl->Db,
                     "INSERT INTO code_sends(account_id, destination, sent_at) VALUES(?1, ?2, ?3)");
    insert.Bind(1, accountId);
    insert.Bind(2, destination);
    insert.Bind(3, static_cast<int64_t>(now));
    retryAt = 0;
    std::string error;
    const bool ran = _impl->InTransaction(
        [&] {
            if (!prune.Run()) {
                return false;
            }
            for (Statement* limit : {&toDestination, &toAccount}) {
                const int step = limit->Step();
                if (step == SQLITE_ROW) {
                    // When both limits are reached the later time counts. Pruning has left only
                    // sends inside the window, so the result lies after now and 0 can stand for no
                    // limit.
                    retryAt = std::max(retryAt, limit->Int64(0) + SignInRules::CodeSendWindowSeconds);
                } else if (step != SQLITE_DONE) {
                    return false;
                }
            }
            // Being limited still ends the transaction as a success, which keeps it apart from a
            // database failure.
            return retryAt != 0 || insert.Run();
        },
        error);
    if (!ran) {
        return SendCheck::Failed;
    }
    return retryAt != 0 ? SendCheck::Limited : SendCheck::Allowed;
}

// The insert runs before the pruning, so the new message is one of the newest ones kept.
bool AccountStore::AddToOutbox(const OutboxMessage& message, int keep) {
    std::lock_guard guard(_impl->Lock);
    Statement prune(_impl->Db,
                    "DELETE FROM outbox WHERE id NOT IN (SELECT id FROM outbox ORDER BY id DESC LIMIT ?1)");
    prune.Bind(1, keep);
    return RecordTables::Outbox().Insert(_impl->Db, message) ==
               RecordTable<OutboxMessage>::Written::Inserted &&
           prune.Run();
}

// Newest first, by id rather than by time sent, which is the same order AddToOutbox prunes by.
std::vector<OutboxMessage> AccountStore::Outbox(int limit) const {
    std::lock_guard guard(_impl->Lock);
    return RecordTables::Outbox().Select(_impl->Db, "ORDER BY id DESC LIMIT ?1",
                                         [&](Statement& s) { s.Bind(1, limit); });
}

} // namespace Zorva::Service
