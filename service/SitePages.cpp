/*
 * Builds the museum's web pages as HTML strings. Render picks a page by name, gives it a title and
 * a body, and wraps both with Page; the publication viewer is the exception, as PelnorFeed
 * supplies that page whole. The receipt page reads ticket ids from the query and asks the lookup
 * given to the constructor for their lines. Text from the query, the lookup or the museum's name
 * goes through EscapeHtml here before it joins the markup, while the fixed texts are HTML already.
 */
#include "service/SitePages.h"

#include "service/PelnorFeed.h"

namespace Zorva::Service {

namespace {

// A missing parameter and an empty one look the same to the pages. Names match exactly, letter
// case included.
std::string Parameter(const std::map<std::string, std::string>& query, const std::string& name) {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

// The ids of "70001,70002"; what is not a number is left out.
std::vector<int> IdsOf(const std::string& text) {
    // Any character that is not a digit ends a number: "70001, 70002" gives both ids, and "12a34"
    // gives 12 and 34.
    std::vector<int> ids;
    std::string current;
    auto flush = [&] {
        // At most nine digits, so the value (up to 999999999) fits an int and stoi cannot throw;
        // longer runs are dropped. The empty check covers separators in a row.
        if (!current.empty() && current.size() < 10) {
            ids.push_back(std::stoi(current));
        }
        current.clear();
    };
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            current.push_back(c);
        } else {
            flush();
        }
    }
    // The last number has no separator after it to end it.
    flush();
    return ids;
}

} // namespace

SitePages::SitePages(std::string museumName, ReceiptLookup receipts)
    : _museumName(std::move(museumName)), _receipts(std::move(receipts)) {}

// Tells three cases apart: no parameter at all, tickets asked for but none found, and a table of
// the lines found. A text without any number, such as "abc", still reaches the lookup, with an
// empty list.
std::string SitePages::ReceiptBody(const std::string& ticketIds) const {
    const std::vector<int> ids = IdsOf(ticketIds);
    if (ticketIds.empty()) {
        return "<p>No ticket was named.</p>";
    }
    // The lookup is optional, and calling an empty std::function would throw; without one the page
    // says that nothing was found.
    const std::vector<ReceiptLine> lines = _receipts ? _receipts(ids) : std::vector<ReceiptLine>{};
    // Repeats the visitor's own text rather than the parsed ids, hence the escaping.
    const std::string asked = "<p>Receipt for ticket " + EscapeHtml(ticketIds) + ".</p>";
    if (lines.empty()) {
        return asked + "<p>No shared ticket has that number.</p>";
    }
    std::string body = asked +
                       "<p>These tickets were sent from the app:</p><table><tr><th>Ticket</th><th>Show</th>"
                       "<th>For</th><th>Sent</th></tr>";
    for (const ReceiptLine& line : lines) {
        body += "<tr><td>" + std::to_string(line.TicketId) + "</td><td>" + EscapeHtml(line.Title) +
                "</td><td>" + EscapeHtml(line.When) + "</td><td>" + EscapeHtml(line.SentOn) + "</td></tr>";
    }
    return body + "</table>";
}

// Goes through the input once, so the ampersands it writes are not escaped again: "<b>" becomes
// "&lt;b&gt;". Text that is already escaped would be escaped a second time, so pass plain text
// only. Quotes are replaced too, which lets the result stand inside an attribute value.
std::string SitePages::EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

std::optional<std::string> SitePages::Render(const std::string& name,
                                             const std::map<std::string, std::string>& query) const {
    std::string title;
    std::string body;
    // Names are compared exactly. A new page needs its constant in the header and a branch here,
    // or it ends in the empty result below.
    if (name == BecomeAMember) {
        title = "Become a member";
        body =
            "<p>Members visit free all year, skip the queue at special exhibitions and get 10% off in the "
            "shop and the cafe.</p><ul><li>Individual &mdash; $65 a year</li><li>Dual &mdash; $95 a year</li>"
            "<li>Family &mdash; $120 a year</li></ul><p>Join at the tickets &amp; information desk on level "
            "1."
            "</p>";
    } else if (name == MembershipBenefits) {
        title = "Membership benefits";
        const std::string type = Parameter(query, "membershiptypeid");
        body =
            "<p>Free admission, member previews of every new exhibition, the members lounge on level 3 and "
            "the member publication.</p>";
        // The type is shown as received, not looked up; without it the line is left out.
        if (!type.empty()) {
            body += "<p>Your membership type: " + EscapeHtml(type) + "</p>";
        }
    } else if (name == OnlineStore) {
        title = "Online store";
        body = "<p>Tickets, memberships and gifts. You are signed in from the app.</p>";
    } else if (name == LoginHelp) {
        title = "Help with signing in";
        body =
            "<p>Sign in with the e-mail address of your museum account. We send you a one-time code by "
            "e-mail "
            "or text message; type it into the app within 15 minutes.</p><p>No code? Check your spam folder, "
            "or call guest services.</p>";
    } else if (name == TicketReceipt) {
        title = "Shared ticket receipt";
        body = ReceiptBody(Parameter(query, "TicketIds"));
    } else if (name == PlanYourDay) {
        title = "Plan your day";
        body = "<ul><li>10:00 &mdash; Doors open</li><li>11:00 &mdash; Quarry tools tour, level 1</li>"
               "<li>12:30 &mdash; Lunch at the Quarry Cafe</li><li>14:00 &mdash; Minerals lab, level 2</li>"
               "<li>16:00 &mdash; Stone &amp; Light gallery talk</li></ul>";
    } else if (name == RestaurantMenu) {
        title = "Quarry Cafe menu";
        body = "<ul><li>Soup of the day &mdash; $7</li><li>Granite grilled cheese &mdash; $11</li>"
               "<li>Valley salad &mdash; $10</li><li>Coffee and cake &mdash; $6</li></ul>"
               "<p>Open 11:00 to 16:00, level 1. Members get 10% off.</p>";
    } else if (name == PublicationViewer) {
        // Already a complete document, so it must not pass through Page, which would nest one
        // document in another.
        return PelnorFeed::ViewerPage(_museumName, query);
    } else {
        return std::nullopt;
    }
    return Page(_museumName, title, body);
}

// The museum's name comes as plain text and is escaped once for the two places that show it. Title
// and body are inserted untouched, so a caller must escape any outside text in them first.
std::string SitePages::Page(const std::string& museumName, const std::string& title,
                            const std::string& body) {
    const std::string museum = EscapeHtml(museumName);
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           title + " &ndash; " + museum +
           "</title>"
           "<style>body{font-family:system-ui,sans-serif;max-width:40em;margin:2em auto;padding:0 1em;"
           "color:#263238;line-height:1.5}table{border-collapse:collapse}td,th{padding:.3em .8em;"
           "border-bottom:1px solid "
           "#cfd8dc;text-align:left}header{color:#607d8b;font-size:.9em}h1{font-weight:600}</style>"
           "</head><body><header>" +
           museum + "</header><h1>" + title + "</h1>" + body + "</body></html>\n";
}

} // namespace Zorva::Service
