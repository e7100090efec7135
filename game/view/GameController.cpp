/*
 * Ties the rules of the game to the scene. Awake prepares the music and applies the settings;
 * Start builds the board, the input and the game, subscribes the sounds and hands the results to
 * the views; from then on Update steps the game by the frame time. Button taps reach that same
 * game as actions, while pausing and finishing both fill one shared alert, whose buttons resume,
 * restart or lead on to the settings.
 */
#include "game/view/GameController.h"

#include "game/view/ConstantText.h"
#include "game/view/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/services/IAudioOutput.h"

namespace Kolvar {

void GameController::Awake() {
    musicAudioSource =
        std::make_unique<MusicSource>(GetRuntime().Services().Get<Zorva::IAudioOutput>(), musicClipPath);
    // The music source has to exist by now, because HandlePlayerSettings skips the music without
    // one. This direct call applies the settings already in force; the subscription covers later
    // changes.
    HandlePlayerSettings();
    Settings::ChangedEvent.Subscribe(this, [this] { HandlePlayerSettings(); });
}

void GameController::Start() {
    // The same 10 by 20 cells for which the scene sizes and draws the well.
    board = std::make_unique<Board>(10, 20);
    if (auto* view = boardView.Get())
        view->SetBoard(*board);
    if (auto* view = nextPieceView.Get())
        view->SetBoard(*board);

    keyboardInput = std::make_unique<KeyboardInput>(GetRuntime());
    TouchInput* touch = boardView ? &boardView->GetTouchInput() : nullptr;
    universalInput = std::make_unique<UniversalInput>(std::vector<IPlayerInput*>{keyboardInput.get(), touch});
    game = std::make_unique<Game>(*board, *universalInput);

    // Subscribed before game->Start(), so that an event raised while starting is heard too.
    game->FinishedEvent.Subscribe([this] { OnGameFinished(); });
    game->PieceFinishedFallingEvent.Subscribe([this] {
        if (auto* player = audioPlayer.Get())
            player->PlayPieceDropClip();
    });
    game->PieceRotatedEvent.Subscribe([this] {
        if (auto* player = audioPlayer.Get())
            player->PlayPieceRotateClip();
    });
    game->PieceMovedEvent.Subscribe([this] {
        if (auto* player = audioPlayer.Get())
            player->PlayPieceMoveClip();
    });

    game->Start();
    if (auto* view = scoreView.Get())
        view->SetGame(*game);
    if (auto* view = levelView.Get())
        view->SetGame(*game);
}

void GameController::Update() {
    if (game)
        game->Update(GetRuntime().DeltaTime());
}

void GameController::OnPauseButtonTap() {
    if (!game)
        return;
    game->Pause();
    ShowPauseView();
}

void GameController::OnMoveLeftButtonTap() {
    SetNextAction(PlayerAction::MoveLeft);
}

void GameController::OnMoveRightButtonTap() {
    SetNextAction(PlayerAction::MoveRight);
}

void GameController::OnMoveDownButtonTap() {
    SetNextAction(PlayerAction::MoveDown);
}

void GameController::OnFallButtonTap() {
    SetNextAction(PlayerAction::Fall);
}

void GameController::OnRotateButtonTap() {
    SetNextAction(PlayerAction::Rotate);
}

void GameController::SetNextAction(PlayerAction action) {
    if (game)
        game->SetNextAction(action);
}

void GameController::OnGameFinished() {
    AlertView* alert = alertView.Get();
    if (!alert)
        return;
    // Whatever the alert showed before gives way.
    alert->Hide();
    alert->SetTitle(Constant::Text::GameFinished);
    // The first callback does the work; the second only plays a sound, and stays silent when there
    // is no audio player.
    alert->AddButton(
        Constant::Text::PlayAgain, [this] { game->Start(); },
        [this] {
            if (auto* player = audioPlayer.Get())
                player->PlayNewGameClip();
        });
    alert->Show();
}

void GameController::ShowPauseView() {
    AlertView* alert = alertView.Get();
    if (!alert)
        return;
    // Reached from the pause button and again from the settings, so the title and all three
    // buttons are set up afresh on each call.
    alert->Hide();
    alert->SetTitle(Constant::Text::GamePaused);
    alert->AddButton(
        Constant::Text::Resume, [this] { game->Resume(); },
        [this] {
            if (auto* player = audioPlayer.Get())
                player->PlayResumeClip();
        });
    alert->AddButton(
        Constant::Text::NewGame, [this] { game->Start(); },
        [this] {
            if (auto* player = audioPlayer.Get())
                player->PlayNewGameClip();
        });
    alert->AddButton(
        Constant::Text::Settings, [this] { ShowSettingsView(); },
        [this] {
            if (auto* player = audioPlayer.Get())
                player->PlayResumeClip();
        });
    alert->Show();
}

void GameController::ShowSettingsView() {
    // The callback leads back to the pause alert. Nothing on this path calls Resume, so opening
    // the settings leaves the game paused.
    if (auto* view = settingsView.Get())
        view->Show([this] { ShowPauseView(); });
}

void GameController::HandlePlayerSettings() {
    // One flag drives the panel, the hint and the gestures, so they cannot disagree. Each state is
    // set outright, not toggled, so running this again with unchanged settings gives the same
    // result.
    const bool screenButtonsEnabled = Settings::ScreenButonsEnabled();
    if (auto* panel = screenButtons.Get())
        panel->SetActive(screenButtonsEnabled);
    if (auto* hint = gestureHint.Get())
        hint->SetActive(!screenButtonsEnabled);
    if (auto* view = boardView.Get())
        view->GetTouchInput().SetEnabled(!screenButtonsEnabled);
    if (musicAudioSource)
        musicAudioSource->SetPlaying(Settings::MusicEnabled());
}

} // namespace Kolvar
