/*
 * Turns the ticket part of one institution's seed into flat record lists and checks the links
 * between them. Shows, slots and product barcodes are read first, and the shows are indexed by id
 * because both slots and tickets are checked against that index. Tickets come last, from account
 * objects that are matched by position to the accounts passed in. Problems are reported to one
 * shared check, and parsing stops once a record leaves it failed.
 */
#include "service/SeedTickets.h"

#include "service/RecordTables.h"
#include "service/RequestFields.h"
#include "service/SeedObject.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace Zorva::Service {

namespace {

// Where a problem that spans records is reported.
SeedObject At(const std::string& where, SeedCheck& check) {
    // Static, so the empty object outlives the returned SeedObject however that holds it.
    static const nlohmann::ordered_json none = nlohmann::ordered_json::object();
    return SeedObject(none, where, check);
}

template <typename R>
bool ReadAll(SeedObject& seed, const char* name, const RecordTable<R>& table, const std::string& where,
             std::vector<R>& out) {
    for (const nlohmann::ordered_json& item : seed.Array(name)) {
        R record{};
        if (!table.ReadSeed(item, where, seed.Check(), record)) {
            return false;
        }
        out.push_back(std::move(record));
    }
    // A problem already noted on the seed fails the read even when no record was rejected.
    return seed.Ok();
}

} // namespace

bool SeedTickets::Parse(const nlohmann::ordered_json& institution, int institutionId,
                        const std::vector<AccountRecord>& accounts, SeedCheck& check, Parsed& out) {
    // Earlier contents are dropped first; after a failure, out may hold part of the records.
    out = {};
    const std::string where = "institution " + std::to_string(institutionId);
    SeedObject top(institution, where, check);
    if (!ReadAll(top, "Shows", RecordTables::Shows(), where, out.Shows) ||
        !ReadAll(top, "Slots", RecordTables::Slots(), where, out.Slots) ||
        !ReadAll(top, "ProductBarcodes", RecordTables::ProductBarcodes(), where, out.Products)) {
        return false;
    }
    // The pointers stay valid because out.Shows no longer grows once it has been read.
    std::map<int, const ShowRecord*> shows;
    for (ShowRecord& show : out.Shows) {
        show.InstitutionId = institutionId;
        shows[show.ShowReferenceId] = &show;
    }
    for (SlotRecord& slot : out.Slots) {
        slot.InstitutionId = institutionId;
        SeedObject seed = At("slot " + std::to_string(slot.ReservationId), check);
        auto show = shows.find(slot.ShowReferenceId);
        if (show == shows.end()) {
            seed.Fail("ShowReferenceId", std::to_string(slot.ShowReferenceId) + " is not a seeded show");
        } else if (show->second->ReservationTypeId != slot.ReservationTypeId) {
            // A slot of type 3 whose show has type 5 fails with "must be its show's (5)".
            seed.Fail("ReservationTypeId",
                      "must be its show's (" + std::to_string(show->second->ReservationTypeId) + ")");
        }
        if (!check.Ok()) {
            return false;
        }
    }
    std::set<std::string> skus;
    for (ProductBarcodeRecord& product : out.Products) {
        product.InstitutionId = institutionId;
        // SKUs are compared in lower case, so "Adult" and "ADULT" count as the same one; insert
        // reports false in second for a repeat.
        if (!skus.insert(RequestFields::Lower(product.Sku)).second) {
            top.Fail("ProductBarcodes", "use SKU \"" + product.Sku + "\" twice");
            return false;
        }
    }

    // Accounts are read in seed order, so the n-th object of "Accounts" is accounts[n].
    const auto& items = top.Array("Accounts");
    std::size_t index = 0;
    for (const nlohmann::ordered_json& item : items) {
        // Keeps the index in range: objects past the last account have no owner for their tickets.
        if (index >= accounts.size()) {
            break;
        }
        const AccountRecord& account = accounts[index++];
        const std::string owner = "account " + std::to_string(account.Id);
        SeedObject seed(item, owner, check);
        std::vector<TicketRecord> tickets;
        if (!ReadAll(seed, "Tickets", RecordTables::Tickets(), owner, tickets)) {
            return false;
        }
        for (TicketRecord& ticket : tickets) {
            ticket.AccountId = account.Id;
            SeedObject at = At("ticket " + std::to_string(ticket.TicketId), check);
            // A ticket may leave its show out; only a show that is given has to be a seeded one.
            if (ticket.ShowReferenceId && !shows.contains(*ticket.ShowReferenceId)) {
                at.Fail("ShowReferenceId", std::to_string(*ticket.ShowReferenceId) + " is not a seeded show");
            } else if (ticket.IsIssued()) {
                // The claim goes through the shared check, so a barcode repeated under another
                // account is noticed too. Reading Barcode relies on IsIssued being true only when
                // there is one.
                at.Claim("barcode", *ticket.Barcode, "Barcode");
            }
            if (!check.Ok()) {
                return false;
            }
            out.Tickets.push_back(std::move(ticket));
        }
    }
    return check.Ok();
}

} // namespace Zorva::Service
