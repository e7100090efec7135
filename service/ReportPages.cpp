/*
 * Builds the HTML of the report list and of a single report as plain strings, working only from
 * the records it is given. List and Report put a body together from the small helpers and hand it
 * to Page, which wraps it in the head and the style. Page escapes its title but joins the body as
 * it stands, so text from a report has to be escaped while the body is being built. Numbers and
 * formatted times go in without escaping.
 */
#include "service/ReportPages.h"

#include "service/ServiceClock.h"
#include "service/SitePages.h"

#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

std::string Escape(const std::string& text) {
    return SitePages::EscapeHtml(text);
}

std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>" +
           Escape(title) +
           "</title><style>body{font-family:system-ui,sans-serif;max-width:64em;margin:2em auto;padding:0 "
           "1em;"
           "color:#1b1f24;line-height:1.45}h1{font-weight:600}table{border-collapse:collapse;width:100%;"
           "margin:.5em 0 1.5em}th,td{text-align:left;vertical-align:top;padding:.35em "
           ".6em;border-bottom:1px "
           "solid #dde1e6}th{color:#5b6472;font-weight:600}pre{margin:0;white-space:pre-wrap;"
           "word-break:break-all;font-size:.85em}img{border:1px solid #c9ced6;border-radius:6px;"
           "margin:0 1em 1em 0;max-height:32em}.muted{color:#5b6472}</style></head><body>" +
           body + "</body></html>\n";
}

// The first match wins when a name occurs twice. A name that is not there gives an empty string,
// which leaves the cell blank in the list.
std::string ValueOf(const std::vector<ReportValue>& values, const std::string& name) {
    for (const ReportValue& value : values) {
        if (value.Name == name) {
            return value.Value;
        }
    }
    return {};
}

// A value as a cell: JSON objects and arrays set out on lines of their own, other text as it is.
std::string Cell(const std::string& value) {
    // Only text that starts with a brace or a bracket is tried as JSON, so a value such as 12 or
    // true is shown unchanged.
    if (!value.empty() && (value.front() == '{' || value.front() == '[')) {
        // The last argument turns exceptions off: text such as "[draft" comes back discarded and
        // is shown as ordinary text below. The ordered type keeps the keys in the order they had
        // in the value.
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(value, nullptr, false);
        if (!parsed.is_discarded()) {
            // Escaping comes after parsing and dumping, so the parser sees the value as it was
            // stored.
            return "<pre>" +
                   Escape(parsed.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) +
                   "</pre>";
        }
    }
    return Escape(value);
}

std::string Table(const std::string& title, const std::vector<ReportValue>& values) {
    std::string out = "<h2>" + Escape(title) + "</h2>";
    if (values.empty()) {
        return out + "<p class=\"muted\">None.</p>";
    }
    out += "<table><tr><th>Name</th><th>Value</th></tr>";
    for (const ReportValue& value : values) {
        out += "<tr><td>" + Escape(value.Name) + "</td><td>" + Cell(value.Value) + "</td></tr>";
    }
    return out + "</table>";
}

// The source goes into the markup unescaped, so callers must build it from fixed text and numbers,
// as Report does. The picture is laid out at a third of its width in whole pixels, 1000 becoming
// 333, while the caption gives the full size.
std::string Picture(const std::string& source, const ReportPicture& picture, const std::string& label) {
    return "<figure style=\"display:inline-block;margin:0\"><img src=\"" + source + "\" alt=\"" +
           Escape(label) + "\" width=\"" + std::to_string(picture.Width / 3) +
           "\"><figcaption class=\"muted\">" + Escape(label) + ", " + std::to_string(picture.Width) +
           " &times; " + std::to_string(picture.Height) + "</figcaption></figure>";
}

} // namespace

std::string ReportPages::List(const std::vector<ReportListing>& reports) {
    std::string body = "<h1>Problem reports</h1>";
    if (reports.empty()) {
        return Page("Problem reports", body + "<p class=\"muted\">No report has arrived yet.</p>");
    }
    body += "<table><tr><th>Report</th><th>Received</th><th>Project</th><th>Category</th>"
            "<th>Platform and version</th><th>Summary</th></tr>";
    for (const ReportListing& report : reports) {
        const std::string id = std::to_string(report.Id);
        body += "<tr><td><a href=\"/reports/" + id + "\">" + id + "</a></td><td>" +
                ServiceClock::FormatUtc(report.ReceivedAt) + "</td><td>" + Escape(report.ProjectIdentifier) +
                "</td><td>" + Escape(ValueOf(report.Dimensions, "Category")) + "</td><td>" +
                Escape(ValueOf(report.Dimensions, "Platform.Version")) + "</td><td>" +
                Escape(report.Summary) + "</td></tr>";
    }
    return Page("Problem reports", body + "</table>");
}

std::string ReportPages::Report(const ReportRecord& report) {
    const std::string id = std::to_string(report.Id);
    const std::string summary = report.Summary.empty() ? "(no summary)" : report.Summary;
    std::string body = "<p><a href=\"/reports\">All reports</a></p><h1>" + Escape(summary) +
                       "</h1><p class=\"muted\">Report " + id + ", received " +
                       ServiceClock::FormatUtc(report.ReceivedAt) + " for " +
                       Escape(report.ProjectIdentifier) + "</p><div>";
    // The number in the address is the index in Screenshots, counted from 0, and
    // ReportService::Picture selects by that same index. The two have to stay in step.
    for (std::size_t i = 0; i < report.Screenshots.size(); ++i) {
        const std::string n = std::to_string(i);
        body += Picture("/reports/" + id + "/screenshots/" + n + ".png", report.Screenshots[i],
                        "Screenshot " + n);
    }
    if (report.Thumbnail) {
        body += Picture("/reports/" + id + "/thumbnail.png", *report.Thumbnail, "Thumbnail");
    }
    body += "</div>" + Table("Dimensions", report.Dimensions) + Table("Fields", report.Fields) +
            Table("Device", report.DeviceMetadata);
    // The summary is passed unescaped here because Page escapes the title; using the escaped text
    // of the heading would escape it twice.
    return Page("Report " + id + ": " + summary, body);
}

} // namespace Zorva::Service
