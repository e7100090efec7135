/*
 * Builds one screen in code and connects its controls. The scene manager gets a build function,
 * which makes the objects, adds a script component to the canvas and points its references at the
 * controls. Once started, the script reacts to events alone: a button composes a greeting from the
 * input field, a switch rewrites its label, and another button starts a fade of the cover that
 * runs in and then out.
 */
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
#include "platform/ui/LayoutElement.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Theme.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Fields.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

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
    // Uses the references without checking them, so all seven have to be set before this runs.
    // Build sets them just after adding the component.
    void Start() override {
        HelloButton->OnClick.Subscribe(this, [this] {
            if (auto* sounds = SoundEffectManagerScript::Instance())
                sounds->PlayButtonClickSound(0.3f);
            std::string name = NameField->GetText();
            // The lambda holds its own copy of the name, so whenever it runs it greets with the
            // name as it was at the click, not with what was typed since. An empty name takes a
            // term of its own, which needs no placeholder filled in.
            LocalizedText::ShowComposed(*Greeting, [name] {
                return name.empty() ? Translate("Showcase GreetingVisitor")
                                    : ReplacePlaceholder(Translate("Showcase Greeting"), "{Name}", name);
            });
            // The text starts as a hint in the muted ink, and the first click gives it the ink of
            // a real greeting.
            Greeting->SetColor(Theme::Night);
        });
        SoundToggle->OnValueChanged.Subscribe(this, [this](bool on) { ShowSound(on); });
        // The label is built with empty text, so the switch's starting state is written here
        // instead of waiting for the first change.
        ShowSound(SoundToggle->IsOn());
        FadeButton->OnClick.Subscribe(this, [this] { Cover->SetTrigger("TransitionIn"); });
        // Chains the two halves of the fade: the end of TransitionIn triggers TransitionOut. The
        // end of TransitionOut matches nothing here, so one click gives one fade in and out and
        // not a loop.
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

// Makes the controls first and the script last, because the script's references point at what was
// made before it.
void Build(Scene& scene) {
    // The header, then one card of controls under it.
    auto& canvas = Ui::MakeCanvas(scene, "Canvas").Owner();
    // The children are not stretched, so the header and the card keep their own preferred widths,
    // 1080 and 940.
    Ui::MakeColumn(canvas, 90, {}, Alignment::UpperCenter).SetStretchChildren(false);
    Widgets::MakeBackground(canvas, Theme::Paper);

    auto& header = canvas.CreateChild("Header");
    Ui::LayoutOf(header).SetPreferredSize({1080, 240});
    Ui::MakeImage(header, Theme::Night);
    Ui::MakeText(Ui::MakeFill(header, "Title", 60), "Zorva",
                 Theme::ScreenTitle.WithSize(72).WithInk(Color::White()));

    auto& card = Widgets::MakeCard(canvas, "Card", {.Inside = {60, 60, 60, 90}, .Spacing = 40});
    Ui::LayoutOf(card).SetPreferredSize({940, 1180});
    Widgets::MakeTermText(card, "Heading", "Welcome", Theme::SectionTitle.WithSize(58));
    auto& greeting = Widgets::MakeTermText(card, "Greeting", "Showcase GreetingHint",
                                           Theme::Body.WithSize(48).WithInk(Theme::Muted));
    auto& nameField = Widgets::MakeTextField(card, "NameSlot", "NameField", "Showcase NamePlaceholder",
                                             InputContentType::Standard);
    nameField.CharacterLimit = 40;
    auto& hello = Widgets::MakePrimaryButton(
        card, "HelloButton", "Showcase SayHello",
        {.Face = Theme::Accent, .Label = Theme::ButtonLabel.WithSize(50), .Height = 140, .Radius = 70});

    auto& soundRow = card.CreateChild("SoundRow");
    Ui::MakeRow(soundRow, 0).SetStretchChildren(false);
    Ui::LayoutOf(soundRow).SetPreferredHeight(100);
    auto& soundLabel = Widgets::MakeTermText(
        soundRow, "SoundLabel", "Showcase Sounds",
        Theme::Body.WithSize(48).WithWeight(FontWeight::Medium).WithAlign(Alignment::MiddleLeft));
    // The label takes the row's spare width, which pushes the switch to the far end.
    Ui::LayoutOf(soundLabel.Owner()).SetFlexibleWidth(1);
    auto& toggleObject = Ui::MakeObject(soundRow, "SoundToggle", {0.5f, 0.5f}, {0, 0}, {160, 90});
    auto& sound = Ui::MakeToggle(toggleObject, Theme::Field, Theme::Accent, true);
    // The state under the switch takes the room down to the last button.
    auto& soundState = Widgets::MakeLabel(card, "SoundState", "", Theme::Body.WithInk(Theme::Muted));
    Ui::LayoutOf(soundState.Owner()).SetFlexibleHeight(1);

    auto& fade = Widgets::MakePrimaryButton(card, "FadeButton", "Showcase FadeOutAndIn",
                                            {.Height = 130, .Radius = 65});

    // A full-screen cover that fades in and out, as screen transitions do.
    auto& coverObject = Widgets::MakeScrim(canvas, "Cover", Theme::Night.WithAlpha(0));
    // Dereferenced without a check: this relies on MakeScrim putting an Image on the object.
    auto& coverImage = *coverObject.GetComponent<Image>();
    // The cover stays over the whole screen even while it is fully transparent. If it took
    // raycasts, taps would end at it and not reach the controls below.
    coverImage.SetRaycastTarget(false);
    auto& cover = coverObject.AddComponent<Animator>();
    // The clips keep a plain pointer to the image. The image and the animator that holds the clips
    // sit on the same object, so the two belong together: moving the animator elsewhere would need
    // another look at this pointer.
    Image* coverPtr = &coverImage;
    // The clips mirror each other in alpha: at t = 0.25 this one gives 0.25 and TransitionOut
    // 0.75. At t = 1 this one gives 1, which is what TransitionOut gives at t = 0, so the cover
    // does not jump where they meet.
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

// Only hands over the build function under the scene's name; no object is made here.
void RegisterShowcaseScene(SceneManager& scenes) {
    scenes.Register("Showcase", Build);
}

} // namespace Zorva
