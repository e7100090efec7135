#pragma once

#include "game/view/GameController.h"
#include "game/view/RarorAzeDirurScene.h"
#include "game/view/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Kolvar::Testing {

constexpr double Frame = 1.0 / 60.0;

// The game scene loaded in a real runtime with an event system and fake services: an in-memory
// store and a recording audio output among them. Taps and keys go through the runtime's input, as a player's
// would.
class GameScene : public ::testing::Test {
protected:
    // Runs before the scene loads, e.g. to store settings first.
    virtual void BeforeLoad() {}

    void SetUp() override {
        BeforeLoad();
        RegisterRarorAzeDirurScene(runtime.Scenes(), ZORVA_GAME_SOUNDS_DIR);
        runtime.Scenes().LoadScene(RarorAzeDirurSceneName);
        for (int i = 0; i < 10 && !(controller && controller->GetGame()); ++i) {
            runtime.Step(Frame);
            auto* root = runtime.Scenes().Find("Game");
            if (!controller && root)
                controller = root->GetComponent<GameController>();
        }
        ASSERT_TRUE(controller && controller->GetGame()) << "the game scene did not start";
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            runtime.Step(Frame);
    }

    Zorva::GameObject& Object(const std::string& pathOrName) {
        Zorva::GameObject* object = runtime.Scenes().Find(pathOrName);
        EXPECT_NE(object, nullptr) << "no object " << pathOrName;
        if (!object)
            throw std::runtime_error("no object " + pathOrName);
        return *object;
    }

    Zorva::Vector2 Centre(const std::string& pathOrName) {
        return Object(pathOrName).Transform().WorldRect().Center();
    }

    // A tap at the element's centre: down in one frame, up in the next.
    void Tap(const std::string& pathOrName) {
        const Zorva::Vector2 at = Centre(pathOrName);
        runtime.GetInput().PointerDown(0, at);
        Step();
        runtime.GetInput().PointerUp(0, at);
        Step();
    }

    void Key(Zorva::KeyCode key) {
        runtime.GetInput().PressKey(key);
        Step();
        runtime.GetInput().ReleaseKey(key);
        Step();
    }

    std::string TextOf(const std::string& pathOrName) {
        Zorva::GameObject& object = Object(pathOrName);
        Zorva::Text* text = object.GetComponent<Zorva::Text>();
        if (!text)
            text = object.GetComponentInChildren<Zorva::Text>(true);
        return text ? text->GetText() : std::string("(no text)");
    }

    // Labels of the alert's buttons, in order.
    std::vector<std::string> AlertButtons() {
        std::vector<std::string> labels;
        for (Zorva::Button* button : controller->alertView->Buttons())
            labels.push_back(button->Owner().GetComponentInChildren<Zorva::Text>(true)->GetText());
        return labels;
    }

    bool IsActive(const std::string& pathOrName) { return Object(pathOrName).ActiveInHierarchy(); }

    Game& TheGame() { return *controller->GetGame(); }
    Board& TheBoard() { return *controller->GetBoard(); }

    std::vector<Kolvar::Position> PiecePositions() {
        std::vector<Kolvar::Position> positions;
        if (const Piece* piece = TheBoard().CurrentPiece())
            for (const auto& block : piece->blocks)
                positions.push_back(block->Position);
        return positions;
    }

    // Drops pieces with the space key until the falling piece can turn.
    void DropUntilTurningPiece() {
        for (int i = 0; i < 20 && TheBoard().CurrentPiece()->Type == PieceType::O; ++i)
            Key(Zorva::KeyCode::Space);
        ASSERT_NE(TheBoard().CurrentPiece()->Type, PieceType::O);
    }

    Zorva::Runtime runtime;
    Zorva::FakeServices& fakes = Zorva::FakeServices::Install(runtime);
    Zorva::MemoryKeyValueStore& store = fakes.Store;
    Zorva::RecordingAudioOutput& audio = fakes.Audio;
    Zorva::EventSystem events{runtime};
    GameController* controller = nullptr;
};

} // namespace Kolvar::Testing
