/*
 * Turns the "Accounts" array of one institution into account records and stops at the first
 * problem. Parse lets the record table read each element, then CheckAccount tests the links
 * between the account, its contacts and its membership. Problems go into the SeedCheck passed in,
 * so one recorded there earlier also makes Parse return false. The set of user names lives for one
 * call, which makes them unique per institution, not per file.
 */
#include "service/SeedAccounts.h"

#include "service/RecordTables.h"
#include "service/RequestFields.h"
#include "service/SeedObject.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace Zorva::Service {

namespace {

// The rules that span an account's records.
void CheckAccount(SeedObject& seed, AccountRecord& account, std::set<std::string>& usernames) {
    if (account.Username.find('@') == std::string::npos ||
        account.Username.find_first_of(" \t\r\n") != std::string::npos) {
        seed.Fail("Username", "must be an e-mail address");
        return;
    }
    // The lower-case form serves the comparison alone; the record keeps its spelling.
    if (!usernames.insert(RequestFields::Lower(account.Username)).second) {
        seed.Fail("Username", "\"" + account.Username + "\" is used twice");
        return;
    }
    // All contact ids are gathered before any link is tested, so a relationship may name a contact
    // that stands later in the list.
    std::set<int> own;
    for (const ContactRecord& contact : account.Contacts) {
        own.insert(contact.ContactId);
    }
    if (!own.contains(account.ContactId)) {
        seed.Fail("ContactId", "must be one of the account's contacts");
        return;
    }
    for (const ContactRecord& contact : account.Contacts) {
        for (const RelationshipRecord& relation : contact.Relationships) {
            if (!own.contains(relation.ContactId)) {
                seed.Fail("Relationships",
                          "name contact " + std::to_string(relation.ContactId) + ", not on the account");
                return;
            }
        }
    }
    if (account.Membership) {
        for (const MemberRecord& member : account.Membership->Members) {
            if (!own.contains(member.ContactId)) {
                // Without the new place the problem would be reported against the account instead
                // of the membership's member.
                seed.SetWhere("membership " + std::to_string(account.Membership->Id) + " member");
                seed.Fail("ContactId", "must be one of the account's contacts");
                return;
            }
        }
    }
    // Being stable, this keeps the other contacts in file order: 7, 8, 9 with holder 9 becomes 9,
    // 7, 8. The check above has made sure that the holder's contact exists.
    std::stable_partition(account.Contacts.begin(), account.Contacts.end(),
                          [&](const ContactRecord& c) { return c.ContactId == account.ContactId; });
}

} // namespace

bool SeedAccounts::Parse(const nlohmann::ordered_json& institution, int institutionId, SeedCheck& check,
                         std::vector<AccountRecord>& out) {
    // After a failure the vector may still hold the accounts read before it, so callers must go by
    // the return value.
    out.clear();
    const std::string where = "institution " + std::to_string(institutionId);
    SeedObject top(institution, where, check);
    std::set<std::string> usernames;
    for (const nlohmann::ordered_json& item : top.Array("Accounts")) {
        AccountRecord account;
        if (!RecordTables::Accounts().ReadSeed(item, where, check, account)) {
            return false;
        }
        account.InstitutionId = institutionId;
        SeedObject seed(item, "account " + std::to_string(account.Id), check);
        CheckAccount(seed, account, usernames);
        if (!check.Ok()) {
            return false;
        }
        out.push_back(std::move(account));
    }
    return check.Ok();
}

} // namespace Zorva::Service
