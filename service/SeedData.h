#pragma once

#include "service/AccountRecords.h"
#include "service/Institution.h"
#include "service/TicketRecords.h"
#include "service/ReportRecords.h"
#include "service/MembershipContentRecord.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Zorva::Service {

struct SeedInstitution {
    Institution Record;
    // Settings dictionary entries in file order; object and array values are kept as compact JSON text.
    std::vector<std::pair<std::string, std::string>> Settings;
    // Demo accounts of the institution (see SeedAccounts for their form).
    std::vector<AccountRecord> Accounts;
    // Shows, time slots, product codes and the accounts' tickets (see SeedTickets).
    std::vector<ShowRecord> Shows;
    std::vector<SlotRecord> Slots;
    std::vector<ProductBarcodeRecord> Products;
    std::vector<TicketRecord> Tickets;
    // What it tells about its membership levels, one record per level.
    std::vector<MembershipContentRecord> MembershipContent;
};

// The demo data file: {"Institutions": [{"AppClientId", "Name", "InitialAccessCode", "ServiceKey",
// "KeyShift", "Settings": {...}, "Accounts": [...], "Shows": [...], "Slots": [...],
// "ProductBarcodes": [...], "MembershipContent": [{"MembershipTypeId", "MembershipLevelType"?, ... as
// RecordTables declares them}]}, ...], "UserReportProjects": [{"ProjectIdentifier", "Name"}, ...]}.
class SeedData {
public:
    std::vector<SeedInstitution> Institutions;
    // The projects of the report service.
    std::vector<ReportProject> ReportProjects;

    // Reads and checks the file. On failure returns false and says why in `error`.
    static bool Load(const std::filesystem::path& file, SeedData& out, std::string& error);
    static bool Parse(const std::string& text, SeedData& out, std::string& error);
};

} // namespace Zorva::Service
