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
#include "platform/i18n/TermText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"

#include <string>

namespace Zorva {

namespace {

constexpr float PanelWidth = 980;
constexpr float ContentWidth = 884;
constexpr float PanelTop = 392;

// Material icons for the two kinds of destination.
constexpr char32_t IconMail = 0xE158;
constexpr char32_t IconSms = 0xE625;

// Lays elements out from the top of a panel down.
class Column {
public:
    explicit Column(GameObject& panel, float top = 44) : _panel(panel), _y(top) {}

    GameObject& Next(std::string name, float height, float gapAfter = 20, float width = ContentWidth) {
        auto& object = Ui::MakeObject(_panel, std::move(name), {0.5f, 1}, {0, -_y}, {width, height});
        _y += height + gapAfter;
        return object;
    }

private:
    GameObject& _panel;
    float _y;
};

Text& TermText(GameObject& object, const char* term, float size, Color color,
               TextAlignment alignment = TextAlignment::UpperLeft, FontWeight weight = FontWeight::Regular) {
    auto& text = Ui::MakeText(object, "", size, color, alignment, weight);
    Ui::LocalizeText(text, term);
    return text;
}

GameObject& MakeCard(GameObject& parent, std::string name, float top, float height) {
    auto& card = Ui::MakeObject(parent, std::move(name), {0.5f, 1}, {0, -top}, {PanelWidth, height});
    Ui::MakeImage(card, Color::White(), 40);
    return card;
}

Button& MakeTermButton(GameObject& object, const char* term, Color face, Color label, float fontSize = 46) {
    auto& button = Ui::MakeButton(object, "", face, label, fontSize);
    if (auto* image = object.GetComponent<Image>())
        image->SetCornerRadius(36);
    if (GameObject* labelObject = object.Find("Label")) {
        if (Text* text = labelObject->GetComponent<Text>())
            Ui::LocalizeText(*text, term);
    }
    return button;
}

// A text box on a thin rim, so it stands out on a white card.
InputField& MakeField(GameObject& slot, std::string name, const char* placeholderTerm,
                      InputContentType type) {
    Ui::MakeImage(slot, Theme::Rim, 30);
    auto& object = Ui::MakeFill(slot, std::move(name), 3);
    auto& field = Ui::MakeInputField(object, "", 46);
    if (auto* face = object.GetComponent<Image>()) {
        face->SetColor(Theme::FieldFace);
        face->SetCornerRadius(27);
    }
    field.ContentType = type;
    if (GameObject* placeholder = object.Find("Placeholder")) {
        if (Text* text = placeholder->GetComponent<Text>())
            Ui::LocalizeText(*text, placeholderTerm);
    }
    return field;
}

// A container with one wrapped text child, "Text".
GameObject& MakeMessage(GameObject& object, float size, Color color) {
    auto& text = Ui::MakeText(Ui::MakeFill(object, "Text"), "", size, color, TextAlignment::UpperLeft);
    text.SetWrap(true);
    return object;
}

void BuildHeader(GameObject& canvas) {
    auto& header = Ui::MakeObject(canvas, "Header", {0.5f, 1}, {0, 0}, {1080, 360});
    Ui::MakeImage(header, Theme::Night);
    Ui::MakeText(Ui::MakeObject(header, "Brand", {0.5f, 1}, {0, -64}, {ContentWidth + 48, 56}), "Zorva", 42,
                 Color::White().WithAlpha(0.7f), TextAlignment::MiddleLeft, FontWeight::SemiBold);
    TermText(Ui::MakeObject(header, "Title", {0.5f, 1}, {0, -128}, {ContentWidth + 48, 104}),
             "LoginView Title", 84, Color::White(), TextAlignment::MiddleLeft, FontWeight::Bold);
    TermText(Ui::MakeObject(header, "Subtitle", {0.5f, 1}, {0, -240}, {ContentWidth + 48, 96}),
             "LoginView Subtitle", 38, Color::White().WithAlpha(0.85f));
}

SignInSectionController& BuildEmailPanel(GameObject& canvas, Login& login) {
    auto& panel = MakeCard(canvas, "LoginPanel", PanelTop, 860);
    Column column(panel);
    TermText(column.Next("Heading", 62, 14), "LoginView EmailHeading", 50, Theme::Ink,
             TextAlignment::MiddleLeft, FontWeight::SemiBold);
    TermText(column.Next("Hint", 96, 24), "LoginView EmailHint", 34, Theme::Muted);
    auto& field = MakeField(column.Next("EmailSlot", 132, 12), "EmailField", "LoginView EmailPlaceholder",
                            InputContentType::EmailAddress);
    field.CharacterLimit = 254;
    auto& validation =
        MakeMessage(column.Next("ValidationMessage", 84, 12), 32, ColorOf(ColorTypes::Failure));
    auto& submit = MakeTermButton(column.Next("SubmitEmailButton", 132, 24), "LoginView SubmitEmail",
                                  Theme::Night, Color::White());
    auto& alert = Ui::MakeText(column.Next("AlertMessage", 200, 0), "", 30, ColorOf(ColorTypes::Failure),
                               TextAlignment::UpperLeft);
    alert.SetWrap(true);

    auto& section = panel.AddComponent<SignInSectionController>();
    section._LoginScript = &login;
    section._emailInputField = &field;
    section._submitButton = &submit;
    section._emailInputValidationMessageContainer = &validation;
    section._alertMessageContainer = &alert;
    login.LoginPanel = &panel;
    return section;
}

// One destination button: an icon, then "Send to …" or "Text to …".
SetValidationOptionButtonScript& MakeDestinationButton(GameObject& parent) {
    auto& object = Ui::MakeObject(parent, "DestinationButton", {0.5f, 1}, {0, 0}, {ContentWidth, 124});
    auto& button = Ui::MakeButton(object, "", Theme::SoftFace, Theme::Night, 40);
    if (auto* face = object.GetComponent<Image>())
        face->SetCornerRadius(30);
    GameObject* label = object.Find("Label");
    auto& script = object.AddComponent<SetValidationOptionButtonScript>();
    script._myButton = &button;
    script._buttonTitleObj = label;
    if (label) {
        label->Transform().SetSizeDelta({-150, -16});
        label->Transform().SetAnchoredPosition({40, 0});
        if (auto* text = label->GetComponent<Text>()) {
            text->SetAlignment(TextAlignment::MiddleLeft);
            text->SetWrap(false);
        }
    }
    auto& icon = Ui::MakeText(Ui::MakeObject(object, "Icon", {0, 0.5f}, {36, 0}, {72, 72}),
                              Icons::Utf8(IconMail), 56, Theme::Night, TextAlignment::MiddleCenter);
    icon.SetFamily(FontFamily::Icons);
    icon.SetWrap(false);
    script._buttonIcon = &icon;
    script._emailIcon = Icons::Utf8(IconMail);
    script._phoneIcon = Icons::Utf8(IconSms);
    return script;
}

void BuildDestinationsPanel(GameObject& canvas, Login& login) {
    auto& panel = MakeCard(canvas, "DestinationsPanel", PanelTop, 940);
    Column column(panel);
    TermText(column.Next("Heading", 62, 14), "LoginView DestinationsHeading", 50, Theme::Ink,
             TextAlignment::MiddleLeft, FontWeight::SemiBold);
    TermText(column.Next("Hint", 56, 24), "LoginView DestinationsHint", 34, Theme::Muted);
    auto& buttons = column.Next("DestinationButtons", 432, 12);
    auto& selections = buttons.AddComponent<ValidationOptionsSelectionsObjectScript>();
    selections.RowHeight = 124;
    selections.RowGap = 20;
    selections._validationOptionDestinationButtonPreFab =
        [](GameObject& parent) -> SetValidationOptionButtonScript& { return MakeDestinationButton(parent); };
    auto& message = column.Next("SendDestinationMessage", 132, 16);
    Ui::MakeImage(message, ColorOf(ColorTypes::Success), 24);
    auto& messageText = Ui::MakeText(Ui::MakeFill(message, "Text", 22), "", 32, Color::White(),
                                     TextAlignment::MiddleLeft, FontWeight::Medium);
    messageText.SetWrap(true);
    auto& change = MakeTermButton(column.Next("ChangeAccountButton", 108, 0), "LoginView ChangeAccount",
                                  Color::White(), Theme::Night, 40);
    if (auto* face = change.Owner().GetComponent<Image>())
        face->SetColor(Color::White().WithAlpha(0));

    auto& destinations = panel.AddComponent<ValidationDestinationsObjectScript>();
    destinations._LoginScript = &login;
    destinations._validationOptionsSelectionsObject = &selections;
    destinations._myChangeAccountButton = &change;
    destinations._mySendDestinationMessageContainer = &message;
    login.SMSPanel = &panel;
}

void BuildCodePanel(GameObject& canvas, Login& login, float top) {
    auto& panel = MakeCard(canvas, "CodePanel", top, 1920 - 96 - top);
    Column column(panel, 36);
    TermText(column.Next("Heading", 58, 10), "LoginView CodeHeading", 46, Theme::Ink,
             TextAlignment::MiddleLeft, FontWeight::SemiBold);
    auto& field = MakeField(column.Next("CodeSlot", 124, 10), "CodeField", "LoginView CodePlaceholder",
                            InputContentType::Standard);
    field.CharacterLimit = 12;
    // Room for two lines of an answer's text.
    auto& message = MakeMessage(column.Next("CodeMessage", 84, 10), 30, ColorOf(ColorTypes::Failure));
    auto& submit = MakeTermButton(column.Next("SubmitCodeButton", 124, 0), "LoginView SubmitCode",
                                  Theme::Night, Color::White());

    auto& section = panel.AddComponent<ValidationSectionControllerScript>();
    section._validationInputField = &field;
    section._validationCodeSubmitButton = &submit;
    section._myValidationCodeSubmissionMessageContainer = &message;
    login.CodeValidationPanel = &panel;
}

void BuildLoadingPanel(GameObject& canvas, Login& login) {
    auto& panel = Ui::MakeFill(canvas, "LoadingPanel");
    Ui::MakeImage(panel, Theme::Night.WithAlpha(0.55f)); // catches every tap while a step runs
    auto& card = Ui::MakeObject(panel, "Card", {0.5f, 0.5f}, {0, 0}, {600, 300});
    Ui::MakeImage(card, Color::White(), 40);
    auto& dots = Ui::MakeObject(card, "Dots", {0.5f, 0.5f}, {0, 50}, {200, 44});
    auto& indicator = dots.AddComponent<LoadingIndicatorScript>();
    for (int i = 0; i < 3; ++i) {
        auto& dot = Ui::MakeObject(dots, "Dot" + std::to_string(i + 1), {0.5f, 0.5f}, {float(i - 1) * 64, 0},
                                   {40, 40});
        indicator.Dots.push_back(&Ui::MakeImage(dot, Theme::Night, 20));
    }
    TermText(Ui::MakeObject(card, "Text", {0.5f, 0.5f}, {0, -54}, {540, 64}), "LoginView Loading", 40,
             Theme::Ink, TextAlignment::MiddleCenter, FontWeight::Medium);
    login.LoadingPanel = &panel;
}

void Build(Scene& scene) {
    auto& canvas = Ui::MakeCanvas(scene, "LoginCanvas", 10).Owner();
    Ui::MakeImage(Ui::MakeFill(canvas, "Background"), Theme::Paper);
    auto& login = canvas.AddComponent<Login>();

    BuildHeader(canvas);
    BuildEmailPanel(canvas, login);
    BuildDestinationsPanel(canvas, login);

    // Below the panels: the way to a code already received, and the code entry in the same place.
    constexpr float LowerTop = PanelTop + 940 + 20;
    auto& already =
        Ui::MakeObject(canvas, "AlreadyHaveCodeButton", {0.5f, 1}, {0, -LowerTop}, {PanelWidth, 108});
    auto& alreadyButton =
        MakeTermButton(already, "LoginView AlreadyHaveCode", Color::White(), Theme::Night, 42);
    if (auto* face = already.GetComponent<Image>())
        face->SetColor(Color::White().WithAlpha(0));
    already.AddComponent<AlreadyHaveValidationCodeButtonScript>();
    login.ShowValidationCodePanelButton = &alreadyButton;
    BuildCodePanel(canvas, login, LowerTop);

    auto& version =
        Ui::MakeText(Ui::MakeObject(canvas, "VersionInfo", {0.5f, 0}, {0, 28}, {ContentWidth, 44}), "", 28,
                     Theme::Muted, TextAlignment::MiddleCenter);
    version.SetWrap(false);
    login._versionInfo = &version;

    BuildLoadingPanel(canvas, login);
}

} // namespace

void RegisterLoginScene(SceneManager& scenes) {
    scenes.Register(LoginSceneName, [](Scene& scene) { Build(scene); });
}

} // namespace Zorva
