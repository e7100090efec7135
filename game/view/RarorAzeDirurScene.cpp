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
#include "platform/i18n/TermText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MaterialIcons.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"

#include <filesystem>
#include <utility>

namespace Kolvar {

namespace {

using Zorva::Color;
using Zorva::FontFamily;
using Zorva::FontWeight;
using Zorva::GameObject;
using Zorva::TextAlignment;
using Zorva::Vector2;
namespace Ui = Zorva::Ui;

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

Zorva::Text& MakeLabel(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                       std::string text, float fontSize, Color color, FontWeight weight,
                       TextAlignment alignment = TextAlignment::MiddleCenter) {
    auto& object = Ui::MakeObject(parent, std::move(name), anchor, position, size);
    auto& label = Ui::MakeText(object, std::move(text), fontSize, color, alignment, weight);
    label.SetWrap(false);
    return label;
}

// A muted, centred text of a term, in the current language.
Zorva::Text& MakeCaption(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                         std::string term, float fontSize, FontWeight weight = FontWeight::SemiBold) {
    return Ui::MakeTermText(parent, std::move(name), anchor, position, size, std::move(term), fontSize, Muted,
                            weight, TextAlignment::MiddleCenter);
}

// A card with a faint rim: the rim is the object's own picture, the face a child.
GameObject& MakeCard(GameObject& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                     float radius) {
    auto& card = Ui::MakeObject(parent, std::move(name), anchor, position, size);
    Ui::MakeImage(card, CardRim, radius);
    Ui::MakeImage(Ui::MakeFill(card, "Face", 3), Card, radius - 3).SetRaycastTarget(false);
    return card;
}

// A round on-screen key with an icon, acting on the press.
PushButton& MakePushButton(GameObject& parent, std::string name, float x, char32_t icon, Color face) {
    constexpr float Size = 184;
    auto& object = Ui::MakeObject(parent, std::move(name), {0.5f, 0.5f}, {x, 0}, {Size, Size});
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
    auto& backdrop = Ui::MakeFill(root, "Backdrop");
    Ui::MakeImage(backdrop, Color::Black().WithAlpha(0.62f)); // catches the taps meant for the game
    return backdrop;
}

AlertView& BuildAlert(Zorva::Scene& scene) {
    auto& root = Ui::MakeSafeAreaCanvas(scene, "Alert", 10).Owner();
    auto& alert = root.AddComponent<AlertView>();
    MakeBackdrop(root);
    auto& card = MakeCard(root, "Panel", {0.5f, 0.5f}, {0, 40}, {820, 600}, 44);
    auto& title = MakeLabel(root, "Title", {0.5f, 0.5f}, {0, 0}, {760, 120}, "", 68, Ink, FontWeight::Bold);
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
    MakeCard(root, "Panel", {0.5f, 0.5f}, {0, 40}, {820, 780}, 44);
    settings.titleText =
        &MakeLabel(root, "Title", {0.5f, 0.5f}, {0, 330}, {760, 120}, "", 68, Ink, FontWeight::Bold);

    settings.musicLabel = &MakeLabel(root, "MusicLabel", {0.5f, 0.5f}, {-110, 150}, {480, 100}, "", 46, Ink,
                                     FontWeight::SemiBold, TextAlignment::MiddleLeft);
    auto& music = Ui::MakeObject(root, "MusicToggle", {0.5f, 0.5f}, {270, 150}, {180, 96});
    settings.musicToggle = &Ui::MakeToggle(music, Track, SwitchOn, true);

    settings.screenButtonsLabel = &MakeLabel(root, "ScreenButtonsLabel", {0.5f, 0.5f}, {-110, 10}, {480, 100},
                                             "", 46, Ink, FontWeight::SemiBold, TextAlignment::MiddleLeft);
    auto& screenButtons = Ui::MakeObject(root, "ScreenButtonsToggle", {0.5f, 0.5f}, {270, 10}, {180, 96});
    settings.screenButtonsToggle = &Ui::MakeToggle(screenButtons, Track, SwitchOn, true);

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

    auto& background = Ui::MakeFill(root, "Background");
    auto& backgroundImage = Ui::MakeImage(background, Color::White());
    backgroundImage.SetSprite(BlockPictures::MakeGradient(BackdropTop, BackdropBottom));
    backgroundImage.SetRaycastTarget(false);

    // Header: the score in the middle, the pause button on the right.
    MakeCaption(root, "ScoreCaption", {0.5f, 1}, {0, -16}, {500, 44}, "RarorAzeDirur ScoreCaption", 32);
    auto& score =
        MakeLabel(root, "Score", {0.5f, 1}, {0, -52}, {640, 100}, "000000000", 84, Gold, FontWeight::Bold);
    auto& scoreView = score.Owner().AddComponent<ScoreView>();
    scoreView.scoreText = &score;
    controller.scoreView = &scoreView;

    auto& pause = Ui::MakeObject(root, "PauseButton", {1, 1}, {-40, -20}, {132, 132});
    auto& pauseButton = Ui::MakeButton(pause, Utf8(IconPause), KeyFace, Ink, 76);
    if (auto* glyph = pause.GetComponentInChildren<Zorva::Text>(true)) {
        glyph->SetFamily(FontFamily::Icons);
        glyph->SetWrap(false);
    }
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
    auto& level = MakeCard(root, "Level", {0, 1}, {14, -176}, {168, 384}, 26);
    auto& levelNumber =
        MakeLabel(level, "LevelNumber", {0.5f, 1}, {0, -70}, {168, 84}, "1", 68, Ink, FontWeight::Bold);
    auto& linesNumber =
        MakeLabel(level, "LinesNumber", {0.5f, 1}, {0, -266}, {168, 84}, "0", 68, Ink, FontWeight::Bold);
    MakeCaption(level, "LevelCaption", {0.5f, 1}, {0, -28}, {168, 40}, "RarorAzeDirur LevelCaption", 30);
    MakeCaption(level, "LinesCaption", {0.5f, 1}, {0, -224}, {168, 40}, "RarorAzeDirur LinesCaption", 30);
    auto& levelView = level.AddComponent<LevelView>();
    levelView.level = &levelNumber;
    levelView.lines = &linesNumber;
    controller.levelView = &levelView;

    // Right of the well: the next piece, drawn about the centre of its box.
    auto& next = MakeCard(root, "NextPanel", {1, 1}, {-14, -176}, {168, 250}, 26);
    MakeCaption(next, "NextCaption", {0.5f, 1}, {0, -28}, {168, 40}, "RarorAzeDirur NextCaption", 30);
    auto& nextPiece = Ui::MakeObject(next, "NextPiece", {0.5f, 0.5f}, {0, -22}, {136, 136});
    auto& pieceView = nextPiece.AddComponent<PieceView>();
    pieceView.blockSprites = boardView.blockSprites;
    controller.nextPieceView = &pieceView;

    // The on-screen keys under the well.
    auto& panel = Ui::MakeObject(root, "ButtonPanel", {0.5f, 0}, {0, 24}, {1040, 296});
    controller.screenButtons = &panel;
    auto& left = MakePushButton(panel, "LeftButton", -420, IconLeft, KeyFace);
    auto& down = MakePushButton(panel, "DownButton", -210, IconDown, KeyFace);
    auto& right = MakePushButton(panel, "RightButton", 0, IconRight, KeyFace);
    auto& fall = MakePushButton(panel, "FallButton", 210, IconFall, FallFace);
    auto& rotate = MakePushButton(panel, "RotateButton", 420, IconRotate, RotateFace);
    // Moves repeat while held, as the arrow keys do; a drop and a turn happen once per press.
    for (auto [button, act] : {std::pair{&left, &GameController::OnMoveLeftButtonTap},
                               std::pair{&right, &GameController::OnMoveRightButtonTap},
                               std::pair{&down, &GameController::OnMoveDownButtonTap}}) {
        // Copied into the lambdas by name: a structured binding cannot be captured under Clang 14.
        auto move = act;
        button->OnPush.Subscribe(&controller, [&controller, move] { (controller.*move)(); });
        button->OnPushAndHold.Subscribe(&controller, [&controller, move] { (controller.*move)(); });
    }
    fall.OnPush.Subscribe(&controller, [&controller] { controller.OnFallButtonTap(); });
    rotate.OnPush.Subscribe(&controller, [&controller] { controller.OnRotateButtonTap(); });

    // In the panel's place while it is hidden: how to play by touch.
    auto& hint = Ui::MakeObject(root, "GestureHint", {0.5f, 0}, {0, 100}, {1000, 180});
    MakeCaption(hint, "Moves", {0.5f, 1}, {0, 0}, {1000, 70}, "RarorAzeDirur GestureHint Moves", 42,
                FontWeight::Medium);
    MakeCaption(hint, "Drops", {0.5f, 0}, {0, 20}, {1000, 70}, "RarorAzeDirur GestureHint Drops", 42,
                FontWeight::Medium);
    controller.gestureHint = &hint;

    controller.alertView = &BuildAlert(scene);
    controller.settingsView = &BuildSettings(scene, audio);
}

} // namespace Kolvar
