/*
 * Builds the app drawer's object tree in code: a dimming background, the sliding panel with its
 * handle, a guest hint, two icon sets and a note line. BuildAppDrawer hands the parts that change
 * later to the AppDrawerScript, and AddIcon does the same for each tile and its icon script.
 * Objects are found again by name or path, so the names given here must match the lookups in
 * AddIcon and FindAppDrawerDefaultSet.
 */
#include "mainview/AppDrawerBuilder.h"

#include "mainview/AppDrawerAppPrefabScript.h"
#include "mainview/AppDrawerOpenCloseButtonScript.h"
#include "mainview/AppDrawerScript.h"
#include "mainview/MembershipVisibilityScript.h"
#include "mainview/OverlayStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/i18n/TermText.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

namespace Zorva {

namespace {

using namespace OverlayStyle;

constexpr const char* DefaultSetName = "DefaultApps";
constexpr const char* SecretSetName = "SecretApps";

// The panel and its tiles, in layout units.
constexpr float DrawerHeight = 1130;
constexpr float HandleWidth = 330;
constexpr float HandleHeight = 116;
constexpr Vector2 TileSize{230, 262};
constexpr float TileGap = 20;
// Four tiles of 230 and three gaps of 20 take 980 units; with the panel's padding of 50 on either
// side that makes 1080.
constexpr int Columns = 4;
constexpr float FaceSize = 164;
constexpr Color BetaInk = Color::FromHex(0x2B6DE0);
constexpr Color AlphaInk = Color::FromHex(0x8E3FD1);

// A small rounded label over a tile's face.
GameObject& MakePill(GameObject& tile, const char* name, const char* term, Color face, Vector2 anchor,
                     Vector2 position, float width) {
    auto& pill = Ui::MakeObject(tile, name, anchor, position, {width, 46});
    // A radius of 23 is half the height of 46, which makes the ends fully round. The pill ignores
    // raycasts so that a tap on it still reaches the tile's button.
    Ui::MakeImage(pill, face, 23).SetRaycastTarget(false);
    auto& text = Ui::MakeText(Ui::MakeFill(pill, "Text"), "",
                              Theme::Caption.WithSize(24)
                                  .WithWeight(FontWeight::Bold)
                                  .WithInk(Color::White())
                                  .WithAlign(Alignment::MiddleCenter));
    Ui::LocalizeText(text, term);
    // Hidden until the icon's script decides; a tile made without that script shows no pill.
    pill.SetActive(false);
    return pill;
}

// The drawer's button: a tab with the apps icon, its word and an arrow, on top of the panel.
void MakeHandle(GameObject& drawer, AppDrawerScript& script) {
    auto& handle = Ui::MakeObject(drawer, "AppDrawerButton", {0.5f, 1}, {0, HandleHeight - 30},
                                  {HandleWidth, HandleHeight});
    // Hung by its top edge at 116 - 30 = 86 above the drawer's top, the handle reaches down to 30
    // below it. It therefore overlaps the panel by 30 and sticks out by 86, which stays in view
    // while the drawer is closed.
    handle.Transform().SetPivot({0.5f, 1});
    auto& face = Ui::MakeImage(handle, Night, HandleHeight / 2);
    // The press is timed first; the button makes it a tap the automation can find.
    handle.AddComponent<AppDrawerOpenCloseButtonScript>();
    auto& button = handle.AddComponent<Button>();
    button.TargetGraphic = &face;
    auto& row = Ui::MakeFill(handle, "Row");
    Ui::MakeRow(row, 14, {}, Alignment::MiddleCenter).SetStretchChildren(false);
    auto& apps = Ui::MakeIcon(row, "Icon", {0.5f, 0.5f}, {0, 0}, 60, Icons::Apps, Color::White());
    Ui::LayoutOf(apps.Owner()).SetPreferredSize({60, 60});
    auto& word = Widgets::MakeTermText(row, "Label", "AppDrawer Button", Theme::ButtonLabel.WithSize(40));
    word.SetWrap(false);
    Ui::LayoutOf(word.Owner()).SetMinHeight(60);
    auto& arrow =
        Ui::MakeIcon(row, "Arrow", {0.5f, 0.5f}, {0, 0}, 56, Icons::KeyboardArrowUp, Color::White());
    Ui::LayoutOf(arrow.Owner()).SetPreferredSize({56, 56});
    // Handed to the drawer's script, which otherwise has no reference to the arrow.
    script._handleArrow = &arrow;
}

GameObject& MakeSet(GameObject& panel, const char* name) {
    auto& set = panel.CreateChild(name);
    auto& grid = set.AddComponent<GridLayout>();
    grid.SetCellSize(TileSize);
    grid.SetSpacing({TileGap, TileGap});
    grid.SetColumnCount(Columns);
    grid.SetChildAlignment(Alignment::UpperLeft);
    return set;
}

void AddIcon(GameObject& set, const AppDrawerIconSpec& spec) {
    GameObject& tile = MakeAppDrawerTile(set, spec.Look);
    // Set before the icon starts, which happens once the scene is live.
    auto& icon = tile.AddComponent<AppDrawerAppPrefabScript>();
    icon._miniAppID = spec.AppId;
    icon._whenAmIActive = spec.WhenActive;
    icon._onlineRequirement = spec.Online;
    icon._followFeaturesReleaseVisibility = spec.FollowsRelease;
    icon._appSceneName = spec.Scene;
    icon._labelTerm = spec.Look.LabelTerm;
    // Here the tap target is the tile's own button, so the button the icon disables and the one it
    // listens to are the same.
    icon._iconButton = tile.GetComponent<Button>();
    // These names are the ones MakeAppDrawerTile gives its pills, so rename them in both places.
    // The icon tests each reference before use, so a pill that is not found would simply never
    // appear.
    icon._betaOverlaySprite = tile.Find("BetaPill");
    icon._alphaOverlaySprite = tile.Find("AlphaPill");
    icon._comingSoonOverlay = tile.Find("SoonPill");
    // The icon gets the sign's text, not the disc; ShowState reaches the disc as the parent of the
    // text, so the sign has to stay a direct child of StateBadge.
    if (GameObject* state = tile.Find("StateBadge/Sign"))
        icon._stateBadge = state->GetComponent<Text>();
}

} // namespace

// Makes only the look and the button of a tile, with all pills and the state badge hidden;
// behaviour is added by the caller, as AddIcon does. The size matches the grid's cells.
GameObject& MakeAppDrawerTile(GameObject& holder, const AppDrawerTileLook& look) {
    auto& tile = Ui::MakeObject(holder, look.Name, {0, 1}, {0, 0}, TileSize);
    auto& faceObject = Ui::MakeObject(tile, "Face", {0.5f, 1}, {0, -8}, {FaceSize, FaceSize});
    auto& face = Ui::MakeImage(faceObject, look.Face, 46);
    Ui::MakeIcon(faceObject, "Icon", {0.5f, 0.5f}, {0, 0}, 100, look.Icon, Color::White());
    auto& button = tile.AddComponent<Button>();
    // The button tints the face image, so the disabled tint below is applied to the face and not
    // to the label.
    button.TargetGraphic = &face;
    button.DisabledTint = Color{1, 1, 1, 0.38f};
    auto& label = Ui::MakeObject(tile, "Label", {0.5f, 0}, {0, 0}, {TileSize.x, 82});
    auto& text = Ui::MakeText(label, "",
                              Theme::Caption.WithSize(32)
                                  .WithWeight(FontWeight::SemiBold)
                                  .WithInk(Ink)
                                  .WithAlign(Alignment::UpperCenter));
    text.SetWrap(true);
    Ui::LocalizeText(text, look.LabelTerm);

    // 164 / 2 + 12 = 94 from the tile's middle, which is 12 past the face's right edge at 82. The
    // beta and alpha pills can share this corner because the icon never shows both.
    const Vector2 corner{FaceSize / 2 + 12, -2};
    MakePill(tile, "BetaPill", "AppDrawer Beta", BetaInk, {0.5f, 1}, corner, 96);
    MakePill(tile, "AlphaPill", "AppDrawer Alpha", AlphaInk, {0.5f, 1}, corner, 110);
    // Placed at -164 + 30 = -134 from the tile's top, near the face's lower edge, so it stays
    // clear of a release pill in the corner.
    MakePill(tile, "SoonPill", "AppDrawer Soon", Muted, {0.5f, 1}, {0, -FaceSize + 30}, 128);
    // Why the tile cannot be tapped: a sign in a white disc at the face's lower right.
    auto& state = Ui::MakeObject(tile, "StateBadge", {0.5f, 1}, {FaceSize / 2 - 6, -FaceSize + 14}, {60, 60});
    Ui::MakeImage(state, Color::White(), 30).SetRaycastTarget(false);
    Ui::MakeIcon(state, "Sign", {0.5f, 0.5f}, {0, 0}, 40, Icons::Lock, Muted);
    // The lock set above is only a first sign; ShowState puts in the right one before it shows the
    // disc.
    state.SetActive(false);
    return tile;
}

void BuildAppDrawer(GameObject& parent) {
    auto& root = Ui::MakeFill(parent, "AppDrawerRoot");
    // The root fills its parent, so a layout on the parent must not arrange it as one more item.
    Ui::KeepOutOfLayout(root);

    // Behind the open drawer: the rest of the screen, dimmed, closes it when tapped.
    auto& background = Widgets::MakeScrim(root, "CloseDrawerBackground", Color::Black().WithAlpha(0.35f));
    auto& backgroundButton = background.AddComponent<Button>();
    backgroundButton.TargetGraphic = background.GetComponent<Image>();
    // A white tint leaves the colour as it is, so the dimming does not flicker when pressed.
    backgroundButton.PressedTint = Color::White();

    // The panel waits just below the screen; it rises by its height.
    auto& drawer = Ui::MakeObject(root, "AppDrawer", {0.5f, 0}, {0, 0}, {ScreenWidth, DrawerHeight});
    // With the pivot on its top edge and the anchor at the screen's bottom, position 0 puts the
    // whole panel below the screen. Raised by 1130, its lower edge meets the screen's bottom.
    drawer.Transform().SetPivot({0.5f, 1});
    auto& script = drawer.AddComponent<AppDrawerScript>();
    // Has to equal the height the drawer was made with, or the open panel would stop short or
    // leave a gap below.
    script._activatedHeight = DrawerHeight;
    script._closeDrawerBackgroundButton = &backgroundButton;
    // A child of the drawer and not of the root, so the handle travels with the panel.
    MakeHandle(drawer, script);

    auto& panel = Ui::MakeFill(drawer, "Panel");
    Ui::MakeImage(panel, Card, 56);
    // The column stacks its children in the order they are created: title, hint, the two sets,
    // then the note.
    Ui::MakeColumn(panel, 28, {.Left = 50, .Right = 50, .Top = 56, .Bottom = 40});
    auto& title = Widgets::MakeTermText(panel, "Title", "AppDrawer Title", Theme::ScreenTitle);
    Ui::LayoutOf(title.Owner()).SetMinHeight(Theme::TitleHeight - 16);

    // Guests and lapsed members see what a membership adds.
    auto& hint = panel.CreateChild("GuestHint");
    Ui::MakeImage(hint, Theme::SoftFace, 28);
    Ui::MakeRow(hint, 24, {.Left = 30, .Right = 30, .Top = 18, .Bottom = 18}, Alignment::MiddleLeft)
        .SetStretchChildren(false);
    auto& lock = Ui::MakeIcon(hint, "Icon", {0.5f, 0.5f}, {0, 0}, 56, Icons::CardMembership, Accent);
    Ui::LayoutOf(lock.Owner()).SetPreferredSize({56, 56});
    auto& hintText = Widgets::MakeTermText(hint, "Text", "AppDrawer GuestHint", Theme::Hint.WithInk(Ink));
    // The text takes the width left over beside the icon, whose size is fixed.
    Ui::LayoutOf(hintText.Owner()).SetFlexibleWidth(1);
    hint.AddComponent<MembershipVisibilityScript>().ShowMeIfIAm = MembershipTypeForShowingEnum::GuestOnly;

    GameObject& defaults = MakeSet(panel, DefaultSetName);
    GameObject& secret = MakeSet(panel, SecretSetName);
    // The order of the specs is the order of the tiles within a set; whatever is not marked Secret
    // goes to the default set.
    for (const AppDrawerIconSpec& spec : AppDrawerIcons())
        AddIcon(spec.Set == AppDrawerSet::Secret ? secret : defaults, spec);
    // The icons in this set do not start until it is first shown, so they miss earlier profile
    // announcements and catch up in their own Start.
    secret.SetActive(false);
    script._defaultAppsHolder = &defaults;
    script._secretAppsHolder = &secret;

    auto& note = Widgets::MakeLabel(panel, "ComingSoonNote", "",
                                    Theme::Body.WithInk(Muted).WithAlign(Alignment::MiddleCenter));
    Ui::LayoutOf(note.Owner()).SetMinHeight(60);
    // Starts out empty but keeps its minimum height of 60, so room is reserved for the message of
    // a tapped icon whose scene is absent.
    script._note = &note;
}

GameObject* FindAppDrawerDefaultSet(Scene& scene) {
    GameObject* drawer = scene.Find("AppDrawer");
    // The path runs through the child named Panel, so it depends on that name and on the set being
    // its direct child. The result is null when the scene has no drawer.
    return drawer ? drawer->Find(std::string("Panel/") + DefaultSetName) : nullptr;
}

} // namespace Zorva
