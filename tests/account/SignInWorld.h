#pragma once

#include "platform/base/Log.h"
#include "platform/fakes/RecordingAnalytics.h"
#include "platform/fakes/RecordingAudioOutput.h"
#include "platform/fakes/RecordingHttpService.h"
#include "platform/i18n/Localisation.h"
#include "tests/core/CoreWorld.h"
#include "tests/desktop_http/TestCertificates.h"
#include "tests/desktop_http/TestHttpsServer.h"
#include "tests/service/TestService.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorva {
class GameObject;
class LocalDataAccessScript;
class Text;
} // namespace Zorva

namespace Zorva::Testing {

// The real app from the bootloader on, with the sign-in scene, against the local service in this
// process: a stand-in main scene that holds just the main view controller, and a stand-in home menu.
// The store lives in a folder that survives Restart, as the phone's would.
class SignInTest : public ::testing::Test {
protected:
    SignInTest();
    ~SignInTest() override;

    // Starts the service; settings given here replace the seed's (values may hold "{Base}").
    void StartService(const std::map<std::string, std::string>& settings = {});
    // Starts the app (again) on the same store, online unless told otherwise.
    void Boot(bool online = true);
    void Restart(bool online = true);
    // A new install: the store is emptied before the app starts again.
    void Reinstall();
    // Writes preferences into the store before the app starts, as an earlier run would have.
    void Plant(const std::function<void(LocalDataAccessScript&)>& write);
    // An address on loopback where nothing answers.
    static std::string UnreachableUrl();

    // Runs frames until the condition holds (10 s of real time at most).
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10);
    bool WaitForSignInScreen();
    bool WaitForHome();
    // Runs frames until the loading panel has been shown and is hidden again, or was never needed.
    bool WaitUntilIdle();

    GameObject* Find(const std::string& name) const;
    bool IsShown(const std::string& name) const;
    // The text of the object's Text, or of the first one below it.
    std::string TextOf(const std::string& name) const;
    Text* TextComponentOf(const std::string& name) const;
    bool IsInteractable(const std::string& name) const;

    // As a visitor would: a tap where the object shows, typing into the focused field, Return.
    ::testing::AssertionResult Tap(const std::string& name);
    void Type(const std::string& text);
    void PressReturn();
    void ClearField(const std::string& name);
    // Taps the field, replaces its text by typing, and presses Return.
    ::testing::AssertionResult EnterText(const std::string& field, const std::string& text);

    // The newest code the service sent to this account by "Email" or "Phone" ("" when none).
    std::string OutboxCode(const std::string& accountEmail, const std::string& kind = "Email") const;
    // Every message of the outbox as (account, kind, destination, code).
    std::vector<std::vector<std::string>> Outbox() const;

    // The whole sign-in by e-mail, from the e-mail entry to the home menu.
    ::testing::AssertionResult SignInByEmail(const std::string& email);

    // Requests that reached the service, as "POST /api/Name".
    size_t ServiceRequests(const std::string& operation) const;
    // The bodies of the requests the app sent to an operation since the last Boot, in order.
    std::vector<std::string> SentBodies(const std::string& operation) const;
    std::string StoredText(const std::string& key) const;
    bool Stored(const std::string& key) const;

    static std::string English(const std::string& term);

    TestCertificates certificates;
    TestHttpsServer echo{certificates};
    std::unique_ptr<TestService> service;
    std::unique_ptr<CoreWorld> world;
    std::filesystem::path dataDir;
    // Kept across restarts; every request passes on to the real client.
    RecordingAnalytics analytics;
    RecordingAudioOutput audio;
    RecordingHttpService http;
    Localisation texts;
    LogCapture log;
    // Set once the sign-in scene has been loaded since the last Boot.
    bool signInSceneSeen = false;

private:
    std::filesystem::path _caBundle;
    std::filesystem::path _seedFile;
};

} // namespace Zorva::Testing
