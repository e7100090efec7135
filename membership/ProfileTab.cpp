/*
 * Builds the profile tab and attaches to each part the script that runs it, storing the texts and
 * controls that a script works with in its fields. Labels made with an empty text are left for
 * those scripts to fill. BuildProfileTab puts the tab's controller on the place first and builds
 * the confirmation last, outside the column, handing its view to the script of the unregister
 * button.
 */
#include "membership/ProfileTab.h"

#include "membership/AccountContactInfoScript.h"
#include "membership/AppVersionTextScript.h"
#include "membership/AudioSettingsScript.h"
#include "membership/BirthdayRewardButtonScript.h"
#include "membership/ProfileAccountPhonesHolderScript.h"
#include "membership/ProfilePhonePreFabScript.h"
#include "membership/ProfileTabViewScript.h"
#include "membership/TabPieces.h"
#include "membership/UnregisterAccountButtonScript.h"
#include "membership/UnregisterDeviceConfirmationViewScript.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Controls.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

// The template that SetPhoneInfo calls once per phone: it makes an empty row, which SetPhone then
// fills and the holder renames.
ProfilePhonePreFabScript& MakePhoneRow(GameObject& holder) {
    auto& row = holder.CreateChild("Phone");
    Ui::MakeRow(row, 16);
    Ui::LayoutOf(row).SetMinHeight(56);
    auto& script = row.AddComponent<ProfilePhonePreFabScript>();
    script._myPhoneNumber = &Widgets::MakeLabel(row, "Number", "", Theme::Body.WithWrap(false));
    // The number takes what the preferred widths of 200 and 140 leave, so the type and the text
    // message mark line up between rows.
    Ui::LayoutOf(script._myPhoneNumber->Owner()).SetFlexibleWidth(1);
    script._myPhoneType = &Widgets::MakeLabel(row, "Type", "", Theme::Caption);
    Ui::LayoutOf(script._myPhoneType->Owner()).SetPreferredWidth(200);
    script._acceptsTexts = &Widgets::MakeLabel(row, "AcceptsTexts", "", Theme::Caption);
    Ui::LayoutOf(script._acceptsTexts->Owner()).SetPreferredWidth(140);
    return script;
}

void BuildAccountCard(GameObject& column) {
    auto& card = Widgets::MakeCard(column, "AccountCard", {.Inside = {48, 48, 36, 32}, .Spacing = 6});
    auto& info = card.AddComponent<AccountContactInfoScript>();
    info._accountName = &Widgets::MakeLabel(card, "AccountName", "", Theme::ScreenTitle.WithWrap(true));
    info._accountEmail = &Widgets::MakeLabel(card, "AccountEmail", "", Theme::Hint.WithSize(38));
    // One style for the four membership lines, none of which may wrap.
    const TextStyle line = Theme::Body.WithWrap(false).WithAlign(Alignment::MiddleLeft);
    // Makes one line and gives back its address for a field of the script. It captures the locals
    // by reference, so it must not be kept beyond this function.
    const auto makeLine = [&](const char* name) {
        Text& text = Widgets::MakeLabel(card, name, "", line);
        Ui::LayoutOf(text.Owner()).SetMinHeight(56);
        return &text;
    };
    info._membershipType = makeLine("AccountMembershipType");
    info._membershipNumber = makeLine("AccountMembershipNumber");
    info._membershipExpiration = makeLine("AccountMembershipExpiration");
    info._membershipStatus = makeLine("AccountMembershipStatus");
    // The phones get an object of their own, since SetPhoneInfo destroys the children of its owner
    // before it adds rows; on the card it would remove the account's texts as well.
    auto& phones = card.CreateChild("AccountPhones");
    Ui::MakeColumn(phones, 0);
    phones.AddComponent<ProfileAccountPhonesHolderScript>()._myRowTemplate = MakePhoneRow;
}

void BuildSettingsCard(GameObject& column) {
    auto& card = Widgets::MakeCard(column, "SettingsCard", {.Inside = {48, 48, 28, 28}, .Spacing = 12});
    auto& sound = card.CreateChild("SoundSetting");
    Ui::MakeRow(sound, 16);
    Ui::LayoutOf(sound).SetPreferredHeight(120);
    auto& label = Widgets::MakeTermText(sound, "SoundLabel", "MainView Profile Sound", Theme::SectionTitle);
    // The label takes the free width, which moves the switch to the end of the row.
    Ui::LayoutOf(label.Owner()).SetFlexibleWidth(1);
    auto& toggle =
        Widgets::MakeSwitch(sound, "SoundSwitch", "MainView Profile SoundOff", "MainView Profile SoundOn");
    // The switch's row holds its two labels around the track.
    Ui::LayoutOf(*toggle.Owner().Parent()).SetPreferredWidth(420);
    // The script sits on the row and not on the switch, so it has to be handed the switch.
    sound.AddComponent<AudioSettingsScript>()._mainAudioToggle = &toggle;
    auto& version = Widgets::MakeLabel(card, "AppVersionText", "", Theme::Caption);
    Ui::LayoutOf(version.Owner()).SetMinHeight(52);
    version.Owner().AddComponent<AppVersionTextScript>()._myTabEnum = TabsEnum::Profile;
}

// The question over the whole tab (its title too), closed until the unregister button opens it.
UnregisterDeviceConfirmationViewScript& BuildConfirmation(GameObject& place) {
    // At an opacity of 0.55 the tab stays visible, darkened, behind the question.
    auto& scrim = Widgets::MakeScrim(place, "UnregisterConfirmation", Theme::Night.WithAlpha(0.55f));
    // The view sits on the scrim, the parent of all that follows, so the question can be shown or
    // hidden as a whole.
    auto& view = scrim.AddComponent<UnregisterDeviceConfirmationViewScript>();
    auto& holder = Ui::MakeFill(scrim, "UnregisterConfirmationHolder");
    // The holder fills the scrim only to centre the card in it; the card is made as its child.
    Ui::MakeColumn(holder, 0, {60, 60, 0, 0}, Alignment::MiddleCenter);
    auto& card =
        Widgets::MakeCard(holder, "UnregisterConfirmationCard", {.Inside = {56, 56, 48, 48}, .Spacing = 24});
    Widgets::MakeTermText(card, "UnregisterConfirmationTitle",
                          "MainView Profile UnregisterConfirmation Title", Theme::SectionTitle);
    Widgets::MakeTermText(card, "UnregisterConfirmationBody", "MainView Profile UnregisterConfirmation Body",
                          Theme::Body);
    // No click is wired here: the view is handed both buttons.
    view._myUnregisterAppButton = &Widgets::MakePrimaryButton(
        card, "UnregisterAppButton", "MainView Profile UnregisterConfirmation Confirm",
        {.Face = Theme::Accent});
    view._myCancelUnregisterAppButton = &Widgets::MakeSecondaryButton(
        card, "CancelUnregisterAppButton", "MainView Profile UnregisterConfirmation Cancel");
    return view;
}

} // namespace

void BuildProfileTab(GameObject& place) {
    // The controller goes on the place and not on the column; it claims the shared instance in
    // Awake.
    place.AddComponent<ProfileTabViewScript>();
    auto& column = place.CreateChild("Profile");
    TabPieces::FillPlace(column);
    BuildAccountCard(column);
    BuildSettingsCard(column);
    auto& birthday = Widgets::MakeMenuRow(column, "BirthdayRewardButton", Icons::Cake,
                                          "MainView Profile Birthday", "MainView Profile BirthdayCaption");
    birthday.Owner().AddComponent<BirthdayRewardButtonScript>();
    // A face with alpha 0 leaves only the accent-coloured label to be seen.
    auto& unregister =
        Widgets::MakeSecondaryButton(column, "UnregisterButton", "MainView Profile Unregister",
                                     {.Face = Color::White().WithAlpha(0),
                                      .Label = Theme::ButtonLabel.WithInk(Theme::Accent).WithSize(40),
                                      .Height = 108});
    // The question hangs on the place's parent, so that it can cover the title too; a place
    // without a parent holds it itself. Both branches are references, so no object is copied. The
    // right side of the assignment is evaluated first, so the view exists before the button gets
    // its script.
    unregister.Owner().AddComponent<UnregisterAccountButtonScript>()._myUnregisterDeviceConfirmationObj =
        &BuildConfirmation(place.Parent() ? *place.Parent() : place);
}

} // namespace Zorva
