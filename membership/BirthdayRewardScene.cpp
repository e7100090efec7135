/*
 * Builds the birthday reward screen in code and hands its pieces to BirthdayManager.
 * BuildBirthdayRewardScene adds the manager first, then the entry panel, the validated section and
 * the discount card each store references to their widgets in its public fields. BuildAnimations
 * comes last, because it looks up objects the section has already made. At run time the animator's
 * clips reveal the hidden parts, and the end of a clip can call back into the manager for the next
 * step.
 */
#include "membership/BirthdayRewardScene.h"

#include "membership/BirthdayManager.h"
#include "membership/EarthOrbitPicture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Animator.h"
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
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

constexpr float StageHeight = 600;
constexpr float OrbitSize = 560;
constexpr float SunSize = 150;
// Matches OrbitSize, so the picture has one pixel for each layout unit; raising OrbitSize alone
// would stretch it.
constexpr int OrbitPixels = 560;
constexpr Color Sun = Color::FromHex(0xF6B93B);
constexpr Color SkyText = Color::FromHex(0xE9EDF3);

// Returns the field itself, although its width belongs to the parent slot: a later width change
// has to go through Owner().Parent(), as BuildEntryPanel does for the year.
InputField& MakeDateField(GameObject& row, const char* name, const char* placeholderTerm, float width) {
    auto& field = Widgets::MakeTextField(row, std::string(name) + "Slot", name, placeholderTerm,
                                         InputContentType::IntegerNumber);
    // The field fills its slot, which the row places.
    Ui::LayoutOf(*field.Owner().Parent()).SetPreferredWidth(width);
    return field;
}

void BuildEntryPanel(GameObject& column, BirthdayManager& manager) {
    auto& panel =
        Widgets::MakeCard(column, "BirthdayEntryPanel", {.Inside = {48, 48, 44, 40}, .Spacing = 24});
    manager._dateEntryPanel = &panel;
    manager._promptText = &Widgets::MakeLabel(panel, "BirthdayPrompt", "", Theme::SectionTitle);
    Widgets::MakeTermText(panel, "BirthdayPromptHint", "BirthdayReward Scene WhenBornHint", Theme::Hint);
    auto& fields = panel.CreateChild("BirthdayFields");
    Ui::MakeRow(fields, 24);
    Ui::LayoutOf(fields).SetPreferredHeight(Theme::ControlHeight);
    manager._monthField = &MakeDateField(fields, "MonthField", "BirthdayReward Scene Month", 240);
    manager._dayField = &MakeDateField(fields, "DayField", "BirthdayReward Scene Day", 240);
    manager._yearField = &MakeDateField(fields, "YearField", "BirthdayReward Scene Year", 0);
    // With a preferred width of 0 and a flexible width of 1, the year takes the room left in the
    // row after the two 240 wide slots and the gaps of 24.
    Ui::LayoutOf(*manager._yearField.Get()->Owner().Parent()).SetFlexibleWidth(1);
    // The limits cap the number of characters, not the value: 99 still fits in the month field, so
    // a range check remains necessary after input.
    manager._monthField.Get()->CharacterLimit = 2;
    manager._dayField.Get()->CharacterLimit = 2;
    manager._yearField.Get()->CharacterLimit = 4;
    manager._validationMessage =
        &Widgets::MakeLabel(panel, "BirthdayValidationMessage", "", Theme::Body.WithInk(Theme::Accent));
    manager._submitButton = &Widgets::MakePrimaryButton(
        panel, "BirthdaySubmitButton", "BirthdayReward Scene Submit", {.Face = Theme::Accent});
}

// The Sun in the middle of the Earth's orbit; the orbit turns to where the Earth is today.
void BuildStage(GameObject& section, BirthdayManager& manager) {
    auto& stage = section.CreateChild("OrbitStage");
    Ui::LayoutOf(stage).SetPreferredHeight(StageHeight);
    auto& sun = Ui::MakeObject(stage, "Sun", {0.5f, 0.5f}, {0, 0}, {SunSize, SunSize});
    // A corner radius of half the side, 75 for 150, rounds the square into a disc.
    Ui::MakeImage(sun, Sun, SunSize / 2).SetRaycastTarget(false);
    // Centred on the same point as the Sun, so that turning this object carries the Earth around
    // it. Its 560 leaves 20 free above and below in the 600 high stage.
    auto& orbit = Ui::MakeObject(stage, "EarthOrbit", {0.5f, 0.5f}, {0, 0}, {OrbitSize, OrbitSize});
    auto& picture = Ui::MakeImage(orbit, Color::White());
    picture.SetSprite(MakeEarthOrbitPicture(OrbitPixels));
    picture.SetRaycastTarget(false);
    manager._earthOrbitImage = &orbit;
}

GameObject& BuildValidatedSection(GameObject& column, BirthdayManager& manager) {
    auto& section = column.CreateChild("BirthdayValidatedSection");
    Ui::MakeColumn(section, 16);
    BuildStage(section, manager);
    const TextStyle centred = Theme::SectionTitle.WithInk(Color::White()).WithAlign(Alignment::UpperCenter);
    manager._yearsOrbitsText = &Widgets::MakeLabel(section, "YearsOrbitsText", "", centred.WithSize(54));
    auto& later = section.CreateChild("DaysUntilTexts");
    Ui::MakeColumn(later, 12);
    manager._birthdayCheckBackSoonText = &Widgets::MakeLabel(
        later, "CheckBackSoonText", "", Theme::Body.WithInk(SkyText).WithAlign(Alignment::UpperCenter));
    manager._sunOrbitsText = &Widgets::MakeLabel(
        later, "SunOrbitsText", "", Theme::Hint.WithInk(SkyText).WithAlign(Alignment::UpperCenter));
    // Hidden by alpha, not by deactivating, because the DaysUntilTrigger clip changes only the
    // alpha and would not activate the object.
    later.AddComponent<CanvasGroup>().SetAlpha(0);
    auto& greeting = Ui::MakeIcon(section, "BirthdayGreeting", {0.5f, 0.5f}, {0, 0}, 120, Icons::Cake, Sun);
    Ui::LayoutOf(greeting.Owner()).SetPreferredHeight(140);
    // The opposite of the texts above: the TodayIsBirthdayTrigger clip activates this object and
    // does not touch its alpha.
    greeting.Owner().SetActive(false);
    return section;
}

void BuildDiscountCard(GameObject& column, BirthdayManager& manager) {
    auto& card = Widgets::MakeCard(
        column, "DiscountCard", {.Inside = {40, 40, 28, 28}, .Spacing = 12, .Align = Alignment::UpperCenter});
    Widgets::MakeTermText(card, "DiscountCaption", "BirthdayReward Scene DiscountCaption",
                          Theme::Caption.WithAlign(Alignment::MiddleCenter));
    auto& code = card.CreateChild("DiscountCode");
    Ui::LayoutOf(code).SetPreferredHeight(200);
    auto& image = Ui::MakeImage(code, Color::White());
    // Keeps the proportions of the code when the card is wider than the picture, since stretching
    // could spoil scanning.
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    manager._discountCodeImage = &image;
}

// The scene's animations: the validated section fades in, then the days to go (the Earth setting off
// on its way), or on the day the greeting.
void BuildAnimations(GameObject& root, BirthdayManager& manager, GameObject& section) {
    auto& animator = root.AddComponent<Animator>();
    manager._animator = &animator;
    auto& fade = section.AddComponent<CanvasGroup>();
    section.SetActive(false);
    // The clips outlive this function, so they capture Ref handles and test each one with Get
    // before use instead of holding plain references.
    Ref<GameObject> shown(&section);
    animator.AddClip(BirthdayManager::ValidatedTrigger,
                     {0.6f, [shown, group = Ref<CanvasGroup>(&fade)](float p) {
                          if (GameObject* s = shown.Get())
                              s->SetActive(true);
                          if (CanvasGroup* g = group.Get())
                              g->SetAlpha(p);
                      }});
    // The names looked up here must match those given in BuildValidatedSection. If one is changed
    // on one side only, the lookup finds nothing and the clip plays without showing anything.
    GameObject* later = section.Find("DaysUntilTexts");
    Ref<CanvasGroup> laterFade(later ? later->GetComponent<CanvasGroup>() : nullptr);
    animator.AddClip(BirthdayManager::DaysUntilTrigger, {0.5f, [laterFade](float p) {
                                                             if (CanvasGroup* g = laterFade.Get())
                                                                 g->SetAlpha(p);
                                                         }});
    Ref<GameObject> greeting(section.Find("BirthdayGreeting"));
    // Progress is ignored: the greeting appears on the first step of the clip, and activating it
    // again on later steps changes nothing.
    animator.AddClip(BirthdayManager::TodayIsBirthdayTrigger, {0.8f, [greeting](float) {
                                                                   if (GameObject* g = greeting.Get())
                                                                       g->SetActive(true);
                                                               }});
    // The end of the validated clip asks the manager to show the days section, and the end of the
    // days clip starts the Earth's turn before reporting completion. The greeting clip has no
    // follow-up here.
    animator.OnClipFinished.Subscribe(&manager,
                                      [m = Ref<BirthdayManager>(&manager)](const std::string& clip) {
                                          BirthdayManager* manager = m.Get();
                                          if (!manager)
                                              return;
                                          if (clip == BirthdayManager::ValidatedTrigger) {
                                              manager->OnShowDaysRemainingSection();
                                          } else if (clip == BirthdayManager::DaysUntilTrigger) {
                                              manager->OnShowEarthRotation();
                                              manager->OnShowDaysUntilBirthdayAnimationComplete();
                                          }
                                      });
}

} // namespace

void BuildBirthdayRewardScene(Scene& scene) {
    auto& root = Ui::MakeSafeAreaCanvas(scene, BirthdayRewardSceneName).Owner();
    Widgets::MakeBackground(root, Theme::Night);
    auto& manager = root.AddComponent<BirthdayManager>();
    auto& column = root.CreateChild("BirthdayColumn");
    column.Transform().Set({0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    Ui::MakeColumn(column, 28, {48, 48, 40, 48});
    auto& title =
        Widgets::MakeTermText(column, "BirthdayTitle", "BirthdayReward Scene Title",
                              Theme::ScreenTitle.WithInk(Color::White()).WithAlign(Alignment::MiddleCenter));
    Ui::LayoutOf(title.Owner()).SetMinHeight(Theme::TitleHeight);
    BuildEntryPanel(column, manager);
    GameObject& section = BuildValidatedSection(column, manager);
    BuildDiscountCard(column, manager);
    BuildAnimations(root, manager, section);
}

// Passes the builder itself, so the scene's objects are made only when the builder is called with
// a scene.
void RegisterBirthdayRewardScene(SceneManager& scenes) {
    scenes.Register(BirthdayRewardSceneName, BuildBirthdayRewardScene);
}

} // namespace Zorva
