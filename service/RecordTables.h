#pragma once

#include "service/AccountRecords.h"
#include "service/Institution.h"
#include "service/MembershipContentRecord.h"
#include "service/RecordTable.h"
#include "service/TicketRecords.h"

#include <string>

struct sqlite3;

namespace Zorva::Service {

// The table of every record the service keeps: one declaration per record drives the seed reader, the
// SQL rows and the JSON of the answers.
class RecordTables {
public:
    static const RecordTable<Institution>& Institutions();
    static const RecordTable<AccountRecord>& Accounts();
    static const RecordTable<ContactRecord>& Contacts();
    static const RecordTable<PhoneRecord>& Phones();
    static const RecordTable<AddressRecord>& Addresses();
    static const RecordTable<RelationshipRecord>& Relationships();
    static const RecordTable<AppRecord>& Apps();
    static const RecordTable<MembershipRecord>& Memberships();
    static const RecordTable<MemberRecord>& Members();
    static const RecordTable<RegistrationRecord>& Registrations();
    static const RecordTable<OutboxMessage>& Outbox();
    static const RecordTable<ShowRecord>& Shows();
    static const RecordTable<SlotRecord>& Slots();
    static const RecordTable<TicketRecord>& Tickets();
    static const RecordTable<ProductBarcodeRecord>& ProductBarcodes();
    // Listed below their institution.
    static const RecordTable<MembershipContentRecord>& MembershipContent();

    // False, naming the table, when the database's schema cannot take some table's statements.
    static bool MatchSchema(sqlite3* db, std::string& error);
};

} // namespace Zorva::Service
