#pragma once

#include "service/OperationTable.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Zorva::Service {

class AccountStore;
class ServiceClock;

// Who a message is for.
enum class MessageAudience { Everyone, Members, Guests };

// One in-app message as the service keeps it.
struct BoardMessage {
    int Id = 0;
    int InstitutionId = 0;
    std::string Username; // empty: for every account of the institution
    MessageAudience Audience = MessageAudience::Everyone;
    int MinAge = 0; // 0: any age
    std::string Title, Subtitle, Text, Link, LinkTitle;
    std::string ImageUrl;  // may hold {Base}
    std::string StartDate; // YYYY-MM-DD
};

// The in-app messages of every institution: a few for everyone from the start, and those posted to
// one account on this machine (POST /admin/messages). Kept while the service runs.
class InAppMessageBoard {
public:
    InAppMessageBoard(const AccountStore& accounts, const ServiceClock& clock);

    // Adds a message; its id is the next free one.
    int Post(BoardMessage message);
    // {"Email", "UserParameters": {"IsMember", "Age", "MembershipLevel", "AppVersion", …}}: the messages
    // of the caller's account that the user parameters select, newest first.
    OperationResult operator()(const OperationRequest& request) const;
    // POST /admin/messages: {"Email", "MessageTitle", "MessageSubtitle", "MessageText", "ButtonLink",
    // "ButtonLinkTitle", "ImageUrl"} posts to that account of the institution, dated today; answers
    // {"UmbracoId": N}, or 400/404 with a reason.
    OperationResult PostFromAdmin(int institutionId, const std::string& body, std::string& logLine);

    // The demo messages every institution starts with.
    void SeedInstitution(int institutionId);

private:
    const AccountStore& _accounts;
    const ServiceClock& _clock;
    mutable std::mutex _lock;
    std::vector<BoardMessage> _messages;
    int _nextId = 1101;
};

} // namespace Zorva::Service
