/*
 * Keeps shows, slots, tickets and product codes in SQLite and runs the writes that change a
 * ticket's state. The benefits of an entitlement are spent one at a time into new tickets with
 * barcodes, and those can then be shared or scanned. Once the store is open, its public methods
 * take the connection's lock before they touch the database, while the Impl helpers take none and
 * count on the caller for it. Seeding, issuing and sharing each run in one transaction, whose body
 * returns false to give everything up. Issue and Share turn a refusal into the code and message of
 * their result.
 */
#include "service/TicketStore.h"

#include "service/RecordTables.h"
#include "service/SecretToken.h"
#include "service/SeedData.h"
#include "service/ServiceDateTime.h"
#include "service/SqliteDatabase.h"
#include "service/SqliteStatement.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <variant>

namespace Zorva::Service {

namespace {

using Statement = SqliteStatement;
template <typename R>
using Table = RecordTable<R>;

constexpr const char* BarcodePrefix = "QVT";
constexpr int BarcodeDigits = 9;
// A barcode drawn again when it is taken; a clash is all but impossible.
constexpr int BarcodeTries = 8;

// A refusal of an issue, which rolls the whole issue back.
struct Refusal {
    ResponseCode Code;
    std::string Message;
};

// Why a write of tickets did not go through: the refusal that stopped it, one for a transaction that
// failed, or none when all was stored.
std::optional<Refusal> Failure(std::optional<Refusal> refusal, bool committed) {
    // The refusal comes first: a refused body also ends uncommitted, and its own code and message
    // must not give way to the general failure.
    if (!refusal && !committed) {
        return Refusal{ResponseCode::UnknownFailure, "The tickets could not be stored"};
    }
    return refusal;
}

// "Issued 1 ticket", "Shared 3 tickets".
std::string Counted(const char* done, std::size_t count) {
    return std::string(done) + " " + std::to_string(count) + (count == 1 ? " ticket" : " tickets");
}

} // namespace

// The connection and the queries the public methods share. These helpers run with Lock held by the
// calling method, and IssueOne also needs the open transaction, since it leaves half-done writes
// behind when it refuses.
struct TicketStore::Impl : SqliteDatabase {
    std::optional<ShowRecord> FindShow(int id) const {
        return RecordTables::Shows().SelectOne(Db, "WHERE id = ?1", [&](Statement& s) { s.Bind(1, id); });
    }

    // Each record gets the show it names.
    template <typename R, typename IdOf>
    void AttachShows(std::vector<R>& records, IdOf idOf) const {
        // One lookup per distinct show id. A show that is not stored is remembered as an empty
        // optional too, so ten tickets of one missing show cost one query, not ten.
        std::map<int, std::optional<ShowRecord>> found;
        for (R& record : records) {
            const std::optional<int> id = idOf(record);
            if (!id) {
                continue;
            }
            auto it = found.find(*id);
            if (it == found.end()) {
                it = found.emplace(*id, FindShow(*id)).first;
            }
            // Copied, not moved: a later record may name the same show.
            record.Show = it->second;
        }
    }

    void AttachShows(std::vector<TicketRecord>& tickets) const {
        AttachShows(tickets, [](const TicketRecord& t) { return t.ShowReferenceId; });
    }

    // Gives the first ticket that fits `tail`, a WHERE clause whose numbered parameters `bind`
    // fills. LIMIT 1 is appended here, so `tail` must not bring its own. The result stays in a
    // vector until AttachShows has worked on it.
    std::optional<TicketRecord> FindTicket(const char* tail,
                                           const std::function<void(Statement&)>& bind) const {
        std::vector<TicketRecord> found =
            RecordTables::Tickets().Select(Db, std::string(tail) + " LIMIT 1", bind);
        if (found.empty()) {
            return std::nullopt;
        }
        AttachShows(found);
        return std::move(found.front());
    }

    // Looks across all accounts, because a scan finds its ticket by barcode alone.
    bool IsBarcodeTaken(const std::string& barcode) const {
        Statement s(Db, "SELECT 1 FROM tickets WHERE barcode = ?1");
        s.Bind(1, barcode);
        return s.Step() == SQLITE_ROW;
    }

    // Draws the prefix and nine digits until the barcode is not in the table, at most BarcodeTries
    // times. Empty digits end it at once, as the bare prefix would be the same for each ticket.
    // Both ways of failing give nullopt, which IssueOne turns into a refusal.
    std::optional<std::string> NewBarcode() const {
        for (int i = 0; i < BarcodeTries; ++i) {
            const std::string digits = SecretToken::NewDigits(BarcodeDigits);
            if (digits.empty()) {
                return std::nullopt;
            }
            std::string barcode = BarcodePrefix + digits;
            if (!IsBarcodeTaken(barcode)) {
                return barcode;
            }
        }
        return std::nullopt;
    }

    // One above the highest id, or 1 for an empty table. It must be asked again for each ticket,
    // after the one before is inserted: with 40 as the highest id, two requests get 41 and 42,
    // while numbers read ahead would clash.
    int NextTicketId() const {
        Statement s(Db, "SELECT COALESCE(MAX(id), 0) + 1 FROM tickets");
        return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
    }

    // Puts a ticket behind the account's others: after positions 0, 1 and 2 it gives 3, and an
    // account without tickets starts at 0, as in ApplySeed. Spent entitlements count too, since
    // their rows stay.
    int NextPosition(int accountId) const {
        Statement s(Db, "SELECT COALESCE(MAX(position), -1) + 1 FROM tickets WHERE account_id = ?1");
        s.Bind(1, accountId);
        return s.Step() == SQLITE_ROW ? s.Int(0) : 0;
    }

    // One request of an issue, inside its transaction: the new ticket's id, or why not.
    std::variant<int, Refusal> IssueOne(int institutionId, int accountId, const IssueRequest& request,
                                        std::string_view today, std::string_view now) {
        const std::string benefit = "Benefit " + std::to_string(request.BenefitId);
        // The benefit id leads to the ticket that holds it, which must be the account's, have no
        // barcode and be in one of the two usable lists. The barcode test matters because an
        // issued ticket carries a benefit id as well. A benefit named twice in one issue is
        // therefore refused the second time, which also undoes the first.
        std::optional<TicketRecord> entitlement =
            FindTicket("WHERE account_id = ?1 AND (barcode IS NULL OR barcode = '') AND list IN "
                       "('Available', 'Reservable') "
                       "AND id = (SELECT ticket_id FROM ticket_benefits WHERE id = ?2)",
                       [&](Statement& s) {
                           s.Bind(1, accountId);
                           s.Bind(2, request.BenefitId);
                       });
        if (!entitlement) {
            return Refusal{ResponseCode::BenefitNotAvailable, benefit + " is not one the account can use"};
        }

        std::optional<SlotRecord> slot;
        if (request.ReservationId != 0) {
            // Searching within the institution makes a slot of another one count as no slot at
            // all.
            slot = RecordTables::Slots().SelectOne(Db, "WHERE id = ?1 AND institution_id = ?2",
                                                   [&](Statement& s) {
                                                       s.Bind(1, request.ReservationId);
                                                       s.Bind(2, institutionId);
                                                   });
        }
        const std::string reservation = "Reservation " + std::to_string(request.ReservationId);
        if (!slot && entitlement->RequiresReservation) {
            return Refusal{ResponseCode::ReservationNotAvailable,
                           benefit + " needs a time slot; " +
                               (request.ReservationId == 0 ? "none was given" : reservation + " is none")};
        }
        // Past this point an empty `slot` means a ticket without a reservation, whatever id the
        // request gave.
        if (slot) {
            // Slot times may be relative, so both are resolved against `today` before `now` is
            // held against them. The comparison is on text, which follows time order only while
            // all three texts have the same fixed-width form.
            const auto onSale = ServiceDateTime::Resolve(slot->OnSaleStartDateTime, today);
            const auto offSale = ServiceDateTime::Resolve(slot->OffSaleDateTime, today);
            // An entitlement that names no type accepts a slot of any type.
            if (entitlement->ReservationTypeId &&
                *entitlement->ReservationTypeId != slot->ReservationTypeId) {
                return Refusal{ResponseCode::ReservationNotAvailable,
                               reservation + " is not of the type " + benefit + " reserves"};
            }
            // Both ends of the sale period still count as on sale. A time that cannot be resolved
            // refuses the slot.
            if (!onSale || !offSale || now < *onSale || now > *offSale) {
                return Refusal{ResponseCode::ReservationNotAvailable, reservation + " is not on sale"};
            }
            // Check and increment are one statement, so `reserved` cannot pass `capacity` here.
            // With capacity 20 and 19 reserved, the first request makes it 20 and the next one
            // changes no row. If a later step or request is refused, the rollback gives the place
            // back.
            Statement take(Db,
                           "UPDATE slots SET reserved = reserved + 1 WHERE id = ?1 AND reserved < capacity");
            take.Bind(1, slot->ReservationId);
            if (!take.Run()) {
                return Refusal{ResponseCode::UnknownFailure, "The slot could not be updated"};
            }
            // A full slot is no SQL error: Run succeeds, and only the count of changed rows tells
            // that no place was taken.
            if (sqlite3_changes(Db) == 0) {
                return Refusal{ResponseCode::ReservationNotAvailable, reservation + " has no place left"};
            }
        }

        std::optional<std::string> barcode = NewBarcode();
        if (!barcode) {
            return Refusal{ResponseCode::UnknownFailure, "No barcode could be made"};
        }
        // Fields not set below keep their defaults. Among them are not scanned and not sent, which
        // Share asks for before it passes a ticket on.
        TicketRecord ticket;
        ticket.TicketId = NextTicketId();
        ticket.AccountId = accountId;
        ticket.List = TicketList::Available;
        ticket.Barcode = *barcode;
        ticket.TicketTitle = entitlement->TicketTitle;
        ticket.ReservationTypeId = entitlement->ReservationTypeId;
        ticket.Sku = entitlement->Sku;
        if (slot) {
            // With a slot the ticket lasts until the slot ends, and the entitlement's own
            // expiration is not looked at. The times are stored resolved, because a relative text
            // would move along with the day it is read on.
            ticket.TicketExpiration = ServiceDateTime::Resolve(slot->EndDateTime, today);
            ticket.ReservationStartTime = ServiceDateTime::Resolve(slot->StartDateTime, today);
            ticket.HasReservationId = true;
            ticket.ReservationId = slot->ReservationId;
            ticket.ShowReferenceId = slot->ShowReferenceId;
        } else {
            // A day ticket unless the entitlement says how long it lasts.
            ticket.TicketExpiration = entitlement->TicketExpiration
                                          ? ServiceDateTime::Resolve(*entitlement->TicketExpiration, today)
                                          : std::string(today) + "T23:59:59";
            ticket.ShowReferenceId = entitlement->ShowReferenceId;
        }
        ticket.Qty = 1;
        ticket.BenefitIds = {request.BenefitId};
        ticket.PossibleSingleUseVenuesForUse = entitlement->PossibleSingleUseVenuesForUse;
        ticket.PossibleMultiUseVenuesForUse = entitlement->PossibleMultiUseVenuesForUse;

        // The benefit moves from the entitlement to the new ticket.
        Statement spend(Db, "DELETE FROM ticket_benefits WHERE id = ?1");
        spend.Bind(1, request.BenefitId);
        // Has to run after `spend`, since EXISTS looks for benefits that remain. An entitlement
        // with qty 2 and benefits 7 and 8 keeps its list with qty 1 once 7 is spent; spending 8
        // leaves qty 0 and the list Spent. MAX keeps qty from falling below 0 when it was smaller
        // than the number of benefits.
        Statement shrink(Db,
                         "UPDATE tickets SET qty = MAX(qty - 1, 0), list = CASE WHEN EXISTS (SELECT 1 FROM "
                         "ticket_benefits WHERE ticket_id = ?1) THEN list ELSE ?2 END WHERE id = ?1");
        shrink.Bind(1, entitlement->TicketId);
        shrink.Bind(2, TicketList::Spent);
        const int position = NextPosition(accountId);
        // The || runs the three writes in this order and stops at the first that fails. Any result
        // but Inserted is a failure, so the id returned below belongs to a ticket that was really
        // written.
        if (!spend.Run() || !shrink.Run() ||
            RecordTables::Tickets().Insert(Db, ticket, Table<TicketRecord>::Conflict::Fail, accountId,
                                           position) != Table<TicketRecord>::Written::Inserted) {
            return Refusal{ResponseCode::UnknownFailure, "The ticket could not be stored"};
        }
        return ticket.TicketId;
    }
};

TicketStore::TicketStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Defaulted here and not in the header, because unique_ptr can delete an Impl only where the type
// is complete.
TicketStore::~TicketStore() = default;

std::unique_ptr<TicketStore> TicketStore::Open(const std::filesystem::path& file, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->OpenStoreDatabase(file, error)) {
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<TicketStore>(new TicketStore(std::move(impl)));
}

bool TicketStore::ApplySeed(const SeedData& seed, std::string& error) {
    std::lock_guard guard(_impl->Lock);
    sqlite3* db = _impl->Db;
    // One insert for all four record types; only tickets pass an owner and a position. KeepStored
    // leaves an existing row alone, and just Written::Failed stops the seeding, so the same seed
    // can be applied again. The SQLite message is read right after the failed insert, before
    // another call on the connection can replace it.
    auto insert = [&](const auto& table, const auto& record, const std::string& what, int64_t owner = 0,
                      int position = 0) {
        using R = std::decay_t<decltype(record)>;
        if (table.Insert(db, record, Table<R>::Conflict::KeepStored, owner, position) ==
            Table<R>::Written::Failed) {
            error = what + ": " + sqlite3_errmsg(db);
            return false;
        }
        return true;
    };
    // All institutions share one transaction, so a failure in the last one also takes back the
    // rows of the first.
    return _impl->InTransaction(
        [&] {
            for (const SeedInstitution& institution : seed.Institutions) {
                for (const ShowRecord& show : institution.Shows) {
                    if (!insert(RecordTables::Shows(), show,
                                "show " + std::to_string(show.ShowReferenceId))) {
                        return false;
                    }
                }
                for (const SlotRecord& slot : institution.Slots) {
                    if (!insert(RecordTables::Slots(), slot, "slot " + std::to_string(slot.ReservationId))) {
                        return false;
                    }
                }
                for (const ProductBarcodeRecord& product : institution.Products) {
                    if (!insert(RecordTables::ProductBarcodes(), product, "product " + product.Sku)) {
                        return false;
                    }
                }
                // Counts per account within the institution: tickets of accounts 4, 4, 5, 4 get
                // positions 0, 1, 0, 2. The count also rises for tickets that are already stored,
                // so a position follows the ticket's place in the seed.
                std::map<int, int> positions;
                for (const TicketRecord& ticket : institution.Tickets) {
                    if (!insert(RecordTables::Tickets(), ticket, "ticket " + std::to_string(ticket.TicketId),
                                ticket.AccountId, positions[ticket.AccountId]++)) {
                        return false;
                    }
                }
            }
            return true;
        },
        error);
}

std::vector<TicketRecord> TicketStore::AccountTickets(int accountId) const {
    std::lock_guard guard(_impl->Lock);
    std::vector<TicketRecord> tickets = RecordTables::Tickets().Select(
        _impl->Db, "WHERE account_id = ?1 AND list <> ?2 ORDER BY position", [&](Statement& s) {
            s.Bind(1, accountId);
            s.Bind(2, TicketList::Spent);
        });
    _impl->AttachShows(tickets);
    return tickets;
}

std::optional<TicketRecord> TicketStore::FindByBarcode(std::string_view barcode) const {
    std::lock_guard guard(_impl->Lock);
    // Entitlements may be stored with an empty barcode, so an empty search text could otherwise
    // find one of them.
    if (barcode.empty()) {
        return std::nullopt;
    }
    return _impl->FindTicket("WHERE barcode = ?1", [&](Statement& s) { s.Bind(1, barcode); });
}

std::vector<SlotRecord> TicketStore::Slots(int institutionId) const {
    std::lock_guard guard(_impl->Lock);
    std::vector<SlotRecord> slots = RecordTables::Slots().Select(
        _impl->Db, "WHERE institution_id = ?1 ORDER BY id", [&](Statement& s) { s.Bind(1, institutionId); });
    // A slot's show id is a plain int, so it is wrapped for AttachShows, which skips records
    // without an id.
    _impl->AttachShows(slots,
                       [](const SlotRecord& slot) { return std::optional<int>(slot.ShowReferenceId); });
    return slots;
}

std::map<int, std::string> TicketStore::ShowTitles() const {
    std::lock_guard guard(_impl->Lock);
    std::map<int, std::string> titles;
    for (const ShowRecord& show : RecordTables::Shows().Select(_impl->Db, "ORDER BY id", {})) {
        titles.emplace(show.ShowReferenceId, show.ShowTitle);
    }
    return titles;
}

std::vector<ProductBarcodeRecord> TicketStore::ProductBarcodes(int institutionId,
                                                               const std::vector<std::string>& skus) const {
    std::lock_guard guard(_impl->Lock);
    std::vector<ProductBarcodeRecord> found;
    // One query per SKU keeps the answer in the order asked; a SKU named twice is returned twice.
    for (const std::string& sku : skus) {
        std::optional<ProductBarcodeRecord> product = RecordTables::ProductBarcodes().SelectOne(
            _impl->Db, "WHERE institution_id = ?1 AND sku = ?2", [&](Statement& s) {
                s.Bind(1, institutionId);
                s.Bind(2, sku);
            });
        if (product) {
            // Filled from the argument, which is the value the row was matched on.
            product->InstitutionId = institutionId;
            found.push_back(std::move(*product));
        }
    }
    return found;
}

TicketStore::Issued TicketStore::Issue(int institutionId, int accountId,
                                       const std::vector<IssueRequest>& requests, std::string_view today,
                                       std::string_view now) {
    // Answered before the lock is taken, so an empty request does not wait for other threads.
    if (requests.empty()) {
        return {ResponseCode::NothingToIssue, "No tickets were asked for", {}};
    }
    std::lock_guard guard(_impl->Lock);
    Issued issued;
    std::optional<Refusal> refusal;
    std::string error;
    const bool committed = _impl->InTransaction(
        [&] {
            // The requests run one after the other in the same transaction, so each sees the
            // benefits, slot places and ids the earlier ones used up.
            for (const IssueRequest& request : requests) {
                auto outcome = _impl->IssueOne(institutionId, accountId, request, today, now);
                if (auto* refused = std::get_if<Refusal>(&outcome)) {
                    // The body can return only a bool, so the reason leaves through the captured
                    // variable, where Failure finds it.
                    refusal = std::move(*refused);
                    return false;
                }
                issued.TicketIds.push_back(std::get<int>(outcome));
            }
            return true;
        },
        error);
    // The ids collected so far name tickets that were rolled back, so a failure returns an empty
    // list in place of `issued`.
    if (std::optional<Refusal> failed = Failure(std::move(refusal), committed)) {
        return {failed->Code, std::move(failed->Message), {}};
    }
    issued.Message = Counted("Issued", issued.TicketIds.size());
    return issued;
}

TicketStore::Shared TicketStore::Share(int accountId, const std::vector<int>& ticketIds,
                                       const std::string& email, const std::string& phone,
                                       std::string_view now) {
    if (ticketIds.empty()) {
        return {ResponseCode::NothingToShare, "No tickets to share", {}};
    }
    // Drops repeats and keeps the first place of each id: 5, 3, 5 becomes 5, 3. Without this the
    // second 5 would meet was_sent = 1, set by the first, and the whole share would be refused.
    std::vector<int> ids;
    for (int id : ticketIds) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
            ids.push_back(id);
        }
    }
    std::lock_guard guard(_impl->Lock);
    Shared shared;
    std::optional<Refusal> refusal;
    std::string error;
    const bool committed = _impl->InTransaction(
        [&] {
            for (int id : ids) {
                // The conditions for sharing are part of the UPDATE, so a ticket that breaks one
                // changes no row and is refused below. That covers an unknown id, another
                // account's ticket, an entitlement and a ticket already scanned or sent, all with
                // the same answer.
                Statement send(
                    _impl->Db,
                    "UPDATE tickets SET list = ?3, was_sent = 1, sent_to_email = ?4, sent_to_text = "
                    "?5, sent_at = ?6 WHERE id = ?1 AND account_id = ?2 AND barcode IS NOT NULL AND "
                    "barcode <> '' AND was_scanned = 0 AND was_sent = 0 AND list IN ('Available', "
                    "'InUse')");
                send.Bind(1, id);
                send.Bind(2, accountId);
                send.Bind(3, TicketList::UsedSent);
                // An email wins when both are given. The column not used is set to NULL, so a sent
                // ticket shows one destination.
                if (email.empty()) {
                    send.BindNull(4);
                    send.Bind(5, phone);
                } else {
                    send.Bind(4, email);
                    send.BindNull(5);
                }
                send.Bind(6, now);
                if (!send.Run()) {
                    refusal = Refusal{ResponseCode::UnknownFailure, "The tickets could not be stored"};
                    return false;
                }
                if (sqlite3_changes(_impl->Db) == 0) {
                    refusal = Refusal{ResponseCode::TicketNotShareable,
                                      "Ticket " + std::to_string(id) + " cannot be shared"};
                    return false;
                }
                // Read back inside the transaction and after the UPDATE, so the result carries the
                // new list, destination and moment.
                std::optional<TicketRecord> ticket =
                    _impl->FindTicket("WHERE id = ?1", [&](Statement& s) { s.Bind(1, id); });
                if (ticket) {
                    shared.Tickets.push_back(std::move(*ticket));
                }
            }
            return true;
        },
        error);
    // As in Issue, what was gathered is dropped on failure: those tickets show a state that was
    // undone.
    if (std::optional<Refusal> failed = Failure(std::move(refusal), committed)) {
        return {failed->Code, std::move(failed->Message), {}};
    }
    shared.Message = Counted("Shared", shared.Tickets.size());
    return shared;
}

std::vector<TicketRecord> TicketStore::SentTickets(const std::vector<int>& ticketIds) const {
    std::lock_guard guard(_impl->Lock);
    std::vector<TicketRecord> found;
    // An id that is unknown or was not sent is passed over without an error, so the result may be
    // shorter than the request.
    for (int id : ticketIds) {
        std::optional<TicketRecord> ticket =
            _impl->FindTicket("WHERE id = ?1 AND was_sent = 1", [&](Statement& s) { s.Bind(1, id); });
        if (ticket) {
            found.push_back(std::move(*ticket));
        }
    }
    return found;
}

TicketStore::Scan TicketStore::MarkScanned(std::string_view barcode, std::string_view venue,
                                           std::string_view now, TicketRecord& ticket) {
    std::lock_guard guard(_impl->Lock);
    // An empty barcode must not reach the UPDATE, which would mark each unscanned row stored with
    // an empty one.
    if (barcode.empty()) {
        return Scan::Unknown;
    }
    // The was_scanned = 0 test lets only the first scan write, so a second one leaves the first
    // time and venue as they were.
    Statement mark(_impl->Db, "UPDATE tickets SET was_scanned = 1, scanned_at = ?2, scanned_venue = ?3 WHERE "
                              "barcode = ?1 AND was_scanned = 0");
    mark.Bind(1, barcode);
    mark.Bind(2, now);
    mark.Bind(3, venue);
    if (!mark.Run()) {
        return Scan::Failed;
    }
    // No changed row means either already scanned or not there at all. The lookup that follows
    // tells the two apart, and `ticket` is left untouched when nothing is found.
    const bool changed = sqlite3_changes(_impl->Db) == 1;
    std::optional<TicketRecord> found =
        _impl->FindTicket("WHERE barcode = ?1", [&](Statement& s) { s.Bind(1, barcode); });
    if (!found) {
        return Scan::Unknown;
    }
    ticket = std::move(*found);
    return changed ? Scan::Scanned : Scan::AlreadyScanned;
}

} // namespace Zorva::Service
