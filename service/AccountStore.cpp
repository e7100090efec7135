#include "service/AccountStore.h"

#include "service/SecretToken.h"
#include "service/SeedData.h"
#include "service/ServiceStore.h"
#include "service/SqliteDatabase.h"
#include "service/SqliteStatement.h"

#include <mutex>
#include <sqlite3.h>

namespace Zorva::Service {

namespace {

using Statement = SqliteStatement;

// Sign-ins kept per account; older ones are dropped when more start.
constexpr int MaxSignInsPerAccount = 20;

} // namespace

struct AccountStore::Impl : SqliteDatabase {

    bool InsertAccount(const AccountRecord& account) {
        Statement insert(Db, "INSERT OR IGNORE INTO accounts(id, institution_id, username, contact_id, "
                             "member_number) VALUES(?1, ?2, ?3, ?4, ?5)");
        insert.Bind(1, account.Id);
        insert.Bind(2, account.InstitutionId);
        insert.Bind(3, account.Username);
        insert.Bind(4, account.ContactId);
        insert.Bind(5, account.MemberNumber);
        if (!insert.Run()) {
            return false;
        }
        if (sqlite3_changes(Db) == 0) {
            return true; // stored already: left as it is
        }
        Statement contact(Db, "INSERT INTO contacts(id, account_id, position, birthday, prefix, first_name, "
                              "middle_name, last_name, suffix, email) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                              "?9, ?10)");
        Statement phone(Db, "INSERT INTO phones(id, contact_id, position, phone_type, phone_number, "
                            "accepts_texts, digits) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        Statement address(Db, "INSERT INTO addresses(id, contact_id, position, address_type, is_default, "
                              "street1, street2, street3, city, state, postal, country_code) "
                              "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        Statement relation(Db, "INSERT INTO relationships(id, contact_id, position, relationship_type, "
                               "related_contact_id) VALUES(?1, ?2, ?3, ?4, ?5)");
        int position = 0;
        for (const ContactRecord& c : account.Contacts) {
            contact.Bind(1, c.ContactId);
            contact.Bind(2, account.Id);
            contact.Bind(3, position++);
            contact.Bind(4, c.Birthday);
            contact.Bind(5, c.Prefix);
            contact.Bind(6, c.FirstName);
            contact.Bind(7, c.MiddleName);
            contact.Bind(8, c.LastName);
            contact.Bind(9, c.Suffix);
            contact.Bind(10, c.Email);
            if (!contact.Run()) {
                return false;
            }
            contact.Reset();
            int at = 0;
            for (const PhoneRecord& p : c.Phones) {
                phone.Bind(1, p.PhoneId);
                phone.Bind(2, c.ContactId);
                phone.Bind(3, at++);
                phone.Bind(4, p.PhoneType);
                phone.Bind(5, p.PhoneNumber);
                phone.Bind(6, p.AcceptsTexts ? 1 : 0);
                phone.Bind(7, p.Digits);
                if (!phone.Run()) {
                    return false;
                }
                phone.Reset();
            }
            at = 0;
            for (const AddressRecord& a : c.Addresses) {
                address.Bind(1, a.AddressId);
                address.Bind(2, c.ContactId);
                address.Bind(3, at++);
                address.Bind(4, a.AddressType);
                address.Bind(5, a.IsDefault ? 1 : 0);
                address.Bind(6, a.Street1);
                address.Bind(7, a.Street2);
                address.Bind(8, a.Street3);
                address.Bind(9, a.City);
                address.Bind(10, a.State);
                address.Bind(11, a.Postal);
                address.Bind(12, a.CountryCode);
                if (!address.Run()) {
                    return false;
                }
                address.Reset();
            }
            at = 0;
            for (const RelationshipRecord& r : c.Relationships) {
                relation.Bind(1, r.Id);
                relation.Bind(2, c.ContactId);
                relation.Bind(3, at++);
                relation.Bind(4, r.RelationshipType);
                relation.Bind(5, r.ContactId);
                if (!relation.Run()) {
                    return false;
                }
                relation.Reset();
            }
        }
        Statement app(Db, "INSERT INTO apps(id, account_id, type, created_at) VALUES(?1, ?2, ?3, 0)");
        for (const AppRecord& a : account.Apps) {
            app.Bind(1, a.Id);
            app.Bind(2, account.Id);
            app.Bind(3, a.Type);
            if (!app.Run()) {
                return false;
            }
            app.Reset();
        }
        if (!account.Membership) {
            return true;
        }
        const MembershipRecord& m = *account.Membership;
        Statement membership(Db, "INSERT INTO memberships(id, account_id, member_number, status, "
                                 "expiration_date, sku, type_id, attendance_limit, description) "
                                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        membership.Bind(1, m.Id);
        membership.Bind(2, account.Id);
        membership.Bind(3, m.MemberNumber);
        membership.Bind(4, m.MembershipStatus);
        membership.Bind(5, m.ExpirationDate);
        membership.Bind(6, m.Sku);
        membership.Bind(7, m.MembershipTypeId);
        membership.Bind(8, m.MembershipAttendanceLimit);
        membership.Bind(9, m.Description);
        if (!membership.Run()) {
            return false;
        }
        Statement member(Db, "INSERT INTO members(membership_id, position, member_type, contact_id, barcode, "
                             "roles) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        position = 0;
        for (const MemberRecord& r : m.Members) {
            member.Bind(1, m.Id);
            member.Bind(2, position++);
            member.Bind(3, r.MemberType);
            member.Bind(4, r.ContactId);
            member.Bind(5, r.Barcode);
            member.Bind(6, r.RolesJson);
            if (!member.Run()) {
                return false;
            }
            member.Reset();
        }
        return true;
    }

    std::optional<AccountRecord> Load(Statement& found) const {
        if (!found.IsValid() || found.Step() != SQLITE_ROW) {
            return std::nullopt;
        }
        AccountRecord account;
        account.Id = found.Int(0);
        account.InstitutionId = found.Int(1);
        account.Username = found.Text(2);
        account.ContactId = found.Int(3);
        account.MemberNumber = found.OptionalInt(4);

        Statement contacts(Db,
                           "SELECT id, birthday, prefix, first_name, middle_name, last_name, suffix, email "
                           "FROM contacts WHERE account_id = ?1 ORDER BY position");
        Statement phones(Db, "SELECT id, phone_type, phone_number, accepts_texts, digits FROM phones "
                             "WHERE contact_id = ?1 ORDER BY position");
        Statement addresses(Db,
                            "SELECT id, address_type, is_default, street1, street2, street3, city, state, "
                            "postal, country_code FROM addresses WHERE contact_id = ?1 ORDER BY position");
        Statement relations(Db, "SELECT id, relationship_type, related_contact_id FROM relationships "
                                "WHERE contact_id = ?1 ORDER BY position");
        contacts.Bind(1, account.Id);
        while (contacts.Step() == SQLITE_ROW) {
            ContactRecord c;
            c.ContactId = contacts.Int(0);
            c.Birthday = contacts.OptionalText(1);
            c.Prefix = contacts.OptionalText(2);
            c.FirstName = contacts.OptionalText(3);
            c.MiddleName = contacts.OptionalText(4);
            c.LastName = contacts.OptionalText(5);
            c.Suffix = contacts.OptionalText(6);
            c.Email = contacts.OptionalText(7);
            phones.Bind(1, c.ContactId);
            while (phones.Step() == SQLITE_ROW) {
                c.Phones.push_back(
                    {phones.Int(0), phones.Int(1), phones.Text(2), phones.Int(3) != 0, phones.Text(4)});
            }
            phones.Reset();
            addresses.Bind(1, c.ContactId);
            while (addresses.Step() == SQLITE_ROW) {
                AddressRecord a;
                a.AddressId = addresses.Int(0);
                a.AddressType = addresses.Int(1);
                a.IsDefault = addresses.Int(2) != 0;
                a.Street1 = addresses.OptionalText(3);
                a.Street2 = addresses.OptionalText(4);
                a.Street3 = addresses.OptionalText(5);
                a.City = addresses.OptionalText(6);
                a.State = addresses.OptionalText(7);
                a.Postal = addresses.OptionalText(8);
                a.CountryCode = addresses.OptionalText(9);
                c.Addresses.push_back(std::move(a));
            }
            addresses.Reset();
            relations.Bind(1, c.ContactId);
            while (relations.Step() == SQLITE_ROW) {
                c.Relationships.push_back({relations.Int(0), relations.Int(1), relations.Int(2)});
            }
            relations.Reset();
            account.Contacts.push_back(std::move(c));
        }

        Statement apps(Db, "SELECT id, type FROM apps WHERE account_id = ?1 AND app_token_hash IS NULL "
                           "ORDER BY id");
        apps.Bind(1, account.Id);
        while (apps.Step() == SQLITE_ROW) {
            account.Apps.push_back({apps.Int(0), apps.Int(1)});
        }

        Statement membership(Db, "SELECT id, member_number, status, expiration_date, sku, type_id, "
                                 "attendance_limit, description FROM memberships WHERE account_id = ?1");
        membership.Bind(1, account.Id);
        if (membership.Step() == SQLITE_ROW) {
            MembershipRecord m;
            m.Id = membership.Int(0);
            m.MemberNumber = membership.Text(1);
            m.MembershipStatus = membership.Int(2);
            m.ExpirationDate = membership.Text(3);
            m.Sku = membership.OptionalText(4);
            m.MembershipTypeId = membership.Int(5);
            m.MembershipAttendanceLimit = membership.Int(6);
            m.Description = membership.OptionalText(7);
            Statement members(Db, "SELECT member_type, contact_id, barcode, roles FROM members "
                                  "WHERE membership_id = ?1 ORDER BY position");
            members.Bind(1, m.Id);
            while (members.Step() == SQLITE_ROW) {
                m.Members.push_back(
                    {members.Int(0), members.Int(1), members.OptionalText(2), members.Text(3)});
            }
            account.Membership = std::move(m);
        }
        return account;
    }
};

AccountStore::AccountStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

AccountStore::~AccountStore() = default;

std::unique_ptr<AccountStore> AccountStore::Open(const std::filesystem::path& file, std::string& error) {
    auto impl = std::make_unique<Impl>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &impl->Db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open database " + file.string() + ": " +
                (impl->Db ? sqlite3_errmsg(impl->Db) : std::string("out of memory"));
        return nullptr;
    }
    sqlite3_busy_timeout(impl->Db, 2000);
    if (!impl->Exec("PRAGMA foreign_keys=ON;", error)) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    Statement version(impl->Db, "PRAGMA user_version");
    if (!version.IsValid() || version.Step() != SQLITE_ROW || version.Int(0) != ServiceStore::SchemaVersion) {
        error =
            file.string() + ": the schema is not at version " + std::to_string(ServiceStore::SchemaVersion);
        return nullptr;
    }
    return std::unique_ptr<AccountStore>(new AccountStore(std::move(impl)));
}

bool AccountStore::ApplySeed(const SeedData& seed, std::string& error) {
    std::lock_guard guard(_impl->Lock);
    if (!_impl->Exec("BEGIN IMMEDIATE;", error)) {
        return false;
    }
    for (const SeedInstitution& institution : seed.Institutions) {
        for (const AccountRecord& account : institution.Accounts) {
            if (!_impl->InsertAccount(account)) {
                error = "account " + std::to_string(account.Id) + ": " + sqlite3_errmsg(_impl->Db);
                _impl->Rollback();
                return false;
            }
        }
    }
    return _impl->Exec("COMMIT;", error);
}

std::optional<AccountRecord> AccountStore::FindByUsername(int institutionId,
                                                          std::string_view username) const {
    std::lock_guard guard(_impl->Lock);
    Statement found(_impl->Db, "SELECT id, institution_id, username, contact_id, member_number FROM accounts "
                               "WHERE institution_id = ?1 AND username = ?2");
    found.Bind(1, institutionId);
    found.Bind(2, username);
    return _impl->Load(found);
}

std::optional<AccountRecord> AccountStore::FindAccount(int institutionId, int accountId) const {
    std::lock_guard guard(_impl->Lock);
    Statement found(_impl->Db, "SELECT id, institution_id, username, contact_id, member_number FROM accounts "
                               "WHERE institution_id = ?1 AND id = ?2");
    found.Bind(1, institutionId);
    found.Bind(2, accountId);
    return _impl->Load(found);
}

bool AccountStore::StartSignIn(int accountId, std::string_view tokenHash, long long now,
                               long long expiresAt) {
    std::lock_guard guard(_impl->Lock);
    std::string error;
    if (!_impl->Exec("BEGIN IMMEDIATE;", error)) {
        return false;
    }
    Statement prune(_impl->Db, "DELETE FROM sign_ins WHERE expires_at <= ?1");
    prune.Bind(1, static_cast<int64_t>(now));
    Statement insert(
        _impl->Db,
        "INSERT INTO sign_ins(token_hash, account_id, created_at, expires_at) VALUES(?1, ?2, ?3, ?4)");
    insert.BindBlob(1, tokenHash);
    insert.Bind(2, accountId);
    insert.Bind(3, static_cast<int64_t>(now));
    insert.Bind(4, static_cast<int64_t>(expiresAt));
    Statement cap(_impl->Db,
                  "DELETE FROM sign_ins WHERE account_id = ?1 AND token_hash NOT IN (SELECT token_hash "
                  "FROM sign_ins WHERE account_id = ?1 ORDER BY created_at DESC, rowid DESC LIMIT ?2)");
    cap.Bind(1, accountId);
    cap.Bind(2, MaxSignInsPerAccount);
    if (!prune.Run() || !insert.Run() || !cap.Run()) {
        _impl->Rollback();
        return false;
    }
    return _impl->Exec("COMMIT;", error);
}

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

AccountStore::CodeCheck AccountStore::UseCode(std::string_view signInHash, std::string_view codeHash,
                                              long long now, int maxFailures) {
    std::lock_guard guard(_impl->Lock);
    std::string error;
    if (!_impl->Exec("BEGIN IMMEDIATE;", error)) {
        return CodeCheck::Failed;
    }
    Statement pending(_impl->Db, "SELECT code_hash, expires_at, failed_attempts, used FROM pending_codes "
                                 "WHERE sign_in_hash = ?1");
    pending.BindBlob(1, signInHash);
    const int step = pending.Step();
    if (step != SQLITE_ROW) {
        _impl->Rollback();
        return step == SQLITE_DONE ? CodeCheck::NoCode : CodeCheck::Failed;
    }
    const bool matches = SecretToken::HashesEqual(pending.Blob(0), codeHash);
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

std::optional<int> AccountStore::AddRegistration(int accountId, std::string_view accountTokenHash,
                                                 std::string_view appTokenHash, long long now) {
    std::lock_guard guard(_impl->Lock);
    Statement s(_impl->Db,
                "INSERT INTO apps(account_id, type, account_token_hash, app_token_hash, created_at) "
                "VALUES(?1, 1, ?2, ?3, ?4)");
    s.Bind(1, accountId);
    s.BindBlob(2, accountTokenHash);
    s.BindBlob(3, appTokenHash);
    s.Bind(4, static_cast<int64_t>(now));
    if (!s.Run()) {
        return std::nullopt;
    }
    return static_cast<int>(sqlite3_last_insert_rowid(_impl->Db));
}

std::optional<RegistrationRecord> AccountStore::FindRegistration(int institutionId,
                                                                 std::string_view appTokenHash) const {
    std::lock_guard guard(_impl->Lock);
    Statement s(_impl->Db,
                "SELECT p.id, p.account_id, p.account_token_hash, p.app_token_hash, p.device_uuid, "
                "p.app_settings, p.device_nickname, p.app_version, p.withdrawn_at IS NOT NULL "
                "FROM apps p JOIN accounts a ON a.id = p.account_id "
                "WHERE p.app_token_hash = ?1 AND a.institution_id = ?2");
    s.BindBlob(1, appTokenHash);
    s.Bind(2, institutionId);
    if (!s.IsValid() || s.Step() != SQLITE_ROW || !SecretToken::HashesEqual(s.Blob(3), appTokenHash)) {
        return std::nullopt;
    }
    RegistrationRecord r;
    r.Id = s.Int(0);
    r.AccountId = s.Int(1);
    r.AccountTokenHash = s.Blob(2);
    r.AppTokenHash = s.Blob(3);
    r.DeviceUuid = s.OptionalText(4);
    r.AppSettings = s.OptionalText(5);
    r.DeviceNickname = s.OptionalText(6);
    r.AppVersion = s.OptionalText(7);
    r.IsWithdrawn = s.Int(8) != 0;
    return r;
}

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

bool AccountStore::WithdrawRegistration(int registrationId, long long now) {
    std::lock_guard guard(_impl->Lock);
    Statement s(_impl->Db, "UPDATE apps SET withdrawn_at = ?2 WHERE id = ?1 AND app_token_hash IS NOT NULL "
                           "AND withdrawn_at IS NULL");
    s.Bind(1, registrationId);
    s.Bind(2, static_cast<int64_t>(now));
    return s.Run() && sqlite3_changes(_impl->Db) == 1;
}

bool AccountStore::AddToOutbox(const OutboxMessage& message, int keep) {
    std::lock_guard guard(_impl->Lock);
    Statement insert(_impl->Db,
                     "INSERT INTO outbox(sent_at, institution_id, account_email, kind, destination, "
                     "code) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, static_cast<int64_t>(message.SentAt));
    insert.Bind(2, message.InstitutionId);
    insert.Bind(3, message.AccountEmail);
    insert.Bind(4, message.Kind);
    insert.Bind(5, message.Destination);
    insert.Bind(6, message.Code);
    Statement prune(_impl->Db,
                    "DELETE FROM outbox WHERE id NOT IN (SELECT id FROM outbox ORDER BY id DESC LIMIT ?1)");
    prune.Bind(1, keep);
    return insert.Run() && prune.Run();
}

std::vector<OutboxMessage> AccountStore::Outbox(int limit) const {
    std::lock_guard guard(_impl->Lock);
    std::vector<OutboxMessage> out;
    Statement s(_impl->Db,
                "SELECT sent_at, institution_id, account_email, kind, destination, code FROM outbox "
                "ORDER BY id DESC LIMIT ?1");
    s.Bind(1, limit);
    while (s.IsValid() && s.Step() == SQLITE_ROW) {
        out.push_back({s.Int64(0), s.Int(1), s.Text(2), s.Text(3), s.Text(4), s.Text(5)});
    }
    return out;
}

} // namespace Zorva::Service
