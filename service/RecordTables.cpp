/*
 * Builds one field table per kind of record, on first use, and hands out a reference to it. Each
 * table pairs the member names of the seed file and the answers with SQL columns, and adds rules
 * that run once a seed object has been read. Tables reach the kinds below them through accessor
 * functions: an account leads to contacts, apps and a membership, a contact to phones, addresses
 * and relationships. Members that depend on the caller, such as tokens, picture addresses and the
 * current status, are worked out while the answer is written, from the WireContext passed in. The
 * schema check walks all the tables and stops at the first mismatch.
 */
#include "service/RecordTables.h"

#include "service/MediaLibrary.h"
#include "service/PhoneDestinations.h"
#include "service/RecordFields.h"
#include "service/ServiceClock.h"
#include "service/ServiceKeyCodec.h"
#include "service/SignInAnswer.h"

#include <set>

namespace Zorva::Service {

// The header declares the template's members without defining them, so these instantiations give
// other source files something to link against. A new kind of record needs a line here as well as
// an accessor below.
template class RecordTable<Institution>;
template class RecordTable<AccountRecord>;
template class RecordTable<ContactRecord>;
template class RecordTable<PhoneRecord>;
template class RecordTable<AddressRecord>;
template class RecordTable<RelationshipRecord>;
template class RecordTable<AppRecord>;
template class RecordTable<MembershipRecord>;
template class RecordTable<MemberRecord>;
template class RecordTable<RegistrationRecord>;
template class RecordTable<OutboxMessage>;
template class RecordTable<ShowRecord>;
template class RecordTable<SlotRecord>;
template class RecordTable<TicketRecord>;
template class RecordTable<ProductBarcodeRecord>;
template class RecordTable<MembershipContentRecord>;

namespace {

using Json = nlohmann::ordered_json;

// Counted on the result of PhoneDestinations::Digits, not on the text typed in the seed, so
// punctuation in the number cannot help it reach the minimum.
constexpr std::size_t MinPhoneDigits = 7;

// An absent token goes out as JSON null rather than as an empty string. The context marks "no
// signed-in device" with an empty view, and this turns that marker into what the answers carry.
Json TokenOrNull(std::string_view token) {
    return token.empty() ? Json(nullptr) : Json(std::string(token));
}

// The content of a show as a ticket or a slot carries it, naming the reservation it is shown for.
Json ContentOf(const std::optional<ShowRecord>& show, int reservationId, const WireContext& context) {
    // A ticket or slot without a loaded show still gets its content member, with null as the
    // value.
    if (!show) {
        return Json(nullptr);
    }
    // The show's table writes "ReservationId" as 0, since a show by itself belongs to no
    // reservation. That entry holds the member's place in the object.
    Json content = RecordTables::Shows().ToWire(*show, context);
    // Overwrites the 0 in place. An ordered_json keeps the position of a key it already has, so
    // the member stays between ReservationTypeId and ShowTitle instead of moving to the end.
    content["ReservationId"] = reservationId;
    return content;
}

// The address is built for each answer from the one the caller connected to, so no picture address
// is stored with the show. The thumbnail flag only changes the file name that MediaLibrary gives.
std::string PictureUrl(const ShowRecord& show, const WireContext& context, bool thumbnail) {
    // The path starts with its own slash, so BaseUrl has to come without one at its end. The view
    // is copied into a string first because the concatenation needs an owning left operand.
    return std::string(context.BaseUrl) + "/media/" +
           MediaLibrary::ShowPictureName(show.ShowReferenceId, thumbnail);
}

} // namespace

const RecordTable<Institution>& RecordTables::Institutions() {
    // A local static is built on the first call, once even when several threads arrive together,
    // and does not depend on the initialization order of other source files. The returned
    // reference stays good until the program's statics are destroyed, so callers can hold it. The
    // other accessors follow the same pattern.
    static const RecordTable<Institution> table(
        {"institution", "institutions"},
        {
            Member::Key("AppClientId", "id", &Institution::Id),
            Member::Text("Name", "name", &Institution::Name),
            Member::Text("InitialAccessCode", "initial_access_code", &Institution::InitialAccessCode),
            Member::Text("ServiceKey", "service_key", &Institution::ServiceKey),
            Member::Number("KeyShift", "key_shift", &Institution::KeyShift),
        },
        [](SeedObject& seed, Institution& institution) {
            // Runs after the members have been read, so KeyShift already holds the seed's value.
            // The range in the message is plain text beside the codec's own test, so a change to
            // the accepted shifts has to be made in both places.
            if (!ServiceKeyCodec::IsValidShift(institution.KeyShift)) {
                seed.Fail("KeyShift", "must be between 1 and 25");
            }
        });
    return table;
}

// An account's row holds only its plain members. Contacts, apps and the membership live in tables
// of their own, tied to the account by their account_id column, and are written and loaded along
// with it.
const RecordTable<AccountRecord>& RecordTables::Accounts() {
    // The tables below are named by the address of their accessor, not by a call made here. The
    // lambdas likewise call Apps() only when an answer is written, when this table has long been
    // built.
    static const RecordTable<AccountRecord> table(
        {"account", "accounts"},
        {
            Member::Key("Id", "id", &AccountRecord::Id),
            Member::Stored(Member::Number("InstitutionId", "institution_id", &AccountRecord::InstitutionId)),
            Member::Text("Username", "username", &AccountRecord::Username),
            Member::Sent<AccountRecord>("Token",
                                        [](const AccountRecord&, const WireContext& context) {
                                            // The token belongs to the signed-in device and not to
                                            // the account record, so the record is ignored: the
                                            // same account is sent with a different token to each
                                            // device.
                                            return TokenOrNull(context.AccountToken);
                                        }),
            // The signed-in device's registration comes first: the app takes the first card app as its own.
            Member::SentAs(Member::List("Apps", &AccountRecord::Apps, &RecordTables::Apps),
                           [](const AccountRecord& account, const WireContext& context) {
                               // Replaces only the writing of the list. Seed reading and rows
                               // still go through the wrapped List member, so the entry added here
                               // is never stored as one of the account's apps.
                               Json apps = Json::array();
                               // An id of 0 means that no device is signed in, and then the list
                               // holds just the account's own apps, possibly none.
                               if (context.RegistrationId != 0) {
                                   // This entry is made on the spot from an id and a type. Because
                                   // its id equals the context's RegistrationId, the Apps table
                                   // writes AppToken for it. With registration 7 and a stored app
                                   // 9, the answer lists 7 with the token and then 9 with null.
                                   apps.push_back(Apps().ToWire(
                                       AppRecord{context.RegistrationId, AppRecord::CardAppType}, context));
                               }
                               // When the account was loaded through its table, the registration
                               // does not turn up here a second time: the Apps row filter leaves
                               // out rows that have a token hash.
                               for (const AppRecord& app : account.Apps) {
                                   apps.push_back(Apps().ToWire(app, context));
                               }
                               return apps;
                           }),
            Member::Id("ContactId", "contact_id", &AccountRecord::ContactId),
            Member::Number("MemberNumber", "member_number", &AccountRecord::MemberNumber),
            Member::Sent<AccountRecord>("HasMembership",
                                        [](const AccountRecord& account, const WireContext&) {
                                            // A missing number counts as 0, so an absent, zero or
                                            // negative MemberNumber all give false. This looks at
                                            // the account's own number and not at whether a
                                            // Membership record was loaded.
                                            return account.MemberNumber.value_or(0) > 0;
                                        }),
            // The answers carry these beside the accounts.
            Member::Unsent(Member::List("Contacts", &AccountRecord::Contacts, &RecordTables::Contacts)),
            Member::Unsent(
                Member::Record("Membership", &AccountRecord::Membership, &RecordTables::Memberships)),
        });
    return table;
}

// Contacts sit below an account and keep the order of the seed's list through the position column.
// A contact in turn owns three lists whose rows carry its id as contact_id, so its own key has to
// be known before they can be written.
const RecordTable<ContactRecord>& RecordTables::Contacts() {
    static const RecordTable<ContactRecord> table(
        {"contact", "contacts", "account_id", true},
        {
            Member::Key("ContactId", "id", &ContactRecord::ContactId),
            Member::Date("Birthday", "birthday", &ContactRecord::Birthday),
            Member::Text("Prefix", "prefix", &ContactRecord::Prefix),
            Member::Text("FirstName", "first_name", &ContactRecord::FirstName),
            Member::Text("MiddleName", "middle_name", &ContactRecord::MiddleName),
            Member::Text("LastName", "last_name", &ContactRecord::LastName),
            Member::Text("Suffix", "suffix", &ContactRecord::Suffix),
            Member::Sent<ContactRecord>("FullName",
                                        [](const ContactRecord& contact, const WireContext&) {
                                            // Both full names are put together from the name parts
                                            // while writing and have no column, so they cannot
                                            // drift from the parts when a contact changes.
                                            return SignInAnswer::FullName(contact);
                                        }),
            Member::Sent<ContactRecord>("FullNameWithPrefixSuffix",
                                        [](const ContactRecord& contact, const WireContext&) {
                                            return SignInAnswer::FullNameWithPrefixSuffix(contact);
                                        }),
            Member::List("Phones", &ContactRecord::Phones, &RecordTables::Phones),
            Member::List("Addresses", &ContactRecord::Addresses, &RecordTables::Addresses),
            Member::Text("Email", "email", &ContactRecord::Email),
            Member::List("Relationships", &ContactRecord::Relationships, &RecordTables::Relationships),
        });
    return table;
}

// The number is kept twice: as written in the seed, and as the digits worked out by the rule
// below. Code that changes a stored PhoneNumber has to renew Digits too, because the derivation
// runs only when a seed is read.
const RecordTable<PhoneRecord>& RecordTables::Phones() {
    static const RecordTable<PhoneRecord> table(
        {"phone", "phones", "contact_id", true},
        {
            Member::Key("PhoneId", "id", &PhoneRecord::PhoneId),
            Member::Number("PhoneType", "phone_type", &PhoneRecord::PhoneType),
            Member::Text("PhoneNumber", "phone_number", &PhoneRecord::PhoneNumber),
            Member::Flag("AcceptsTexts", "accepts_texts", &PhoneRecord::AcceptsTexts),
            Member::Derived(Member::Text("UnformattedPhoneNumber", "digits", &PhoneRecord::Digits)),
        },
        [](SeedObject& seed, PhoneRecord& phone) {
            // Must come before the length test, which looks at the derived value. It cannot be
            // done while the members are being read, since PhoneNumber has to be in place first.
            phone.Digits = PhoneDestinations::Digits(phone.PhoneNumber);
            // A number giving six digits is refused and one giving seven is accepted. An empty
            // PhoneNumber is caught here as well, if it has come this far.
            if (phone.Digits.size() < MinPhoneDigits) {
                seed.Fail("PhoneNumber", "must have at least " + std::to_string(MinPhoneDigits) + " digits");
            }
        });
    return table;
}

// No rule looks across the members, so nothing here stops two addresses of one contact from both
// having IsDefault set. Rows follow the position column within their contact.
const RecordTable<AddressRecord>& RecordTables::Addresses() {
    static const RecordTable<AddressRecord> table(
        {"address", "addresses", "contact_id", true},
        {
            Member::Key("AddressId", "id", &AddressRecord::AddressId),
            Member::Number("AddressType", "address_type", &AddressRecord::AddressType),
            Member::Flag("IsDefault", "is_default", &AddressRecord::IsDefault),
            Member::Text("Street1", "street1", &AddressRecord::Street1),
            Member::Text("Street2", "street2", &AddressRecord::Street2),
            Member::Text("Street3", "street3", &AddressRecord::Street3),
            Member::Text("City", "city", &AddressRecord::City),
            Member::Text("State", "state", &AddressRecord::State),
            Member::Text("Postal", "postal", &AddressRecord::Postal),
            Member::Text("CountryCode", "country_code", &AddressRecord::CountryCode),
        });
    return table;
}

const RecordTable<RelationshipRecord>& RecordTables::Relationships() {
    // Two contact ids meet in one row. The owner column contact_id names the contact whose list
    // this is, while the ContactId member goes to related_contact_id and names the other one. If
    // contact 20001 lists 20002, the row holds contact_id 20001 and related_contact_id 20002.
    static const RecordTable<RelationshipRecord> table(
        {"relationship", "relationships", "contact_id", true},
        {
            Member::Key("Id", "id", &RelationshipRecord::Id),
            // Spelled as the app's record spells it.
            Member::Number("RealationshipType", "relationship_type", &RelationshipRecord::RelationshipType),
            Member::Id("ContactId", "related_contact_id", &RelationshipRecord::ContactId),
        });
    return table;
}

const RecordTable<AppRecord>& RecordTables::Apps() {
    // The apps table is shared with the device registrations, which fill in app_token_hash. The
    // filter keeps them out of an account's app list: of row 7 with a hash and row 9 without one,
    // only 9 is loaded. Seeded apps have no member for that column, so theirs stays NULL unless
    // the schema gives it another default.
    static const RecordTable<AppRecord> table(
        {"app", "apps", "account_id", false, "app_token_hash IS NULL"},
        {
            Member::Key("Id", "id", &AppRecord::Id),
            Member::Sent<AppRecord>("Token",
                                    [](const AppRecord& app, const WireContext& context) {
                                        // Only the entry of the signed-in device can carry a
                                        // token; the others get null. The comparison decides it,
                                        // not the type, so the device's id must be the one placed
                                        // in the context.
                                        return app.Id == context.RegistrationId
                                                   ? TokenOrNull(context.AppToken)
                                                   : Json(nullptr);
                                    }),
            Member::Number("Type", "type", &AppRecord::Type),
            Member::Fixed<AppRecord>("created_at", 0),
        },
        [](SeedObject& seed, AppRecord& app) {
            // Refusing the type here keeps the two kinds in the shared table apart: a seeded row
            // would have no token hashes, so it would be listed among the account's apps without
            // being usable as a registration.
            if (app.Type == AppRecord::CardAppType) {
                // Card app registrations come from signing in, each with tokens of its own.
                seed.Fail("Type", "1 (card app) is made at sign-in, not seeded");
            }
        });
    return table;
}

// A membership is found by its account and is not positioned. Its members are rows below it, and
// the MembershipType group gathers four values that are columns of the membership's own row.
const RecordTable<MembershipRecord>& RecordTables::Memberships() {
    static const RecordTable<MembershipRecord> table(
        {"membership", "memberships", "account_id"},
        {
            Member::Key("Id", "id", &MembershipRecord::Id),
            Member::Text("MemberNumber", "member_number", &MembershipRecord::MemberNumber),
            Member::List("Members", &MembershipRecord::Members, &RecordTables::Members),
            Member::Group<MembershipRecord>(
                "MembershipType", "type",
                {
                    Member::Text("SKU", "sku", &MembershipRecord::Sku),
                    Member::Id("MembershipTypeId", "type_id", &MembershipRecord::MembershipTypeId),
                    Member::Number("MembershipAttendanceLimit", "attendance_limit",
                                   &MembershipRecord::MembershipAttendanceLimit),
                    Member::Text("Description", "description", &MembershipRecord::Description),
                }),
            Member::SentAs(Member::Number("MembershipStatus", "status", &MembershipRecord::MembershipStatus),
                           [](const MembershipRecord& membership, const WireContext& context) {
                               // The stored status is only the starting point: what is sent also
                               // depends on today's date. The column is not updated, so a query on
                               // it can see another status than the one a client is told.
                               return SignInAnswer::ReportedStatus(membership, context.Today);
                           }),
            Member::Date("ExpirationDate", "expiration_date", &MembershipRecord::ExpirationDate),
            Member::Sent<MembershipRecord>(
                "IsActive",
                [](const MembershipRecord& membership, const WireContext& context) {
                    // Both conditions must hold, and the status is asked from the same function as
                    // MembershipStatus so that the two members agree. The dates are "YYYY-MM-DD"
                    // text, whose alphabetical order is also date order. An expiration of
                    // "2025-03-31" is still active on that day and no longer on "2025-04-01".
                    return SignInAnswer::ReportedStatus(membership, context.Today) ==
                               MembershipRecord::ActiveStatus &&
                           membership.ExpirationDate >= context.Today;
                }),
        });
    return table;
}

// There is no key member, so the table reports 0 as the record's id and SQLite numbers the rows.
// The owner's membership_id and the position are what identify a member. Roles are held as JSON
// text in a single column, not as rows of their own.
const RecordTable<MemberRecord>& RecordTables::Members() {
    static const RecordTable<MemberRecord> table(
        {"member", "members", "membership_id", true},
        {
            Member::Number("MemberType", "member_type", &MemberRecord::MemberType),
            Member::Id("ContactId", "contact_id", &MemberRecord::ContactId),
            Member::Text("Barcode", "barcode", &MemberRecord::Barcode),
            Member::JsonArray("Roles", "roles", &MemberRecord::RolesJson),
        });
    return table;
}

// These rows share the apps table with the Apps kind, and the fixed type column marks them as the
// card app. The account is an ordinary member here, not an owner column, because a registration is
// written by itself and not as part of an account's list. IsWithdrawn is an expression over
// withdrawn_at: it can be selected, but an insert does not write it.
const RecordTable<RegistrationRecord>& RecordTables::Registrations() {
    // Sent as the answers' `ZorvaDetail`.
    static const RecordTable<RegistrationRecord> table(
        {"registration", "apps"},
        {
            Member::Key("Id", "id", &RegistrationRecord::Id),
            Member::Sent<RegistrationRecord>("Token",
                                             [](const RegistrationRecord&, const WireContext& context) {
                                                 // The row holds only hashes of the tokens, so the
                                                 // token sent cannot come from the record. It has to
                                                 // be supplied in the context by whoever still has it
                                                 // in the clear, and is null otherwise.
                                                 return TokenOrNull(context.AppToken);
                                             }),
            Member::Stored(Member::Id("AccountId", "account_id", &RegistrationRecord::AccountId)),
            Member::Fixed<RegistrationRecord>("type", AppRecord::CardAppType),
            Member::Hash("account_token_hash", &RegistrationRecord::AccountTokenHash),
            Member::Hash("app_token_hash", &RegistrationRecord::AppTokenHash),
            Member::Text("DeviceUUID", "device_uuid", &RegistrationRecord::DeviceUuid),
            Member::Text("AppSettings", "app_settings", &RegistrationRecord::AppSettings),
            Member::Text("DeviceNickname", "device_nickname", &RegistrationRecord::DeviceNickname),
            Member::Text("AppVersion", "app_version", &RegistrationRecord::AppVersion),
            Member::Stored(Member::Number("CreatedAt", "created_at", &RegistrationRecord::CreatedAt)),
            Member::Loaded(
                Member::Flag("IsWithdrawn", "withdrawn_at IS NOT NULL", &RegistrationRecord::IsWithdrawn)),
        });
    return table;
}

// Messages have neither a key nor an owner. SQLite picks the row id, and since no member loads it,
// a record that has been read back cannot say which row it came from.
const RecordTable<OutboxMessage>& RecordTables::Outbox() {
    static const RecordTable<OutboxMessage> table(
        {"outbox message", "outbox"},
        {
            Member::SentAs(Member::Number("Time", "sent_at", &OutboxMessage::SentAt),
                           [](const OutboxMessage& message, const WireContext&) {
                               // Kept as a number in sent_at, which sorts by time, and turned into
                               // UTC text only for the answer.
                               return ServiceClock::FormatUtc(message.SentAt);
                           }),
            Member::Number("AppClientId", "institution_id", &OutboxMessage::InstitutionId),
            Member::Text("AccountEmail", "account_email", &OutboxMessage::AccountEmail),
            Member::Text("Kind", "kind", &OutboxMessage::Kind),
            Member::Text("Destination", "destination", &OutboxMessage::Destination),
            Member::Text("Code", "code", &OutboxMessage::Code),
        });
    return table;
}

// A show is stored once and written into each ticket or slot that refers to it. ReservationTypeId
// may be left out of the seed and is then 0.
const RecordTable<ShowRecord>& RecordTables::Shows() {
    // Sent as the `CMSData` of tickets and slots.
    static const RecordTable<ShowRecord> table(
        {"show", "shows"},
        {
            Member::Key("ShowReferenceId", "id", &ShowRecord::ShowReferenceId),
            Member::Stored(Member::Number("InstitutionId", "institution_id", &ShowRecord::InstitutionId)),
            Member::Plain("ReservationTypeId", "reservation_type_id", &ShowRecord::ReservationTypeId,
                          [](SeedObject& seed) { return seed.OptionalInt("ReservationTypeId").value_or(0); }),
            Member::Sent<ShowRecord>("ReservationId",
                                     [](const ShowRecord&, const WireContext&) { return 0; }),
            Member::Text("ShowTitle", "title", &ShowRecord::ShowTitle),
            Member::Text("FullDescription", "full_description", &ShowRecord::FullDescription),
            Member::Sent<ShowRecord>("ThumbnailImage",
                                     [](const ShowRecord& show, const WireContext& context) {
                                         // The two picture members differ only in the thumbnail
                                         // flag. Both names derive from ShowReferenceId, so the
                                         // record needs no column for pictures.
                                         return PictureUrl(show, context, true);
                                     }),
            Member::Sent<ShowRecord>("FullSizeImage",
                                     [](const ShowRecord& show, const WireContext& context) {
                                         return PictureUrl(show, context, false);
                                     }),
            Member::Text("ShortDescription", "short_description", &ShowRecord::ShortDescription),
            Member::Text("Video", "video", &ShowRecord::Video),
            Member::Text("ShowSubtitle", "subtitle", &ShowRecord::ShowSubtitle),
            Member::Text("AgeRange", "age_range", &ShowRecord::AgeRange),
            Member::Text("AvailabilityDates", "availability_dates", &ShowRecord::AvailabilityDates),
            Member::Text("Duration", "duration", &ShowRecord::Duration),
        });
    return table;
}

// Capacity and Reserved are kept from the client, which sees only the Available figure worked out
// from the record. A seed without Reserved starts with 0 places taken.
const RecordTable<SlotRecord>& RecordTables::Slots() {
    // Sent as the app's `AvailableReservationEntity`.
    static const RecordTable<SlotRecord> table(
        {"slot", "slots"},
        {
            Member::Key("ReservationId", "id", &SlotRecord::ReservationId),
            Member::Stored(Member::Number("InstitutionId", "institution_id", &SlotRecord::InstitutionId)),
            Member::Id("ReservationTypeId", "reservation_type_id", &SlotRecord::ReservationTypeId),
            Member::Id("ShowReferenceId", "show_id", &SlotRecord::ShowReferenceId),
            Member::Text("ShowName", "show_name", &SlotRecord::ShowName),
            Member::DateTime("StartDateTime", "starts_at", &SlotRecord::StartDateTime),
            Member::DateTime("EndDateTime", "ends_at", &SlotRecord::EndDateTime),
            Member::DateTime("OnSaleStartDateTime", "on_sale_at", &SlotRecord::OnSaleStartDateTime),
            Member::DateTime("OffSaleDateTime", "off_sale_at", &SlotRecord::OffSaleDateTime),
            Member::Unsent(Member::Number("Capacity", "capacity", &SlotRecord::Capacity)),
            // Places already taken when the seed is applied (a slot can start sold out).
            Member::Unsent(
                Member::Plain("Reserved", "reserved", &SlotRecord::Reserved,
                              [](SeedObject& seed) { return seed.OptionalInt("Reserved").value_or(0); })),
            Member::Sent<SlotRecord>(
                "Available", [](const SlotRecord& slot, const WireContext&) { return slot.Available(); }),
            Member::Sent<SlotRecord>("CMSData",
                                     [](const SlotRecord& slot, const WireContext& context) {
                                         // No member of this table loads Show: it has only the
                                         // show's id in show_id. Code that wants the content in
                                         // the answer has to fill slot.Show before calling ToWire,
                                         // or CMSData is null.
                                         return ContentOf(slot.Show, slot.ReservationId, context);
                                     }),
            // The app fills it when it folds the times of one show into one row.
            Member::Sent<SlotRecord>("ListOfReservationIdsAndTimes",
                                     [](const SlotRecord&, const WireContext&) { return Json::array(); }),
        },
        [](SeedObject& seed, SlotRecord& slot) {
            // Capacity is tested first, so the comparison with Reserved is made only against a
            // positive number and one slot reports one problem. With a capacity of 20, 20 reserved
            // places pass as a sold-out slot and 21 fail.
            if (slot.Capacity <= 0) {
                seed.Fail("Capacity", "must be positive");
            } else if (slot.Reserved > slot.Capacity) {
                seed.Fail("Reserved", "must not be more than the capacity");
            }
        });
    return table;
}

// The members stand in the order of the answer, which is why the key comes in the middle; the
// table finds it by its index. AccountId is only loaded, since an insert already writes account_id
// as the owner column. BenefitIds go to ticket_benefits, one row per id, and Qty is 1 when the
// seed omits it.
const RecordTable<TicketRecord>& RecordTables::Tickets() {
    // Sent as the app's `AccountTicketItemEntity`.
    static const RecordTable<TicketRecord> table(
        {"ticket", "tickets", "account_id", true},
        {
            Member::Loaded(Member::Number("AccountId", "account_id", &TicketRecord::AccountId)),
            Member::Unsent(Member::Text("List", "list", &TicketRecord::List)),
            Member::Text("Barcode", "barcode", &TicketRecord::Barcode),
            Member::Text("TicketTitle", "title", &TicketRecord::TicketTitle),
            Member::Flag("WasNotIssued", "was_not_issued", &TicketRecord::WasNotIssued),
            Member::Flag("WasScanned", "was_scanned", &TicketRecord::WasScanned),
            Member::Flag("WasSent", "was_sent", &TicketRecord::WasSent),
            Member::Flag("Scannable", "scannable", &TicketRecord::Scannable, true),
            Member::Flag("RequiresReservation", "requires_reservation", &TicketRecord::RequiresReservation),
            Member::Number("ReservationTypeId", "reservation_type_id", &TicketRecord::ReservationTypeId),
            Member::Text("SKU", "sku", &TicketRecord::Sku),
            Member::Key("TicketId", "id", &TicketRecord::TicketId),
            Member::DateTime("TicketExpiration", "expires_at", &TicketRecord::TicketExpiration),
            Member::DateTime("ReservationStartTime", "reservation_starts_at",
                             &TicketRecord::ReservationStartTime),
            Member::DateTime("ScanDateTime", "scanned_at", &TicketRecord::ScanDateTime),
            Member::Text("SentToEmail", "sent_to_email", &TicketRecord::SentToEmail),
            Member::Text("SentToText", "sent_to_text", &TicketRecord::SentToText),
            Member::Text("ScannedVenue", "scanned_venue", &TicketRecord::ScannedVenue),
            Member::DateTime("SentOnDateTime", "sent_at", &TicketRecord::SentOnDateTime),
            Member::Text("SentTicketToken", "sent_ticket_token", &TicketRecord::SentTicketToken),
            Member::Flag("SelectDate", "select_date", &TicketRecord::SelectDate),
            Member::Flag("HasReservationId", "has_reservation_id", &TicketRecord::HasReservationId),
            Member::Number("ReservationId", "reservation_id", &TicketRecord::ReservationId),
            Member::Plain("Qty", "qty", &TicketRecord::Qty,
                          [](SeedObject& seed) { return seed.OptionalInt("Qty").value_or(1); }),
            Member::IdList("BenefitIds", "benefit", "ticket_benefits", "ticket_id", "id",
                           &TicketRecord::BenefitIds),
            Member::Text("PossibleSingleUseVenuesForUse", "single_use_venues",
                         &TicketRecord::PossibleSingleUseVenuesForUse),
            Member::Text("PossibleMultiUseVenuesForUse", "multi_use_venues",
                         &TicketRecord::PossibleMultiUseVenuesForUse),
            Member::Unsent(Member::Number("ShowReferenceId", "show_id", &TicketRecord::ShowReferenceId)),
            Member::Sent<TicketRecord>("CMSData",
                                       [](const TicketRecord& ticket, const WireContext& context) {
                                           // A ticket without a reservation sends its content with
                                           // 0, the value a show has by itself. As with slots, the
                                           // show must have been attached to the ticket
                                           // beforehand, because only its id is a member here.
                                           return ContentOf(ticket.Show, ticket.ReservationId.value_or(0),
                                                            context);
                                       }),
        },
        [](SeedObject& seed, TicketRecord& ticket) {
            // Built once and shared by all tickets. The names are also spelled out in the message
            // below, so a new list has to be added in both places.
            static const std::set<std::string> lists = {TicketList::InUse, TicketList::Available,
                                                        TicketList::Reservable, TicketList::UsedSent,
                                                        TicketList::History};
            // The branches are exclusive, so a ticket reports at most one problem. The name is
            // tested first, which lets the later branches count on a known list. The last branch
            // holds for tickets of each list, but is reached only when the list's own conditions
            // are met.
            if (!lists.contains(ticket.List)) {
                seed.Fail("List", "must be InUse, Available, Reservable, UsedSent or History");
            } else if (ticket.List == TicketList::Reservable &&
                       (ticket.IsIssued() || !ticket.ReservationTypeId)) {
                // Two separate mistakes end here: an issued ticket, and an entitlement that does
                // not say which type of reservation it is good for. An unissued ticket with a
                // ReservationTypeId passes.
                seed.Fail("List", "Reservable holds entitlements (no barcode) with a ReservationTypeId");
            } else if (ticket.List == TicketList::InUse && !ticket.IsIssued()) {
                seed.Fail("Barcode", "must be given for a ticket in use");
            } else if (ticket.HasReservationId && !ticket.ReservationStartTime) {
                seed.Fail("ReservationStartTime", "must be given when HasReservationId is true");
            }
        });
    return table;
}

// Maps a barcode to a SKU within an institution. There is no key member, and the institution is a
// plain column, so rows are looked up by the tail a caller passes to Select.
const RecordTable<ProductBarcodeRecord>& RecordTables::ProductBarcodes() {
    static const RecordTable<ProductBarcodeRecord> table(
        {"product", "product_barcodes"},
        {
            Member::Stored(
                Member::Number("InstitutionId", "institution_id", &ProductBarcodeRecord::InstitutionId)),
            Member::Text("Barcode", "barcode", &ProductBarcodeRecord::Barcode),
            Member::Text("SKU", "sku", &ProductBarcodeRecord::Sku),
        });
    return table;
}

// Each institution has its own ordered list of these texts, one entry for each level it describes.
// MembershipTypeId links an entry to the type of a membership and is needed on the service's side
// only, so it is left out of the answer.
const RecordTable<MembershipContentRecord>& RecordTables::MembershipContent() {
    using C = MembershipContentRecord;
    // Pictures and pages may be the site's paths ("/media/...") or whole addresses; {Base} is the
    // service's own address, as in the settings.
    static const RecordTable<MembershipContentRecord> table(
        {"membership content", "membership_content", "institution_id", true},
        {
            Member::Unsent(Member::Id("MembershipTypeId", "type_id", &C::MembershipTypeId)),
            Member::Text("MembershipLevelType", "level_type", &C::MembershipLevelType),
            Member::Text("MembershipLevelTitle", "title", &C::MembershipLevelTitle),
            Member::Text("MembershipLevelDescription", "description", &C::MembershipLevelDescription),
            Member::Text("MembershipLevelBenefitsDescription", "benefits",
                         &C::MembershipLevelBenefitsDescription),
            Member::Text("MembershipLevelDiscountsDescription", "discounts",
                         &C::MembershipLevelDiscountsDescription),
            Member::Text("MembershipLevelDiscountsImage", "discounts_image",
                         &C::MembershipLevelDiscountsImage),
            Member::Text("MembershipLevelFreeTicketsDescription", "free_tickets",
                         &C::MembershipLevelFreeTicketsDescription),
            Member::Text("MembershipLevelSpecialAccessDescription", "special_access",
                         &C::MembershipLevelSpecialAccessDescription),
            Member::Text("MembershipLevelBenefitsSpecialAccessImage", "special_access_image",
                         &C::MembershipLevelBenefitsSpecialAccessImage),
            Member::Text("MembershipLevelEventsAndProgramsAccessDescription", "events",
                         &C::MembershipLevelEventsAndProgramsAccessDescription),
            Member::Text("MembershipLevelEventsAndProgramsAccessImage", "events_image",
                         &C::MembershipLevelEventsAndProgramsAccessImage),
            Member::Text("MembershipLevelJoinUrl", "join_url", &C::MembershipLevelJoinUrl),
            Member::Text("MembershipLevelRenewUrl", "renew_url", &C::MembershipLevelRenewUrl),
        });
    return table;
}

// The chain stops at the first table that does not match, so error names that one and later tables
// are not tried: after a mismatch is mended, another may show up. A new kind of record has to be
// added here, or its mismatch appears only when its statements are first used. A run that succeeds
// has also built all sixteen tables.
bool RecordTables::MatchSchema(sqlite3* db, std::string& error) {
    return Institutions().MatchSchema(db, error) && Accounts().MatchSchema(db, error) &&
           Contacts().MatchSchema(db, error) && Phones().MatchSchema(db, error) &&
           Addresses().MatchSchema(db, error) && Relationships().MatchSchema(db, error) &&
           Apps().MatchSchema(db, error) && Memberships().MatchSchema(db, error) &&
           Members().MatchSchema(db, error) && Registrations().MatchSchema(db, error) &&
           Outbox().MatchSchema(db, error) && Shows().MatchSchema(db, error) &&
           Slots().MatchSchema(db, error) && Tickets().MatchSchema(db, error) &&
           ProductBarcodes().MatchSchema(db, error) && MembershipContent().MatchSchema(db, error);
}

} // namespace Zorva::Service
