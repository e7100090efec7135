/*
 * Fills the calls tab with an introduction and five menu rows. The two templates pair each row
 * with the script that acts on its taps and give that script a fallback destination, while the
 * help row gets a script that needs none. The scripts look for the button on their own object, so
 * the row must be made first.
 */
#include "membership/CallsTab.h"

#include "membership/CallGuestServicesMemberScript.h"
#include "membership/CallGuestServicesScript.h"
#include "membership/EmailGuestServicesMemberScript.h"
#include "membership/EmailGuestServicesScript.h"
#include "membership/INeedHelpButtonScript.h"
#include "membership/TabPieces.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/Theme.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

// Where the buttons go when the downloaded settings name no destination: the front desk.
constexpr const char* FallbackPhoneNumber = "+1 (555) 010-4000";
constexpr const char* FallbackEmail = "info@museum.example";

template <typename Script>
void AddPhone(GameObject& column, const char* name, const char* term) {
    // The caption's term is derived from the title's: "MainView ContactUs Call" gives "MainView
    // ContactUs CallCaption", so a new row needs both terms.
    auto& button = Widgets::MakeMenuRow(column, name, Icons::Call, term, std::string(term) + "Caption");
    // Has to be set before the script starts, because Start reads the fallback once and keeps the
    // result.
    button.Owner().AddComponent<Script>()._myDefaultPhoneNumber = FallbackPhoneNumber;
}

// Script must provide _myDefaultEmail, just as AddPhone's needs _myDefaultPhoneNumber.
template <typename Script>
void AddEmail(GameObject& column, const char* name, const char* term) {
    auto& button = Widgets::MakeMenuRow(column, name, Icons::Mail, term, std::string(term) + "Caption");
    button.Owner().AddComponent<Script>()._myDefaultEmail = FallbackEmail;
}

} // namespace

void BuildCallsTab(GameObject& place) {
    auto& column = place.CreateChild("Calls");
    TabPieces::FillPlace(column);
    Widgets::MakeTermText(column, "CallsIntro", "MainView ContactUs Intro", Theme::Body);
    AddPhone<CallGuestServicesScript>(column, "CallGuestServicesButton", "MainView ContactUs Call");
    AddPhone<CallGuestServicesMemberScript>(column, "CallGuestServicesMemberButton",
                                            "MainView ContactUs CallMembers");
    AddEmail<EmailGuestServicesScript>(column, "EmailGuestServicesButton", "MainView ContactUs Email");
    AddEmail<EmailGuestServicesMemberScript>(column, "EmailGuestServicesMemberButton",
                                             "MainView ContactUs EmailMembers");
    auto& help = Widgets::MakeMenuRow(column, "INeedHelpButton", Icons::Help, "MainView ContactUs Help",
                                      "MainView ContactUs HelpCaption");
    help.Owner().AddComponent<INeedHelpButtonScript>();
}

} // namespace Zorva
