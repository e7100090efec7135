/*
 * Serves the member magazine from one fixed table of issues. The operation lists the issues for an
 * account with a membership, giving addresses built on the caller's base URL, and ViewerPage makes
 * the page those viewer addresses lead to. CoverName is shared with the code that draws the
 * covers, so the address and the picture's name agree.
 */
#include "service/PelnorFeed.h"

#include "service/AccountStore.h"
#include "service/RequestFields.h"
#include "service/SitePages.h"

#include <iterator>
#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

// The feed sends the issues in this order, so a new one belongs at the top. The array lives as
// long as the program, which keeps the span from Issues valid.
constexpr PublicationIssue Published[] = {
    {14, "Spring 2025: Stone & Light"},
    {13, "Winter 2024: The quarry at night"},
    {12, "Autumn 2024: Hands that built the valley"},
    {11, "Summer 2024: Minerals up close"},
};

// A missing parameter and an empty one give the same empty text.
std::string Parameter(const std::map<std::string, std::string>& query, const std::string& name) {
    auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

} // namespace

PelnorFeed::PelnorFeed(const AccountStore& accounts) : _accounts(accounts) {}

std::span<const PublicationIssue> PelnorFeed::Issues() {
    return {std::begin(Published), std::end(Published)};
}

std::string PelnorFeed::CoverName(int issue) {
    return "pelnor-" + std::to_string(issue) + ".png";
}

std::optional<std::string> PelnorFeed::ViewerPage(const std::string& museum,
                                                  const std::map<std::string, std::string>& query) {
    const std::string number = Parameter(query, "issue");
    const PublicationIssue* found = nullptr;
    for (const PublicationIssue& issue : Issues()) {
        // The numbers are compared as text, so nothing has to be parsed: "14" finds an issue,
        // while "014", "abc" or an empty text finds none and the page is not made.
        if (std::to_string(issue.Number) == number)
            found = &issue;
    }
    if (!found)
        return std::nullopt;
    // The token only chooses the sentence shown below.
    const bool signedIn = !Parameter(query, "accounttoken").empty();
    const std::string member = Parameter(query, "membernumber");
    // The member number comes from the query and is escaped before it enters the markup.
    std::string body = "<p>Issue " + std::to_string(found->Number) + " of the member magazine.</p>";
    body += signedIn ? "<p>Signed in from the app" +
                           (member.empty() ? std::string() : " as member " + SitePages::EscapeHtml(member)) +
                           ".</p>"
                     : "<p>Open this issue from the app to read it.</p>";
    // Titles are escaped as well, since "Spring 2025: Stone & Light" holds an ampersand.
    return SitePages::Page(museum, SitePages::EscapeHtml(found->Title), body);
}

OperationResult PelnorFeed::operator()(const OperationRequest& request) const {
    std::string email;
    if (!RequestFields::Read(request.Body, {{"Email", &email}})) {
        return OperationResult::Empty(400);
    }
    auto account = _accounts.FindByUsername(request.Caller->Id, RequestFields::Trim(email));
    // An unknown account gets 404, while a known one without a membership gets 200 with an empty
    // list.
    if (!account) {
        return OperationResult::Empty(404);
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (account->Membership) {
        for (const PublicationIssue& issue : Issues()) {
            // Issue 14 gets /media/pelnor-14.png, /media/pelnor-14.pdf and
            // /site/pelnor-viewer?issue=14, the last matching the parameter ViewerPage reads.
            const std::string n = std::to_string(issue.Number);
            list.push_back({{"PelnorPdfTitle", issue.Title},
                            {"PelnorImageUrl", request.BaseUrl + "/media/" + CoverName(issue.Number)},
                            {"PelnorPdfUrl", request.BaseUrl + "/media/pelnor-" + n + ".pdf"},
                            {"PelnorPdfViewerUrl", request.BaseUrl + "/site/pelnor-viewer?issue=" + n}});
        }
    }
    return OperationResult::Json(list.dump());
}

} // namespace Zorva::Service
