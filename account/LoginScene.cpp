/*
 * Builds the sign-in scene in code: a canvas whose column holds the header, the step cards and the
 * button for a code already received, with a version line and a busy panel besides. The panel
 * builders create widgets, hand references to them to a section script and register their panel
 * with the Login on the canvas, so Login is added before they run. From then on the scripts drive
 * the scene, with Login switching the panels. The building itself runs when the scene manager
 * calls the registered function.
 */
#include "account/LoginScene.h"

#include "account/AlreadyHaveValidationCodeButtonScript.h"
#include "account/LoadingIndicatorScript.h"
#include "account/Login.h"
#include "account/SetValidationOptionButtonScript.h"
#include "account/SignInSectionController.h"
#include "account/ValidationDestinationsObjectScript.h"
#include "account/ValidationOptionsSelectionsObjectScript.h"
#include "account/ValidationSectionControllerScript.h"
#include "core/ColorTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Fields.h"
#include "platform/ui/widgets/Messages.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

#include <string>

namespace Zorva {

namespace {

using Widgets::MessageStyle;

// Material icons for the two kinds of destination.
constexpr char32_t IconMail = 0xE158;
constexpr char32_t IconSms = 0xE625;

// The steps' cards: 980 wide, one under the other below the header, the code entry filling what is
// left down to the version line.
constexpr Padding ScreenPadding{.Top = 0, .Bottom = 96};
constexpr float ScreenSpacing = 24;
// Takes the defaults of CardStyle, so changing those changes the e-mail and destinations cards
// too.
constexpr Widgets::CardStyle StepCard{};
// With 48 at the left and right, a card 980 wide leaves 980 - 2 * 48 = 884 for its contents.
constexpr Widgets::CardStyle CodeCard{.Inside = {48, 48, 36, 24}, .Spacing = 10};
// The code entry is a little tighter than the e-mail step, so that it fits under the destinations.
constexpr float CodeControlHeight = 124;

// Sets the text style alone; the other parts of MessageStyle keep their defaults.
MessageStyle FailureMessage(float size) {
    return {.Text = Theme::Hint.WithSize(size).WithInk(ColorOf(ColorTypes::Failure))};
}

// The canvas column does not stretch its children, so the header asks for its own width. The brand
// is a fixed label, while the title and subtitle are given as terms.
void BuildHeader(GameObject& canvas) {
    auto& header = canvas.CreateChild("Header");
    Ui::LayoutOf(header).SetPreferredSize({1080, 360});
    Ui::MakeImage(header, Theme::Night);
    Ui::MakeColumn(header, 8, {.Left = 76, .Right = 76, .Top = 64});
    const TextStyle onNight = Theme::Hint.WithInk(Color::White());
    Widgets::MakeLabel(
        header, "Brand", "Zorva",
        onNight.WithSize(42).WithWeight(FontWeight::SemiBold).WithInk(Color::White().WithAlpha(0.7f)));
    Widgets::MakeTermText(header, "Title", "LoginView Title",
                          Theme::ScreenTitle.WithSize(84).WithInk(Color::White()));
    Widgets::MakeTermText(header, "Subtitle", "LoginView Subtitle",
                          onNight.WithSize(38).WithInk(Color::White().WithAlpha(0.85f)));
}

// The height is a number chosen by the caller, not a sum of the contents, so a row added to a card
// needs a larger height here as well.
GameObject& MakeStepCard(GameObject& canvas, std::string name, float height) {
    auto& card = Widgets::MakeCard(canvas, std::move(name), StepCard);
    Ui::LayoutOf(card).SetPreferredSize({Theme::CardWidth, height});
    return card;
}

// The hint under a card's title, with room for two lines however long it is in a language.
Text& MakeHint(GameObject& card, const char* term, float twoLines) {
    auto& hint = Widgets::MakeTermText(card, "Hint", term, Theme::Hint);
    // A minimum keeps the two lines reserved even when the hint needs one, so the widgets below
    // stay where they are from language to language.
    Ui::LayoutOf(hint.Owner()).SetMinHeight(twoLines);
    return hint;
}

// The widgets come first and the section script after them, because the script only receives
// references. They must be set before its Start runs, which subscribes to the field and button and
// fills in the remembered e-mail.
SignInSectionController& BuildEmailPanel(GameObject& canvas, Login& login) {
    auto& panel = MakeStepCard(canvas, "LoginPanel", 860);
    Widgets::MakeSectionTitle(panel, "Heading", "LoginView EmailHeading");
    MakeHint(panel, "LoginView EmailHint", 96);
    auto& field = Widgets::MakeTextField(panel, "EmailSlot", "EmailField", "LoginView EmailPlaceholder",
                                         InputContentType::EmailAddress);
    field.CharacterLimit = 254;
    auto& validation = Widgets::MakeMessageBox(panel, "ValidationMessage", FailureMessage(32), 84);
    auto& submit = Widgets::MakePrimaryButton(panel, "SubmitEmailButton", "LoginView SubmitEmail");
    // The alert is a bare text without a box, so it takes just the text part of the failure style.
    auto& alert = Widgets::MakeAlertText(panel, "AlertMessage", FailureMessage(30).Text, 200);

    auto& section = panel.AddComponent<SignInSectionController>();
    section._LoginScript = &login;
    section._emailInputField = &field;
    section._submitButton = &submit;
    section._emailInputValidationMessageContainer = &validation;
    section._alertMessageContainer = &alert;
    // Login switches the card as a whole, so the field, the button and both messages come and go
    // together.
    login.LoginPanel = &panel;
    return section;
}

// One destination button: an icon at its left, then "Send to …" or "Text to …".
SetValidationOptionButtonScript& MakeDestinationButton(GameObject& parent) {
    constexpr float IconSize = 72, IconInset = 36;
    // The height of 124 matches the RowHeight given to the list in BuildDestinationsPanel; change
    // the two together.
    auto& object = Ui::MakeObject(parent, "DestinationButton", {0.5f, 1}, {0, 0}, {884, 124});
    auto& button = Ui::MakeButton(object, "", Theme::SoftFace, Theme::Night, 40);
    if (auto* face = object.GetComponent<Image>())
        face->SetCornerRadius(30);
    // Found by name, so this depends on MakeButton calling its text child "Label". Without that
    // child the title object stays null and SetValidationOption leaves the title out.
    GameObject* label = object.Find("Label");
    auto& script = object.AddComponent<SetValidationOptionButtonScript>();
    script._myButton = &button;
    script._buttonTitleObj = label;
    if (label) {
        // The icon covers 36 to 36 + 72 = 108 from the left edge. A gap of 7 starts the title at
        // 115, which leaves 884 - 115 - 35 = 734 for it.
        Ui::SetInsets(*label, {.Left = IconInset + IconSize + 7, .Right = 35, .Top = 8, .Bottom = 8});
        if (auto* text = label->GetComponent<Text>()) {
            // The title starts right beside the icon and stays on one line, however long the
            // address is.
            text->SetAlignment(TextAlignment::MiddleLeft);
            text->SetWrap(false);
        }
    }
    // The mail glyph is just a start value. SetValidationOption picks one of the two strings below
    // once the kind of destination is known.
    auto& icon = Ui::MakeIcon(object, "Icon", {0, 0.5f}, {IconInset, 0}, IconSize, IconMail, Theme::Night);
    icon.SetFontSize(56);
    script._buttonIcon = &icon;
    script._emailIcon = Icons::Utf8(IconMail);
    script._phoneIcon = Icons::Utf8(IconSms);
    return script;
}

// Nests two scripts: the list on the inner object makes the buttons, and the panel's own script
// holds the list, the change button and the message. Login finds the latter by looking for it on
// SMSPanel, so it has to sit on the panel itself.
void BuildDestinationsPanel(GameObject& canvas, Login& login) {
    auto& panel = MakeStepCard(canvas, "DestinationsPanel", 940);
    Widgets::MakeSectionTitle(panel, "Heading", "LoginView DestinationsHeading");
    MakeHint(panel, "LoginView DestinationsHint", 56);
    // The buttons place themselves, as many as the account has destinations.
    auto& buttons = panel.CreateChild("DestinationButtons");
    // Room for three rows: 3 * 124 + 2 * 20 = 412 fits in 432, while a fourth would bring it to
    // 556.
    Ui::LayoutOf(buttons).SetPreferredHeight(432);
    auto& selections = buttons.AddComponent<ValidationOptionsSelectionsObjectScript>();
    selections.RowHeight = 124;
    selections.RowGap = 20;
    // Makes a new button under the given parent on each call. It captures nothing, so it stays
    // valid after this builder returns, and the written return type keeps the lambda from
    // returning a copy of the component.
    selections._validationOptionDestinationButtonPreFab =
        [](GameObject& parent) -> SetValidationOptionButtonScript& { return MakeDestinationButton(parent); };
    // Unlike the failure boxes, this one has a coloured face with white text, as it also reports
    // that a code was sent.
    auto& message = Widgets::MakeMessageBox(panel, "SendDestinationMessage",
                                            {.Text = Theme::Hint.WithSize(32)
                                                         .WithWeight(FontWeight::Medium)
                                                         .WithInk(Color::White())
                                                         .WithAlign(Alignment::MiddleLeft),
                                             .Face = ColorOf(ColorTypes::Success),
                                             .Inset = 22},
                                            132);
    auto& change = Widgets::MakeSecondaryButton(panel, "ChangeAccountButton", "LoginView ChangeAccount");

    auto& destinations = panel.AddComponent<ValidationDestinationsObjectScript>();
    destinations._LoginScript = &login;
    destinations._validationOptionsSelectionsObject = &selections;
    destinations._myChangeAccountButton = &change;
    destinations._mySendDestinationMessageContainer = &message;
    login.SMSPanel = &panel;
}

void BuildCodePanel(GameObject& canvas, Login& login) {
    auto& panel = Widgets::MakeCard(canvas, "CodePanel", CodeCard);
    // Down to the version line, whatever is above it.
    auto& size = Ui::LayoutOf(panel);
    // The preferred height of 0 claims nothing, and the flexible share then takes what the column
    // has left. The card's height therefore follows from which cards are showing above it.
    size.SetPreferredSize({Theme::CardWidth, 0});
    size.SetFlexibleHeight(1);
    Widgets::MakeSectionTitle(panel, "Heading", "LoginView CodeHeading");
    auto& field = Widgets::MakeTextField(panel, "CodeSlot", "CodeField", "LoginView CodePlaceholder",
                                         InputContentType::Standard, CodeControlHeight);
    field.CharacterLimit = 12;
    // Room for two lines of an answer's text.
    auto& message = Widgets::MakeMessageBox(panel, "CodeMessage", FailureMessage(30), 84);
    // A copy, so the lower height applies to this button and the shared Primary style stays as it
    // is.
    Widgets::ButtonStyle submitStyle = Widgets::Primary;
    submitStyle.Height = CodeControlHeight;
    auto& submit = Widgets::MakePrimaryButton(panel, "SubmitCodeButton", "LoginView SubmitCode", submitStyle);

    // The script gets the field, button and message made above; as in the e-mail card, these
    // references have to be in place before it starts.
    auto& section = panel.AddComponent<ValidationSectionControllerScript>();
    section._validationInputField = &field;
    section._validationCodeSubmitButton = &submit;
    section._myValidationCodeSubmissionMessageContainer = &message;
    login.CodeValidationPanel = &panel;
}

void BuildLoadingPanel(GameObject& canvas, Login& login) {
    // Catches every tap while a step runs.
    auto& panel = Widgets::MakeScrim(canvas, "LoadingPanel", Theme::Night.WithAlpha(0.55f));
    auto& card = Widgets::MakeCard(
        panel, "Card",
        {.Inside = {.Top = 78}, .Spacing = 58, .Align = Alignment::UpperCenter, .Stretch = false});
    card.Transform().SetAnchor({0.5f, 0.5f}, {0, 0}, {600, 300});
    auto& dots = Ui::MakeObject(card, "Dots", {0.5f, 0.5f}, {0, 0}, {200, 44});
    // Without stretching, the dots keep their 40 by 40. Three of them with two gaps take 3 * 40 +
    // 2 * 24 = 168 of the 200 available.
    Ui::MakeRow(dots, 24, {}, Alignment::MiddleCenter).SetStretchChildren(false);
    auto& indicator = dots.AddComponent<LoadingIndicatorScript>();
    for (int i = 0; i < 3; ++i) {
        auto& dot = Ui::MakeObject(dots, "Dot" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {40, 40});
        // The order matters: the indicator uses a dot's index to decide when it peaks, so adding
        // them from left to right makes the wave run that way.
        indicator.Dots.push_back(&Ui::MakeImage(dot, Theme::Night, 20));
    }
    Widgets::MakeTermText(card, "Text", "LoginView Loading",
                          Theme::Body.WithWeight(FontWeight::Medium).WithAlign(Alignment::MiddleCenter));
    login.LoadingPanel = &panel;
}

void Build(Scene& scene) {
    auto& canvas = Ui::MakeCanvas(scene, "LoginCanvas", 10).Owner();
    // Children keep their preferred width instead of filling the canvas, which is why the cards
    // and the button below set one themselves.
    Ui::MakeColumn(canvas, ScreenSpacing, ScreenPadding, Alignment::UpperCenter).SetStretchChildren(false);
    Widgets::MakeBackground(canvas, Theme::Paper);
    // Has to exist before the panel builders, which write their panels into it and pass it to
    // their scripts.
    auto& login = canvas.AddComponent<Login>();

    // The header, then one step at a time: the e-mail or the destinations, the way to a code
    // already received, and the code entry in its place.
    BuildHeader(canvas);
    BuildEmailPanel(canvas, login);
    BuildDestinationsPanel(canvas, login);
    // Also a copy, so the label size of 42 does not reach the change account button, which uses
    // the shared Secondary style.
    Widgets::ButtonStyle alreadyStyle = Widgets::Secondary;
    alreadyStyle.Label.Size = 42;
    auto& already = Widgets::MakeSecondaryButton(canvas, "AlreadyHaveCodeButton", "LoginView AlreadyHaveCode",
                                                 alreadyStyle);
    Ui::LayoutOf(already.Owner()).SetPreferredWidth(Theme::CardWidth);
    // Goes on the button's own object because the script looks for its Button there when it
    // starts.
    already.Owner().AddComponent<AlreadyHaveValidationCodeButtonScript>();
    login.ShowValidationCodePanelButton = &already;
    BuildCodePanel(canvas, login);

    auto& version = Widgets::MakeLabel(canvas, "VersionInfo", "",
                                       Theme::Caption.WithSize(28).WithAlign(Alignment::MiddleCenter));
    version.Owner().Transform().SetAnchor({0.5f, 0}, {0, 28}, {884, 44});
    // The line is placed by its anchor instead of the column. Starting 28 above the bottom and 44
    // high, it ends at 72, within the 96 of bottom padding that the column keeps free.
    Ui::KeepOutOfLayout(version.Owner());
    login._versionInfo = &version;

    // Made last, so that it lies over the panels built before it.
    BuildLoadingPanel(canvas, login);
}

} // namespace

// The function captures nothing, so it can be kept and run long after this call. Whoever loads the
// scene has to use the same LoginSceneName.
void RegisterLoginScene(SceneManager& scenes) {
    scenes.Register(LoginSceneName, [](Scene& scene) { Build(scene); });
}

} // namespace Zorva
