#pragma once

#include "service/RecordTable.h"
#include "service/ReportRecords.h"

#include <string>

struct sqlite3;

namespace Zorva::Service {

// The records of the report service, declared once each (as RecordTables does for the cloud's): the
// seed's projects, the reports with their lists of values, and their pictures.
class ReportTables {
public:
    static const RecordTable<ReportProject>& Projects();
    static const RecordTable<ReportRecord>& Reports();
    static const RecordTable<ReportListing>& Listings();
    static const RecordTable<ReportValue>& Dimensions();
    static const RecordTable<ReportValue>& Fields();
    static const RecordTable<ReportValue>& DeviceMetadata();
    static const RecordTable<ReportPicture>& Thumbnails();
    static const RecordTable<ReportPicture>& Screenshots();

    // False, naming the table, when the database's schema cannot take some table's statements.
    static bool MatchSchema(sqlite3* db, std::string& error);
};

} // namespace Zorva::Service
