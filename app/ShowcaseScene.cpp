#include "app/ShowcaseScene.h"

#include "core/SoundEffectManagerScript.h"
#include "core/Terms.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"

namespace Zorva {

namespace {

class ShowcaseScript : public Component {
public:
    Ref<Text> Greeting;
    Ref<InputField> NameField;
    Ref<Button> HelloButton;
    Ref<Toggle> SoundToggle;
    Ref<Text> SoundState;
    Ref<Button> FadeButton;
    Ref<Animator> Cover;

protected:
    void Start() override {
        HelloButton->OnClick.Subscribe(this, [this] {
            if (auto* sounds = SoundEffectManagerScript::Instance())
                sounds->PlayButtonClickSound(0.3f);
            std::string name = NameField->GetText();
            LocalizedText::ShowComposed(*Greeting, [name] {
                return name.empty() ? Translate("Showcase GreetingVisitor")
                                    : ReplacePlaceholder(Translate("Showcase Greeting"), "{Name}", name);
            });
            Greeting->SetColor(Theme::Night);
        });
        SoundToggle->OnValueChanged.Subscribe(this, [this](bool on) { ShowSound(on); });
        ShowSound(SoundToggle->IsOn());
        FadeButton->OnClick.Subscribe(this, [this] { Cover->SetTrigger("TransitionIn"); });
        Cover->OnClipFinished.Subscribe(this, [this](const std::string& clip) {
            if (clip == "TransitionIn")
                Cover->SetTrigger("TransitionOut");
        });
    }

private:
    void ShowSound(bool on) {
        LocalizedText::ShowTerm(*SoundState, on ? "Showcase SoundsOn" : "Showcase SoundsOff");
    }
};

// The text of a control's part (a button's "Label", a field's "Placeholder") shows a term.
void ShowTermOnChild(GameObject& control, const char* child, const char* term) {
    if (GameObject* part = control.Find(child)) {
        if (Text* text = part->GetComponent<Text>())
            LocalizedText::ShowTerm(*text, term);
    }
}

void Build(Scene& scene) {
    auto& canvas = Ui::MakeCanvas(scene, "Canvas").Owner();
    Ui::MakeImage(Ui::MakeFill(canvas, "Background"), Theme::Paper);

    auto& header = Ui::MakeObject(canvas, "Header", {0.5f, 1}, {0, 0}, {1080, 240});
    Ui::MakeImage(header, Theme::Night);
    Ui::MakeText(Ui::MakeFill(header, "Title", 60), "Zorva", 72, Color::White(), TextAlignment::MiddleLeft,
                 FontWeight::Bold);

    auto& card = Ui::MakeObject(canvas, "Card", {0.5f, 0.5f}, {0, 40}, {940, 1180});
    Ui::MakeImage(card, Color::White(), 40);
    auto& heading = Ui::MakeObject(card, "Heading", {0.5f, 1}, {0, -60}, {820, 90});
    LocalizedText::ShowTerm(
        Ui::MakeText(heading, "", 58, Theme::Ink, TextAlignment::MiddleLeft, FontWeight::SemiBold),
        "Welcome");
    auto& greetingObject = Ui::MakeObject(card, "Greeting", {0.5f, 1}, {0, -170}, {820, 80});
    auto& greeting = Ui::MakeText(greetingObject, "", 48, Theme::Muted);
    LocalizedText::ShowTerm(greeting, "Showcase GreetingHint");

    auto& nameObject = Ui::MakeObject(card, "NameField", {0.5f, 1}, {0, -300}, {820, 130});
    auto& nameField = Ui::MakeInputField(nameObject, "");
    ShowTermOnChild(nameObject, "Placeholder", "Showcase NamePlaceholder");
    nameField.TargetGraphic->SetColor(Theme::Field);
    nameField.CharacterLimit = 40;

    auto& helloObject = Ui::MakeObject(card, "HelloButton", {0.5f, 1}, {0, -470}, {820, 140});
    auto& hello = Ui::MakeButton(helloObject, "", Theme::Accent, Color::White(), 50);
    ShowTermOnChild(helloObject, "Label", "Showcase SayHello");

    auto& soundLabel = Ui::MakeObject(card, "SoundLabel", {0.5f, 1}, {-150, -660}, {520, 100});
    LocalizedText::ShowTerm(
        Ui::MakeText(soundLabel, "", 48, Theme::Ink, TextAlignment::MiddleLeft, FontWeight::Medium),
        "Showcase Sounds");
    auto& toggleObject = Ui::MakeObject(card, "SoundToggle", {0.5f, 1}, {330, -660}, {160, 90});
    auto& sound = Ui::MakeToggle(toggleObject, Theme::Field, Theme::Accent, true);
    auto& soundStateObject = Ui::MakeObject(card, "SoundState", {0.5f, 1}, {0, -760}, {820, 70});
    auto& soundState = Ui::MakeText(soundStateObject, "", 40, Theme::Muted);

    auto& fadeObject = Ui::MakeObject(card, "FadeButton", {0.5f, 0}, {0, 90}, {820, 130});
    auto& fade = Ui::MakeButton(fadeObject, "", Theme::Night, Color::White(), 46);
    ShowTermOnChild(fadeObject, "Label", "Showcase FadeOutAndIn");

    // A full-screen cover that fades in and out, as screen transitions do.
    auto& coverObject = Ui::MakeFill(canvas, "Cover");
    auto& coverImage = Ui::MakeImage(coverObject, Theme::Night.WithAlpha(0));
    coverImage.SetRaycastTarget(false);
    auto& cover = coverObject.AddComponent<Animator>();
    Image* coverPtr = &coverImage;
    cover.AddClip("TransitionIn",
                  {0.35f, [coverPtr](float t) { coverPtr->SetColor(Theme::Night.WithAlpha(t)); }});
    cover.AddClip("TransitionOut",
                  {0.35f, [coverPtr](float t) { coverPtr->SetColor(Theme::Night.WithAlpha(1 - t)); }});

    auto& script = canvas.AddComponent<ShowcaseScript>();
    script.Greeting = &greeting;
    script.NameField = &nameField;
    script.HelloButton = &hello;
    script.SoundToggle = &sound;
    script.SoundState = &soundState;
    script.FadeButton = &fade;
    script.Cover = &cover;
}

} // namespace

void RegisterShowcaseScene(SceneManager& scenes) {
    scenes.Register("Showcase", Build);
}

} // namespace Zorva
