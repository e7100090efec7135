#include "game/view/RarorAzeDirurScene.h"

#include "game/input/PointerHandler.h"
#include "game/view/AlertView.h"
#include "game/view/AudioPlayer.h"
#include "game/view/BlockPictures.h"
#include "game/view/BoardView.h"
#include "game/view/ConstantText.h"
#include "game/view/GameController.h"
#include "game/view/LevelView.h"
#include "game/view/PieceView.h"
#include "game/view/PushButton.h"
#include "game/view/ScoreView.h"
#include "game/view/SettingsView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/widgets/Card.h"
#include "platform/ui/widgets/Panels.h"
#include "platform/ui/widgets/Texts.h"

#include <filesystem>
#include <utility>

namespace Kolvar {

namespace {

using Zorva::Alignment;
using Zorva::Color;
using Zorva::FontFamily;
using Zorva::FontWeight;
using Zorva::GameObject;
using Zorva::TextAlignment;
using Zorva::Vector2;
namespace Ui = Zorva::Ui;
namespace Widgets = Zorva::Widgets;

constexpr Color BackdropTop = Color::FromHex(0x1C2550);
constexpr Color BackdropBottom = Color::FromHex(0x090C17);
constexpr Color Frame = Color::FromHex(0x2C376A);
constexpr Color Card = Color::FromHex(0x141A31);
constexpr Color CardRim = Color::FromHex(0x2A3462);
constexpr Color Ink = Color::FromHex(0xF2F4FA);
constexpr Color Muted = Color::FromHex(0x8E98C0);
constexpr Color Gold = Color::FromHex(0xFFD04A);
constexpr Color KeyFace = Color::FromHex(0x262F55);
constexpr Color RotateFace = Color::FromHex(0x3B6CF6);
constexpr Color FallFace = Color::FromHex(0xE2475C);
constexpr Color Primary = Color::FromHex(0x3B6CF6);
constexpr Color Track = Color::FromHex(0x3A4366);
constexpr Color SwitchOn = Color::FromHex(0x3DDC84);

// The well: 10 x 20 cells of 60 layout units, a little above the middle, between the header and the
// button panel. Everything fits the part of the screen the overlay's top bar leaves free.
constexpr float Cell = 60;
constexpr Vector2 WellCentre{0, 80};
constexpr int WellPixelsPerCell = 30;

// Material icons.
constexpr char32_t IconPause = Zorva::Icons::Pause;
constexpr char32_t IconLeft = Zorva::Icons::ChevronLeft;
constexpr char32_t IconRight = Zorva::Icons::ChevronRight;
constexpr char32_t IconDown = Zorva::Icons::ExpandMore;
constexpr char32_t IconFall = Zorva::Icons::VerticalAlignBottom;
constexpr char32_t IconRotate = Zorva::Icons::Rotate;
using Zorva::Icons::Utf8;

// The game's texts: white figures, muted captions of terms, neither wrapping.
constexpr Zorva::TextStyle Figure{68, FontWeight::Bold, Ink, TextAlignment::MiddleCenter, false};
constexpr Zorva::TextStyle CaptionStyle{30, FontWeight::SemiBold, Muted, TextAlignment::MiddleCenter, false};
constexpr Zorva::TextStyle RowLabel{46, FontWeight::SemiBold, Ink, TextAlignment::MiddleLeft, false};

// Cards with a faint rim on the dark backdrop.
constexpr Widgets::CardStyle SideCard{.Face = Card,
                                      .Rim = CardRim,
                                      .RimWidth = 3,
                                      .Radius = 26,
                                      .Inside = {.Top = 28},
                                      .Spacing = 2,
                                      .Align = Alignment::UpperCenter};
constexpr Widgets::CardStyle DialogCard{.Face = Card, .Rim = CardRim, .RimWidth = 3, .Radius = 44};

// A text under parent at a place of its own.
Zorva::Text& Place(Zorva::Text& text, Vector2 anchor, Vector2 position, Vector2 size) {
    text.Owner().Transform().SetAnchor(anchor, position, size);
    return text;
}

// A round on-screen key with an icon, acting on the press.
PushButton& MakePushButton(GameObject& parent, std::string name, char32_t icon, Color face) {
    constexpr float Size = 184;
    auto& object = Ui::MakeObject(parent, std::move(name), {0.5f, 0.5f}, {0, 0}, {Size, Size});
    auto& image = Ui::MakeImage(object, face, Size / 2);
    auto& button = object.AddComponent<PushButton>();
    button.TargetGraphic = &image;
    auto& glyph =
        Ui::MakeText(Ui::MakeFill(object, "Icon"), Utf8(icon), 112, Ink, TextAlignment::MiddleCenter);
    glyph.SetFamily(FontFamily::Icons);
    glyph.SetWrap(false);
    return button;
}

// A wide rounded button whose press detector comes before the button, so it hears the press.
Zorva::Button& MakeActionButton(GameObject& object, std::string label) {
    object.AddComponent<PointerHandler>();
    auto& button = Ui::MakeButton(object, std::move(label), Primary, Color::White(), 50);
    if (auto* text = object.GetComponentInChildren<Zorva::Text>(true))
        text->SetWrap(false);
    return button;
}

GameObject& MakeBackdrop(GameObject& root) {
    return Widgets::MakeScrim(root, "Backdrop", Color::Black().WithAlpha(0.62f)); // catches the game's taps
}

GameObject& MakeDialogCard(GameObject& root, Vector2 size) {
    auto& card = Widgets::MakeCard(root, "Panel", DialogCard);
    card.Transform().SetAnchor({0.5f, 0.5f}, {0, 40}, size);
    return card;
}

AlertView& BuildAlert(Zorva::Scene& scene) {
    auto& root = Ui::MakeSafeAreaCanvas(scene, "Alert", 10).Owner();
    auto& alert = root.AddComponent<AlertView>();
    MakeBackdrop(root);
    // The alert lays its title, buttons and card out itself as buttons come and go.
    auto& card = MakeDialogCard(root, {820, 600});
    auto& title = Place(Widgets::MakeLabel(root, "Title", "", Figure), {0.5f, 0.5f}, {0, 0}, {760, 120});
    auto& buttons = Ui::MakeObject(root, "Buttons", {0.5f, 0.5f}, {0, 0}, {640, 0});
    alert.titleText = &title;
    alert.buttonsContainer = &buttons;
    alert.panel = &card;
    alert.buttonTemplate = [](GameObject& container) -> Zorva::Button& {
        auto& object = Ui::MakeObject(container, "Button", {0.5f, 1}, {0, 0}, {640, 140});
        return MakeActionButton(object, "");
    };
    return alert;
}

SettingsView& BuildSettings(Zorva::Scene& scene, AudioPlayer& audio) {
    auto& root = Ui::MakeSafeAreaCanvas(scene, "Settings", 20).Owner();
    auto& settings = root.AddComponent<SettingsView>();
    MakeBackdrop(root);
    MakeDialogCard(root, {820, 780});
    settings.titleText =
        &Place(Widgets::MakeLabel(root, "Title", "", Figure), {0.5f, 0.5f}, {0, 330}, {760, 120});

    // A label and its switch in a row, one row a setting, under the title.
    auto& rows = Ui::MakeObject(root, "Rows", {0.5f, 0.5f}, {5, 80}, {710, 240});
    Ui::MakeColumn(rows, 40);
    auto makeRow = [&rows](std::string name, Zorva::Text*& label, Zorva::Toggle*& toggle) {
        auto& row = rows.CreateChild(name + "Row");
        Ui::MakeRow(row, 50).SetStretchChildren(false);
        Ui::LayoutOf(row).SetPreferredHeight(100);
        label = &Widgets::MakeLabel(row, name + "Label", "", RowLabel);
        Ui::LayoutOf(label->Owner()).SetPreferredSize({480, 100});
        auto& object = Ui::MakeObject(row, name + "Toggle", {0.5f, 0.5f}, {0, 0}, {180, 96});
        toggle = &Ui::MakeToggle(object, Track, SwitchOn, true);
    };
    Zorva::Text* musicLabel = nullptr;
    Zorva::Text* screenButtonsLabel = nullptr;
    Zorva::Toggle* musicToggle = nullptr;
    Zorva::Toggle* screenButtonsToggle = nullptr;
    makeRow("Music", musicLabel, musicToggle);
    makeRow("ScreenButtons", screenButtonsLabel, screenButtonsToggle);
    settings.musicLabel = musicLabel;
    settings.musicToggle = musicToggle;
    settings.screenButtonsLabel = screenButtonsLabel;
    settings.screenButtonsToggle = screenButtonsToggle;

    auto& close = Ui::MakeObject(root, "CloseButton", {0.5f, 0.5f}, {0, -210}, {640, 140});
    settings.closeButton = &MakeActionButton(close, Constant::Text::Close);
    settings.audioPlayer = &audio;
    return settings;
}

} // namespace

void RegisterRarorAzeDirurScene(Zorva::SceneManager& scenes) {
    RegisterRarorAzeDirurScene(scenes, ZORVA_GAME_SOUNDS_DIR);
}

void RegisterRarorAzeDirurScene(Zorva::SceneManager& scenes, std::string soundsDirectory) {
    scenes.Register(RarorAzeDirurSceneName, [directory = std::move(soundsDirectory)](Zorva::Scene& scene) {
        BuildRarorAzeDirurScene(scene, directory);
    });
}

void BuildRarorAzeDirurScene(Zorva::Scene& scene, const std::string& soundsDirectory) {
    auto& root = Ui::MakeSafeAreaCanvas(scene, "Game").Owner();
    // First on the root, so it steps the game before the views draw it in the same frame.
    auto& controller = root.AddComponent<GameController>();
    auto& audio = root.AddComponent<AudioPlayer>();
    audio.clipsDirectory = soundsDirectory;
    controller.audioPlayer = &audio;
    controller.musicClipPath = (std::filesystem::path(soundsDirectory) / "music.wav").string();

    auto& backgroundImage = Widgets::MakeBackground(root, Color::White());
    backgroundImage.SetSprite(BlockPictures::MakeGradient(BackdropTop, BackdropBottom));
    backgroundImage.SetRaycastTarget(false);

    // Header: the score in the middle, the pause button on the right.
    Place(
        Widgets::MakeTermText(root, "ScoreCaption", "RarorAzeDirur ScoreCaption", CaptionStyle.WithSize(32)),
        {0.5f, 1}, {0, -16}, {500, 44});
    auto& score = Place(Widgets::MakeLabel(root, "Score", "000000000", Figure.WithSize(84).WithInk(Gold)),
                        {0.5f, 1}, {0, -52}, {640, 100});
    auto& scoreView = score.Owner().AddComponent<ScoreView>();
    scoreView.scoreText = &score;
    controller.scoreView = &scoreView;

    auto& pause = Ui::MakeObject(root, "PauseButton", {1, 1}, {-40, -20}, {132, 132});
    auto& pauseButton = Ui::MakeIconButton(pause, IconPause, KeyFace, Ink, 95);
    pauseButton.OnClick.Subscribe(&controller, [&controller] { controller.OnPauseButtonTap(); });

    // The well: a rim, then the dark grid that the blocks are drawn on.
    const Vector2 wellSize{Cell * 10, Cell * 20};
    auto& rim = Ui::MakeObject(root, "Well", {0.5f, 0.5f}, WellCentre, wellSize + Vector2{32, 32});
    Ui::MakeImage(rim, Frame, 20).SetRaycastTarget(false);
    auto& boardObject = Ui::MakeObject(root, "Board", {0.5f, 0.5f}, WellCentre, wellSize);
    auto& wellImage = Ui::MakeImage(boardObject, Color::White());
    wellImage.SetSprite(BlockPictures::MakeWell(10, 20, WellPixelsPerCell));
    wellImage.SetRaycastTarget(false);
    auto& boardView = boardObject.AddComponent<BoardView>();
    boardView.blockSprites = BlockPictures::MakeBlockSprites();
    boardView.shadowBlockSprite = BlockPictures::MakeShadow();
    controller.boardView = &boardView;

    // Left of the well: level and lines.
    // Each figure under its caption; the figures come first among the card's children, so that the
    // card's text (what automation reads of "Level") is the level's.
    Widgets::CardStyle counters = SideCard;
    counters.Stacks = false;
    auto& level = Widgets::MakeCard(root, "Level", counters);
    level.Transform().SetAnchor({0, 1}, {14, -176}, {168, 384});
    auto& levelNumber =
        Place(Widgets::MakeLabel(level, "LevelNumber", "1", Figure), {0.5f, 1}, {0, -70}, {168, 84});
    auto& linesNumber =
        Place(Widgets::MakeLabel(level, "LinesNumber", "0", Figure), {0.5f, 1}, {0, -266}, {168, 84});
    Place(Widgets::MakeTermText(level, "LevelCaption", "RarorAzeDirur LevelCaption", CaptionStyle), {0.5f, 1},
          {0, -28}, {168, 40});
    Place(Widgets::MakeTermText(level, "LinesCaption", "RarorAzeDirur LinesCaption", CaptionStyle), {0.5f, 1},
          {0, -224}, {168, 40});
    auto& levelView = level.AddComponent<LevelView>();
    levelView.level = &levelNumber;
    levelView.lines = &linesNumber;
    controller.levelView = &levelView;

    // Right of the well: the next piece, drawn about the centre of its box.
    Widgets::CardStyle nextCard = SideCard;
    nextCard.Spacing = 11;
    nextCard.Stretch = false;
    auto& next = Widgets::MakeCard(root, "NextPanel", nextCard);
    next.Transform().SetAnchor({1, 1}, {-14, -176}, {168, 250});
    Ui::LayoutOf(
        Widgets::MakeTermText(next, "NextCaption", "RarorAzeDirur NextCaption", CaptionStyle).Owner())
        .SetPreferredHeight(40);
    auto& nextPiece = Ui::MakeObject(next, "NextPiece", {0.5f, 0.5f}, {0, 0}, {136, 136});
    auto& pieceView = nextPiece.AddComponent<PieceView>();
    pieceView.blockSprites = boardView.blockSprites;
    controller.nextPieceView = &pieceView;

    // The on-screen keys under the well.
    auto& panel = Ui::MakeObject(root, "ButtonPanel", {0.5f, 0}, {0, 24}, {1040, 296});
    Ui::MakeRow(panel, 26, {}, Alignment::MiddleCenter).SetStretchChildren(false);
    controller.screenButtons = &panel;
    auto& left = MakePushButton(panel, "LeftButton", IconLeft, KeyFace);
    auto& down = MakePushButton(panel, "DownButton", IconDown, KeyFace);
    auto& right = MakePushButton(panel, "RightButton", IconRight, KeyFace);
    auto& fall = MakePushButton(panel, "FallButton", IconFall, FallFace);
    auto& rotate = MakePushButton(panel, "RotateButton", IconRotate, RotateFace);
    // Moves repeat while held, as the arrow keys do; a drop and a turn happen once per press.
    for (auto [button, act] : {std::pair{&left, &GameController::OnMoveLeftButtonTap},
                               std::pair{&right, &GameController::OnMoveRightButtonTap},
                               std::pair{&down, &GameController::OnMoveDownButtonTap}}) {
        // A copy for the lambdas: Clang 14 cannot capture a structured binding.
        button->OnPush.Subscribe(&controller, [&controller, tap = act] { (controller.*tap)(); });
        button->OnPushAndHold.Subscribe(&controller, [&controller, tap = act] { (controller.*tap)(); });
    }
    fall.OnPush.Subscribe(&controller, [&controller] { controller.OnFallButtonTap(); });
    rotate.OnPush.Subscribe(&controller, [&controller] { controller.OnRotateButtonTap(); });

    // In the panel's place while it is hidden: how to play by touch.
    auto& hint = Ui::MakeObject(root, "GestureHint", {0.5f, 0}, {0, 100}, {1000, 180});
    Ui::MakeColumn(hint, 20);
    for (auto [name, term] : {std::pair{"Moves", "RarorAzeDirur GestureHint Moves"},
                              std::pair{"Drops", "RarorAzeDirur GestureHint Drops"}}) {
        auto& line =
            Widgets::MakeTermText(hint, name, term, CaptionStyle.WithSize(42).WithWeight(FontWeight::Medium));
        Ui::LayoutOf(line.Owner()).SetPreferredHeight(70);
    }
    controller.gestureHint = &hint;

    controller.alertView = &BuildAlert(scene);
    controller.settingsView = &BuildSettings(scene, audio);
}

} // namespace Kolvar
