#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Zorva::Service {

// The institution's web pages that the app opens in the browser, served under /site/.
class SitePages {
public:
    static constexpr const char* BecomeAMember = "become-a-member";
    static constexpr const char* MembershipBenefits = "membership-benefits";
    static constexpr const char* OnlineStore = "online-store";
    static constexpr const char* LoginHelp = "login-help";
    static constexpr const char* TicketReceipt = "ticket-receipt";
    static constexpr const char* PlanYourDay = "plan-your-day";
    static constexpr const char* RestaurantMenu = "restaurant-menu";
    static constexpr const char* PublicationViewer = "pelnor-viewer";

    // One line of the receipt of shared tickets.
    struct ReceiptLine {
        int TicketId = 0;
        std::string Title;
        std::string When; // the reserved start or the expiry, "YYYY-MM-DD HH:MM"; may be empty
        std::string SentOn;
    };
    // The sent tickets among these ids.
    using ReceiptLookup = std::function<std::vector<ReceiptLine>(const std::vector<int>& ids)>;

    explicit SitePages(std::string museumName, ReceiptLookup receipts = {});

    // The HTML of page `name`, or nothing. `query` holds the page's query parameters; a page shows
    // only the harmless ones it knows (never tokens).
    std::optional<std::string> Render(const std::string& name,
                                      const std::map<std::string, std::string>& query) const;

    static std::string EscapeHtml(const std::string& text);
    // A whole page of the museum's site around a title and a body (both HTML already).
    static std::string Page(const std::string& museumName, const std::string& title, const std::string& body);

private:
    std::string ReceiptBody(const std::string& ticketIds) const;

    std::string _museumName;
    ReceiptLookup _receipts;
};

} // namespace Zorva::Service
