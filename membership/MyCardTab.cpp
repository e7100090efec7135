/*
 * Builds the My Card tab as a tree of objects and connects the pieces to the scripts that run
 * them. Each card gets its script first, and its texts, picture or buttons are stored in the
 * script's fields as they are made. Labels made with an empty text are filled later by the
 * scripts, so the code here settles layout, style and wiring but no member data.
 * BuildMembershipCards is the part shared with the home menu; BuildMyCardTab adds the links under
 * it.
 */
#include "membership/MyCardTab.h"

#include "membership/BecomeAMemberButtonScript.h"
#include "membership/GuestInfoContainerScript.h"
#include "membership/MemberInfoContainerScript.h"
#include "membership/MembershipInfoScript.h"
#include "membership/MembershipNamedMembersHolderScript.h"
#include "membership/MyMembershipNavigationScript.h"
#include "membership/NamedMemberPrefabScript.h"
#include "membership/RenewUpgradeButtonScript.h"
#include "membership/TabPieces.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

// The height left for the barcode picture itself; the white band adds 20 above and below, 250 + 40
// = 290 in all.
constexpr float BarcodeHeight = 250;

// The member card: a dark card with the member's name, level, expiration and number over the white
// band of the barcode that the door scanner reads.
void BuildMemberCard(GameObject& column) {
    auto& card = Widgets::MakeCard(column, "MemberCard",
                                   {.Face = Theme::Night, .Inside = {48, 48, 40, 40}, .Spacing = 10});
    auto& member = card.AddComponent<MemberInfoContainerScript>();
    Widgets::MakeTermText(card, "MemberCardHeading", "MainView MemberCard Heading",
                          Theme::Caption.WithInk(Theme::Accent).WithWeight(FontWeight::SemiBold));
    member._memberNameText = &Widgets::MakeLabel(card, "MemberName", "",
                                                 Theme::ScreenTitle.WithInk(Color::White()).WithWrap(true));
    member._membershipTypeText =
        &Widgets::MakeLabel(card, "MemberType", "", Theme::SectionTitle.WithInk(Color::White()).WithSize(44));
    // Number and expiration share one row: equal flexible widths split the free space between
    // them, and the right alignment takes the expiration to the far edge.
    auto& facts = card.CreateChild("MemberFacts");
    Ui::MakeRow(facts, 24);
    Ui::LayoutOf(facts).SetMinHeight(56);
    const TextStyle fact = Theme::Caption.WithInk(Theme::SoftFace);
    member._memberNumberText = &Widgets::MakeLabel(facts, "MemberNumber", "", fact);
    Ui::LayoutOf(member._memberNumberText->Owner()).SetFlexibleWidth(1);
    member._membershipExpirationText =
        &Widgets::MakeLabel(facts, "MemberExpiration", "", fact.WithAlign(Alignment::MiddleRight));
    Ui::LayoutOf(member._membershipExpirationText->Owner()).SetFlexibleWidth(1);
    // The band is larger than the picture so that white stays around the bars, which a scanner
    // needs to find where the code begins and ends.
    auto& band = card.CreateChild("MemberBarcodeBand");
    Ui::LayoutOf(band).SetPreferredHeight(BarcodeHeight + 40);
    Ui::MakeImage(band, Color::White(), 24);
    auto& barcode = Ui::MakeImage(Ui::MakeFill(band, "MemberBarcode", 20), Color::White());
    // The picture keeps its own proportions whatever the width of the card.
    barcode.SetPreserveAspect(true);
    barcode.SetRaycastTarget(false);
    member._memberNumberBarcodeHolder = &barcode;
    Widgets::MakeTermText(card, "MemberScanHint", "MainView MemberCard ScanHint",
                          Theme::Hint.WithInk(Theme::SoftFace).WithAlign(Alignment::UpperCenter));
}

// The guest card: the visitor's name and the way to become a member.
void BuildGuestCard(GameObject& column) {
    auto& card = Widgets::MakeCard(column, "GuestCard", {.Inside = {48, 48, 40, 40}, .Spacing = 14});
    auto& guest = card.AddComponent<GuestInfoContainerScript>();
    Widgets::MakeTermText(card, "GuestCardHeading", "MainView GuestCard Heading",
                          Theme::Caption.WithInk(Theme::Accent).WithWeight(FontWeight::SemiBold));
    guest._myName = &Widgets::MakeLabel(card, "GuestName", "", Theme::ScreenTitle.WithWrap(true));
    Widgets::MakeTermText(card, "GuestInvitation", "MainView GuestCard Invitation", Theme::Body);
    guest._myJoinNowButton = &Widgets::MakePrimaryButton(card, "JoinNowButton", "MainView GuestCard JoinNow",
                                                         {.Face = Theme::Accent});
}

// Serves as the row template of the named members' holder. AddRow calls it, fills the two empty
// texts through SetMember and then renames the row, so 'Member' becomes 'Member0', 'Member1' and
// so on.
NamedMemberPrefabScript& MakeNamedMemberRow(GameObject& holder) {
    auto& row = holder.CreateChild("Member");
    Ui::MakeRow(row, 16);
    Ui::LayoutOf(row).SetMinHeight(60);
    auto& script = row.AddComponent<NamedMemberPrefabScript>();
    script._myName = &Widgets::MakeLabel(row, "Name", "", Theme::Body.WithWrap(false));
    // The name takes the width that the preferred 280 of the member type leaves, so the types line
    // up from row to row.
    Ui::LayoutOf(script._myName->Owner()).SetFlexibleWidth(1);
    script._myMemberType =
        &Widgets::MakeLabel(row, "MemberType", "", Theme::Caption.WithAlign(Alignment::MiddleRight));
    Ui::LayoutOf(script._myMemberType->Owner()).SetPreferredWidth(280);
    return script;
}

// Hands the three facts and the list under them to MembershipInfoScript. The script sits on the
// card, so when it hides its owner the title, the facts and the list go together.
void BuildMembershipPanel(GameObject& column) {
    auto& card = Widgets::MakeCard(column, "MembershipPanel", {.Inside = {48, 48, 36, 32}, .Spacing = 8});
    auto& panel = card.AddComponent<MembershipInfoScript>();
    Widgets::MakeSectionTitle(card, "MembershipTitle", "MainView Membership Title");
    panel._myMemberNumber = &TabPieces::MakeFactRow(card, "MembershipNumber", "MainView Membership Number");
    panel._myMembershipType = &TabPieces::MakeFactRow(card, "MembershipLevel", "MainView Membership Level");
    panel._myExpirationDate =
        &TabPieces::MakeFactRow(card, "MembershipExpiration", "MainView Membership Expires");
    // The rows need an object of their own: RemoveAllRows destroys the children of the holder's
    // owner, which on the card itself would take the title and the facts too.
    auto& holder = card.CreateChild("NamedMembers");
    Ui::MakeColumn(holder, 0);
    auto& members = holder.AddComponent<MembershipNamedMembersHolderScript>();
    members._myRowTemplate = MakeNamedMemberRow;
    panel._myMembersOnMembershipHolder = &members;
}

// Benefits and renewal share a row in equal parts; the button to become a member goes straight
// into the column. Each script is put on the button's own object, because
// MyMembershipNavigationScript, for one, looks for the Button there in Start.
void BuildLinks(GameObject& column) {
    auto& links = column.CreateChild("MembershipLinks");
    Ui::MakeRow(links, 24);
    Ui::LayoutOf(links).SetPreferredHeight(Theme::ControlHeight);
    auto& benefits = Widgets::MakeSecondaryButton(links, "BenefitsButton", "MainView Membership Benefits");
    benefits.Owner().AddComponent<MyMembershipNavigationScript>();
    Ui::LayoutOf(benefits.Owner()).SetFlexibleWidth(1);
    auto& renew = Widgets::MakePrimaryButton(links, "RenewUpgradeButton", "MainView Membership RenewUpgrade");
    renew.Owner().AddComponent<RenewUpgradeButtonScript>();
    Ui::LayoutOf(renew.Owner()).SetFlexibleWidth(1);
    auto& join =
        Widgets::MakeSecondaryButton(column, "BecomeAMemberButton", "MainView Membership BecomeAMember");
    join.Owner().AddComponent<BecomeAMemberButtonScript>();
}

} // namespace

// Makes both the member card and the guest card every time; which of them shows is left to their
// scripts.
void BuildMembershipCards(GameObject& column) {
    BuildMemberCard(column);
    BuildGuestCard(column);
    BuildMembershipPanel(column);
}

void BuildMyCardTab(GameObject& place) {
    auto& column = place.CreateChild("MyCard");
    TabPieces::FillPlace(column);
    BuildMembershipCards(column);
    BuildLinks(column);
}

} // namespace Zorva
