/*
 * Builds the demo data from JSON text in a local result, which replaces the caller's data once the
 * whole text has passed. Load reads the file and puts its path before Parse's message. Parse
 * carries one SeedCheck through the institutions with their accounts, tickets and membership
 * content, then through the report projects, and the first problem recorded there becomes the
 * error text.
 */
#include "service/SeedData.h"

#include "service/RecordTables.h"
#include "service/ReportTables.h"
#include "service/SeedAccounts.h"
#include "service/SeedObject.h"
#include "service/SeedTickets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Zorva::Service {

namespace {

using Json = nlohmann::ordered_json;

} // namespace

bool SeedData::Load(const std::filesystem::path& file, SeedData& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read seed file " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool SeedData::Parse(const std::string& text, SeedData& out, std::string& error) {
    // With exceptions turned off by the last argument, malformed text gives a discarded value
    // instead of a throw.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    SeedCheck check;
    SeedObject file(root, "seed", check);
    // Array takes an absent member for an empty list, so a missing or null "Institutions" has to
    // be reported here. An empty array is accepted.
    if (!file.Value("Institutions")) {
        file.Fail("Institutions", "must be an array");
    }
    SeedData result;
    for (const Json& item : file.Array("Institutions")) {
        SeedInstitution seed;
        if (!RecordTables::Institutions().ReadSeed(item, "", check, seed.Record)) {
            break;
        }
        SeedObject institution(item, "institution " + std::to_string(seed.Record.Id), check);
        if (const Json* settings = institution.Object("Settings", false)) {
            for (const auto& [key, value] : settings->items()) {
                // A string is stored without its quotes, while dump writes other values as JSON
                // text: true becomes "true" and [1, 2] becomes "[1,2]".
                seed.Settings.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
            }
        }
        // Object returns null both for absent settings and for settings of a wrong type, so Ok
        // tells the two apart. Accounts are parsed before tickets because SeedTickets::Parse is
        // given them.
        if (!check.Ok() || !SeedAccounts::Parse(item, seed.Record.Id, check, seed.Accounts)) {
            break;
        }
        SeedTickets::Parsed tickets;
        if (!SeedTickets::Parse(item, seed.Record.Id, seed.Accounts, check, tickets)) {
            break;
        }
        seed.Shows = std::move(tickets.Shows);
        seed.Slots = std::move(tickets.Slots);
        seed.Products = std::move(tickets.Products);
        seed.Tickets = std::move(tickets.Tickets);
        const std::string owner = "institution " + std::to_string(seed.Record.Id);
        for (const Json& level : institution.Array("MembershipContent")) {
            MembershipContentRecord content;
            if (!RecordTables::MembershipContent().ReadSeed(level, owner, check, content)) {
                break;
            }
            seed.MembershipContent.push_back(std::move(content));
        }
        // Also catches a "MembershipContent" that is not an array: Array then returns an empty one
        // and the loop body does not run.
        if (!check.Ok()) {
            break;
        }
        result.Institutions.push_back(std::move(seed));
    }
    if (check.Ok()) {
        for (const Json& item : file.Array("UserReportProjects")) {
            ReportProject project;
            if (!ReportTables::Projects().ReadSeed(item, "", check, project)) {
                break;
            }
            result.ReportProjects.push_back(std::move(project));
        }
    }
    // Covers both loops, including a "UserReportProjects" of the wrong type, before the caller's
    // data is touched.
    if (!check.Ok()) {
        error = check.Error;
        return false;
    }
    out = std::move(result);
    return true;
}

} // namespace Zorva::Service
