/*
 * Holds the inbox messages of all institutions in one list, filled by seeding and by admin posts,
 * and answers the app's inbox request from it. Both ways in go through Post, which numbers
 * messages under the lock. A read copies the messages that fit the user while it holds that lock,
 * then sorts and writes them after letting go, so posting does not wait for the JSON work.
 */
#include "service/InAppMessageBoard.h"

#include "service/AccountStore.h"
#include "service/RequestFields.h"
#include "service/ServiceClock.h"
#include "service/SettingsDictionary.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace Zorva::Service {

namespace {

const char* AudienceName(MessageAudience audience) {
    switch (audience) {
    case MessageAudience::Members:
        return "Members";
    case MessageAudience::Guests:
        return "Guests";
    case MessageAudience::Everyone:
        break;
    }
    return "Everyone";
}

// The user as the app describes them; what is missing or of another type reads as the default.
struct Reader {
    bool IsMember = false;
    int Age = 0;

    // Parameters that are not an object, null included, leave the defaults: a guest of age 0. An
    // age sent as "30" or 30.5 also stays 0.
    explicit Reader(const nlohmann::json& parameters) {
        if (!parameters.is_object())
            return;
        if (auto it = parameters.find("IsMember"); it != parameters.end() && it->is_boolean())
            IsMember = it->get<bool>();
        if (auto it = parameters.find("Age"); it != parameters.end() && it->is_number_integer())
            Age = it->get<int>();
    }

    // Audience and age must both fit. With MinAge 18, age 18 is let in and 17 is not; since an
    // unknown age reads as 0, such a user misses messages with an age limit but sees those with
    // MinAge 0.
    bool Selects(const BoardMessage& m) const {
        if (m.Audience == MessageAudience::Members && !IsMember)
            return false;
        if (m.Audience == MessageAudience::Guests && IsMember)
            return false;
        return m.MinAge == 0 || Age >= m.MinAge;
    }
};

// A missing member and one that is not a text both read as empty, so callers cannot tell them
// apart.
std::string Member(const nlohmann::json& body, const char* name) {
    auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Longer texts from the admin page are cut to this length, not refused.
constexpr std::size_t MaxText = 4000;

} // namespace

InAppMessageBoard::InAppMessageBoard(const AccountStore& accounts, const ServiceClock& clock)
    : _accounts(accounts), _clock(clock) {}

// Overwrites whatever id the message came with. Ids grow in posting order, which the inbox uses to
// rank messages of the same day.
int InAppMessageBoard::Post(BoardMessage message) {
    std::lock_guard guard(_lock);
    message.Id = _nextId++;
    _messages.push_back(std::move(message));
    // Read while the lock is still held, so the last element is surely this message.
    return _messages.back().Id;
}

// Adds the starting messages without looking for earlier ones; a second call for the same
// institution would list them twice.
void InAppMessageBoard::SeedInstitution(int institutionId) {
    auto seed = [&](MessageAudience audience, int minAge, const char* title, const char* subtitle,
                    const char* text, const char* link, const char* linkTitle, const char* image,
                    const char* date) {
        // Values are matched to the fields of BoardMessage by position, so a change of their order
        // there must be followed here. The 0 is replaced by Post, and the empty user name
        // addresses the whole institution.
        Post({0, institutionId, "", audience, minAge, title, subtitle, text, link, linkTitle, image, date});
    };
    seed(MessageAudience::Everyone, 0, "Welcome to the app", "Your museum in your pocket",
         "<p>Find your way with the floor maps, keep your tickets at hand and try the mini-apps in the "
         "drawer.</p><p>Pull the inbox down to check for new messages.</p>",
         "", "", "", "2025-01-06");
    // Title and subtitle are plain text, while the message text is HTML; that is why "&" is
    // written "&amp;" only in the latter. {Base} stays in the stored links, because the address to
    // put there is known only when a request comes in.
    seed(MessageAudience::Members, 0, "Members' preview: Stone & Light", "Friday evening, level 2",
         "<p>Be among the first to see <b>Stone &amp; Light</b>, our new gallery of quarry tools and "
         "minerals.</p><br>Doors open at 6 pm; bring a guest.",
         "{Base}/site/membership-benefits", "Member benefits", "{Base}/media/message-preview.png",
         "2025-02-14");
    seed(MessageAudience::Guests, 0, "Become a member", "Free visits all year",
         "<p>Members visit free, skip the queue and get 10% off in the shop and the cafe.</p>",
         "{Base}/site/become-a-member", "Join today", "", "2025-02-01");
    seed(MessageAudience::Everyone, 18, "Annual report", "The year in numbers",
         "<p>The museum's annual report is ready to read.</p>", "{Base}/site/annual-report.pdf",
         "Read the report", "", "2025-01-20");
}

OperationResult InAppMessageBoard::operator()(const OperationRequest& request) const {
    const nlohmann::json body = nlohmann::json::parse(request.Body, nullptr, false);
    if (!body.is_object() || !body.contains("Email") || !body["Email"].is_string()) {
        return OperationResult::Empty(400);
    }
    const std::string email = RequestFields::Trim(body["Email"].get<std::string>());
    // Gives the account's own user name, against which personally addressed messages are matched
    // below.
    auto account = _accounts.FindByUsername(request.Caller->Id, email);
    if (!account) {
        return OperationResult::Empty(404);
    }
    // Without UserParameters the reader gets null and so counts as a guest of age 0.
    const Reader user(body.contains("UserParameters") ? body["UserParameters"] : nlohmann::json());
    std::vector<BoardMessage> chosen;
    {
        std::lock_guard guard(_lock);
        for (const BoardMessage& m : _messages) {
            // A message needs the caller's institution, then no addressee or this user, then a
            // fitting audience and age. The institution test matters for unaddressed messages, as
            // all institutions share the list.
            if (m.InstitutionId == request.Caller->Id &&
                (m.Username.empty() || RequestFields::EqualsIgnoringCase(m.Username, account->Username)) &&
                user.Selects(m))
                chosen.push_back(m);
        }
    }
    // Newest first; posted messages (higher ids) before older ones of the same day.
    std::stable_sort(chosen.begin(), chosen.end(), [](const BoardMessage& a, const BoardMessage& b) {
        // Dates are compared as text, which works for the year-month-day form. Of the seeded
        // messages, a member aged 30 gets 2025-02-14, 2025-01-20 and 2025-01-06, in that order.
        return a.StartDate != b.StartDate ? a.StartDate > b.StartDate : a.Id > b.Id;
    });
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const BoardMessage& m : chosen) {
        // Tells the app what the message was chosen by: the annual report gives
        // "Audience=Everyone;MinAge=18", the members' preview just "Audience=Members".
        std::string filter = std::string("Audience=") + AudienceName(m.Audience);
        if (m.MinAge > 0)
            filter += ";MinAge=" + std::to_string(m.MinAge);
        // StartDate must hold a bare day, since a fixed time is appended: "2025-02-14" becomes
        // "2025-02-14T09:00:00".
        list.push_back({{"UmbracoId", m.Id},
                        {"FilterParameters", filter},
                        {"MessageTitle", m.Title},
                        {"MessageSubtitle", m.Subtitle},
                        {"MessageText", m.Text},
                        {"ButtonLink", SettingsDictionary::ExpandBase(m.Link, request.BaseUrl)},
                        {"ButtonLinkTitle", m.LinkTitle},
                        {"StartDate", m.StartDate + "T09:00:00"},
                        {"MessageStatus", 0},
                        {"ImageUrl", SettingsDictionary::ExpandBase(m.ImageUrl, request.BaseUrl)}});
    }
    return OperationResult::Json(list.dump());
}

// Posts a message to a single account. The checks run as JSON object, account, title, so an
// unknown e-mail gets 404 even when the title is missing too. A refused request posts nothing and
// leaves logLine untouched.
OperationResult InAppMessageBoard::PostFromAdmin(int institutionId, const std::string& body,
                                                 std::string& logLine) {
    const nlohmann::json fields = nlohmann::json::parse(body, nullptr, false);
    if (!fields.is_object()) {
        return OperationResult{400, "A JSON object is expected\n", "text/plain; charset=utf-8"};
    }
    const std::string email = RequestFields::Trim(Member(fields, "Email"));
    auto account = _accounts.FindByUsername(institutionId, email);
    if (!account) {
        return OperationResult{404, "No account has that e-mail address\n", "text/plain; charset=utf-8"};
    }
    BoardMessage message;
    message.InstitutionId = institutionId;
    // Takes the spelling of the account, not of the request. It must not be left empty, as that
    // would show the message to the whole institution.
    message.Username = account->Username;
    message.Title = Member(fields, "MessageTitle").substr(0, MaxText);
    message.Subtitle = Member(fields, "MessageSubtitle").substr(0, MaxText);
    message.Text = Member(fields, "MessageText").substr(0, MaxText);
    message.Link = Member(fields, "ButtonLink").substr(0, MaxText);
    message.LinkTitle = Member(fields, "ButtonLinkTitle").substr(0, MaxText);
    message.ImageUrl = Member(fields, "ImageUrl").substr(0, MaxText);
    // The title is the one text that must be there; the others may be empty.
    if (message.Title.empty()) {
        return OperationResult{400, "MessageTitle is required\n", "text/plain; charset=utf-8"};
    }
    // Dated by the service's clock, not by the request. Among messages of that day the new one
    // comes first through its higher id.
    message.StartDate = _clock.Today();
    const int id = Post(std::move(message));
    // Names the message and the account by number, which keeps the e-mail address and the text out
    // of the log.
    logLine = "Message " + std::to_string(id) + " posted to account " + std::to_string(account->Id);
    nlohmann::ordered_json answer{{"UmbracoId", id}};
    return OperationResult::Json(answer.dump());
}

} // namespace Zorva::Service
