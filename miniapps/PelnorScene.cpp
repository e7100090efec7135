/*
 * Builds the scene's objects in code and wires the components to each other. The holder on the
 * grid receives BuildIssueButton as its template and calls it for each issue when the feed
 * arrives, so the grid starts empty. Pelnor receives the back button, canvas, failure block and
 * retry button. The scene is registered under the same name that Pelnor uses to unload it.
 */
#include "miniapps/PelnorScene.h"

#include "miniapps/Pelnor.h"
#include "miniapps/PelnorButtonScript.h"
#include "miniapps/PelnorHolderScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Buttons.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

// Two rows of two fit on a phone screen under the title.
constexpr Vector2 IssueSize{470, 600};
constexpr float CoverHeight = 470;

// One issue: its cover over its title, the whole card a button.
GameObject& BuildIssueButton(GameObject& holder) {
    auto& card = holder.CreateChild("Issue");
    Ui::LayoutOf(card).SetPreferredSize(IssueSize);
    auto& face = Ui::MakeImage(card, Theme::Card, Theme::CardRadius);
    auto& button = card.AddComponent<Button>();
    button.TargetGraphic = &face;
    // This tint shows while PelnorButtonScript has made the button non-interactable, that is,
    // while the app is offline.
    button.DisabledTint = Color{1, 1, 1, 0.45f};
    // The box is 470 - 40 = 430 wide and 470 high; a picture of another shape keeps its
    // proportions within it.
    auto& coverObject = Ui::MakeObject(card, "Cover", {0.5f, 1}, {0, -20}, {IssueSize.x - 40, CoverHeight});
    auto& cover = Ui::MakeImage(coverObject, Theme::SoftFace, 24);
    cover.SetPreserveAspect(true);
    // The cover lies on top of the card's face, so it must let taps through to the button.
    cover.SetRaycastTarget(false);
    auto& titleObject = Ui::MakeObject(card, "Title", {0.5f, 0}, {0, 10}, {IssueSize.x - 40, 110});
    // Left empty here; SetPelnorButtonOptions writes the issue's title.
    auto& title = Ui::MakeText(
        titleObject, "",
        Theme::Body.WithSize(36).WithWeight(FontWeight::SemiBold).WithAlign(Alignment::MiddleCenter));
    title.SetWrap(true);
    auto& script = card.AddComponent<PelnorButtonScript>();
    // The holder calls SetPelnorButtonOptions as soon as the card is returned, before relying on
    // Start, so the title and cover must be assigned here. Setting the button as well spares Start
    // its lookup.
    script._myButton = &button;
    script._myTitle = &title;
    script._myCover = &cover;
    return card;
}

} // namespace

void BuildPelnorScene(Scene& scene) {
    auto& canvas = Ui::MakeSafeAreaCanvas(scene, Pelnor::SceneName);
    auto& root = canvas.Owner();
    Widgets::MakeBackground(root, Theme::Paper);
    auto panel = Widgets::MakeTitledPanel(root, "PelnorPanel", "Pelnor Title", "PelnorBackButton", "Issues");
    Ui::SetInsets(panel.Panel, {});
    Ui::KeepOutOfLayout(panel.Panel);
    Ui::MakeColumn(panel.Body, 30, {.Left = 40, .Right = 40, .Top = 10});

    Widgets::MakeTermText(panel.Body, "Intro", "Pelnor Intro", Theme::Hint);
    auto& failure = panel.Body.CreateChild("FeedFailure");
    Ui::MakeColumn(failure, 20, {}, Alignment::UpperLeft);
    Widgets::MakeTermText(failure, "Message", "Pelnor FeedFailed", Theme::Body.WithInk(Theme::Accent));
    auto& retry = Widgets::MakeSecondaryButton(failure, "RetryButton", "Pelnor Retry");
    // Hidden until an answer arrives; OnFeedArrived then shows or hides the whole block, retry
    // button included.
    failure.SetActive(false);

    auto& issues = panel.Body.CreateChild("IssueGrid");
    auto& grid = issues.AddComponent<GridLayout>();
    grid.SetCellSize(IssueSize);
    grid.SetSpacing({40, 40});
    // Two cells of 470 and one gap of 40 take 980 units; with the column's side padding of 40
    // each, the row needs 1060. Changing the card width or spacing changes that sum.
    grid.SetColumnCount(2);
    auto& holder = issues.AddComponent<PelnorHolderScript>();
    holder._myButtonTemplate = BuildIssueButton;

    auto& pelnor = root.AddComponent<Pelnor>();
    // These references must be in place before Pelnor's Start, which subscribes to the two buttons
    // once and silently skips a missing one.
    pelnor._myBackButton = &panel.Close;
    pelnor._myCanvas = &canvas;
    pelnor._myFailureMessage = &failure;
    pelnor._myRetryButton = &retry;
}

void RegisterPelnorScene(SceneManager& scenes) {
    scenes.Register(Pelnor::SceneName, BuildPelnorScene);
}

} // namespace Zorva
