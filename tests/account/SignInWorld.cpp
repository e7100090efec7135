/*
 * Runs the app in process against a local service and drives it as a visitor would, for the
 * sign-in tests. StartService must come first, since Boot takes the address, access code and
 * certificate bundle from it; Plant fits between the two. Boot builds a fresh world on the same
 * data folder, and Restart and Reinstall go through it again while the service and the recorders
 * live on. The helpers find objects by name, send pointer and key input, and run frames so that
 * the app can react. What happened is then read from the screen, the store, the service's log and
 * outbox, or the recorded requests.
 */
#include "tests/account/SignInWorld.h"

#include "account/LoginScene.h"
#include "core/ApplicationManagerScript.h"
#include "core/BootloaderScene.h"
#include "core/LocalDataAccessScript.h"
#include "mainview/MainViewManagerScript.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <fstream>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Zorva::Testing {

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Only the folder and the texts are ready after this. The service and the app wait for
// StartService and Boot, so a test can choose settings or plant preferences first.
SignInTest::SignInTest() : dataDir(TestService::MakeTempDir()) {
    texts.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
    Localisation::SetCurrent(&texts);
}

// The app goes first because it still uses the recorders, the texts and the service. The removals
// take an error code, so a file that cannot be deleted does not throw out of the destructor.
SignInTest::~SignInTest() {
    world.reset();
    Localisation::SetCurrent(nullptr);
    service.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    // Empty unless StartService was given settings. The seed and the bundle lie beside the data
    // folder, not in it, so removing the folder does not remove them.
    if (!_seedFile.empty())
        std::filesystem::remove(_seedFile, ec);
    if (!_caBundle.empty())
        std::filesystem::remove(_caBundle, ec);
}

void SignInTest::StartService(const std::map<std::string, std::string>& settings) {
    std::filesystem::path seed = TestService::DemoSeedFile();
    if (!settings.empty()) {
        // The demo seed itself stays untouched: a copy is changed, and only in the settings of its
        // first institution.
        auto document = nlohmann::json::parse(ReadFile(seed));
        for (const auto& [key, value] : settings)
            document["Institutions"][0]["Settings"][key] = value;
        // A data folder /tmp/abc gives /tmp/abc-seed.json. Being outside the folder, the file
        // survives Reinstall, which empties it.
        _seedFile = dataDir.parent_path() / (dataDir.filename().string() + "-seed.json");
        // The unnamed stream is destroyed at the end of this statement, so the file is complete
        // before the service opens it.
        std::ofstream(_seedFile) << document.dump(2);
        seed = _seedFile;
    }
    service = std::make_unique<TestService>(seed);
    // The app trusts the service and the echo peer beside it.
    _caBundle = dataDir.parent_path() / (dataDir.filename().string() + "-ca.pem");
    // The line break keeps the end line of the first certificate apart from the begin line of the
    // second, even if the first file does not end in one.
    std::ofstream(_caBundle) << ReadFile(service->CaFile()) << "\n" << ReadFile(certificates.CaPath());
}

void SignInTest::Boot(bool online) {
    ASSERT_TRUE(service) << "StartService first";
    BuildConfiguration c;
    c.Environment = {"QUAV", service->Demo().InitialAccessCode, "7", "false"};
    c.InitialZorvaDataUrl = service->BaseUrl() + "/api/InitialZorvaData";
    c.FallbackEncodedServiceKey = "unused";
    c.ScramblingShift = service->Demo().KeyShift;
    c.SiteBaseUrl = service->BaseUrl() + "/site/";
    c.CaBundle = _caBundle.string();

    // Any earlier world must be gone by now, as Restart and Reinstall see to. Assigning over a
    // living one would build the new world while the old still had the same folder open.
    world = std::make_unique<CoreWorld>(c.CaBundle, dataDir);
    ServiceRegistry& services = world->runtime.Services();
    services.Register<IAnalytics>(analytics);
    services.Register<IAudioOutput>(audio);
    world->Fakes.Assets.Path = (std::filesystem::path(ZORVA_SOURCE_DIR) / "assets").string();
    // The recorder outlives each world but passes requests to a client the world owns, so it has
    // to be pointed at the new one on every Boot.
    http.Inner = world->Http.get();
    http.Sent.clear();
    services.Register<IHttpService>(http);
    world->SetOnline(online);

    auto& scenes = world->runtime.Scenes();
    RegisterBootloaderScene(scenes, c);
    scenes.Register("ZorvaMainScene", [](Scene& scene) {
        scene.CreateRoot("MainViewManager").AddComponent<MainViewManagerScript>();
    });
    scenes.Register("LoggedInHomeMenu", [](Scene& scene) { scene.CreateRoot("HomeMenuRoot"); });
    RegisterLoginScene(scenes);
    signInSceneSeen = false;
    // Checked at the end of every frame and never set back, so a sign-in scene that appears only
    // briefly still counts. The hook belongs to this runtime and is added anew for each world.
    world->runtime.AddFrameHook(FramePhase::EndOfFrame, [this] {
        signInSceneSeen |= world->runtime.Scenes().IsLoaded(LoginSceneName);
    });
    scenes.LoadScene(BootloaderSceneName);
}

void SignInTest::Restart(bool online) {
    world.reset();
    Boot(online);
}

// The app is closed before its folder is removed, so nothing holds the store open. The service
// keeps running, and its log and outbox still hold what came before.
void SignInTest::Reinstall() {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir, ec);
    Boot();
}

// A short-lived world writes through the app's own preference code, so the entries have the form
// the app reads. It is destroyed on return, which releases the folder before Boot opens it.
void SignInTest::Plant(const std::function<void(LocalDataAccessScript&)>& write) {
    ASSERT_FALSE(world) << "plant before the app starts";
    CoreWorld earlier(_caBundle.string(), dataDir);
    write(earlier.runtime.CreateObject("Preferences").AddComponent<LocalDataAccessScript>());
}

std::string SignInTest::UnreachableUrl() {
    return "https://127.0.0.1:" + std::to_string(TestHttpsServer::RefusedPort()) + "/api/Nothing";
}

bool SignInTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    return world->RunUntil(condition, seconds);
}

bool SignInTest::WaitForSignInScreen() {
    // Shown, and past its first frame (its sections have started).
    bool shown = RunUntil([&] { return IsShown("LoginPanel") && !IsShown("DestinationsPanel"); });
    // These frames run even after a timeout; the result still tells whether the screen appeared.
    world->Frames(2);
    return shown;
}

// During the change of scenes both can be loaded at once, so home counts only when the sign-in
// scene has gone as well.
bool SignInTest::WaitForHome() {
    return RunUntil([&] {
        auto& scenes = world->runtime.Scenes();
        return scenes.IsLoaded("LoggedInHomeMenu") && !scenes.IsLoaded(LoginSceneName);
    });
}

bool SignInTest::WaitUntilIdle() {
    // A missing panel counts as hidden. The result therefore says only that nothing is loading,
    // not that the last request succeeded, and callers check the panel they expect next.
    bool idle = RunUntil([&] { return !IsShown("LoadingPanel"); });
    world->Frames(1); // buttons replaced in the last frame are gone now
    return idle;
}

// Null while no app runs, which the lookups below turn into false or an empty text.
GameObject* SignInTest::Find(const std::string& name) const {
    return world ? world->runtime.Scenes().Find(name) : nullptr;
}

bool SignInTest::IsShown(const std::string& name) const {
    GameObject* object = Find(name);
    return object && object->ActiveInHierarchy();
}

// Inactive children are searched too, so TextOf also reads a message that is not on the screen.
// Use IsShown to check that it is visible.
Text* SignInTest::TextComponentOf(const std::string& name) const {
    GameObject* object = Find(name);
    return object ? object->GetComponentInChildren<Text>(true) : nullptr;
}

std::string SignInTest::TextOf(const std::string& name) const {
    Text* text = TextComponentOf(name);
    return text ? text->GetText() : std::string();
}

bool SignInTest::IsInteractable(const std::string& name) const {
    GameObject* object = Find(name);
    auto* control = object ? object->GetComponent<Selectable>() : nullptr;
    return control && control->IsInteractable();
}

::testing::AssertionResult SignInTest::Tap(const std::string& name) {
    GameObject* object = Find(name);
    if (!object)
        return ::testing::AssertionFailure() << "no object named " << name;
    if (!object->ActiveInHierarchy())
        return ::testing::AssertionFailure() << name << " is not shown";
    Vector2 point;
    // The point comes from the event system, so an object that is active but covered by another
    // fails here, as it would under a finger.
    if (!world->events.FindTapPoint(*object, point))
        return ::testing::AssertionFailure() << name << " cannot be tapped (covered or not interactable)";
    // Press and release land on the same point with no frame between them, then two frames give
    // the app time to act.
    world->runtime.GetInput().PointerDown(0, point);
    world->runtime.GetInput().PointerUp(0, point);
    world->Frames(2);
    return ::testing::AssertionSuccess();
}

void SignInTest::Type(const std::string& text) {
    world->runtime.GetInput().TypeText(text);
    world->Frames(1);
}

void SignInTest::PressReturn() {
    world->runtime.GetInput().PressKey(KeyCode::Return);
    world->runtime.GetInput().ReleaseKey(KeyCode::Return);
    world->Frames(2);
}

void SignInTest::ClearField(const std::string& name) {
    GameObject* object = Find(name);
    if (auto* field = object ? object->GetComponent<InputField>() : nullptr)
        field->SetText("");
}

::testing::AssertionResult SignInTest::EnterText(const std::string& field, const std::string& text) {
    // The tap gives the field the focus, which Type relies on because it sends its text to the
    // input and names no field.
    if (auto tapped = Tap(field); !tapped)
        return tapped;
    ClearField(field);
    Type(text);
    PressReturn();
    return ::testing::AssertionSuccess();
}

// Reads over HTTP from the running service. A failed read marks the test as failed but returns an
// empty list, so the caller goes on.
std::vector<std::vector<std::string>> SignInTest::Outbox() const {
    std::vector<std::vector<std::string>> messages;
    auto client = service->Client();
    auto result = client->Get("/outbox");
    if (!result || result->status != 200) {
        ADD_FAILURE() << "the outbox could not be read";
        return messages;
    }
    // Absent values become empty strings, so each entry has four parts and OutboxCode can index
    // them without checking.
    for (const auto& m : nlohmann::json::parse(result->body))
        messages.push_back({m.value("AccountEmail", ""), m.value("Kind", ""), m.value("Destination", ""),
                            m.value("Code", "")});
    return messages;
}

std::string SignInTest::OutboxCode(const std::string& accountEmail, const std::string& kind) const {
    for (const auto& m : Outbox()) { // newest first
        if (m[0] == accountEmail && m[1] == kind)
            return m[3];
    }
    return "";
}

::testing::AssertionResult SignInTest::SignInByEmail(const std::string& email) {
    // Each step waits for the screen it needs, and a failure carries the message shown there, so a
    // broken sign-in names the step where it stopped.
    if (!WaitForSignInScreen())
        return ::testing::AssertionFailure() << "the sign-in screen did not open";
    if (auto r = EnterText("EmailField", email); !r)
        return r;
    if (!WaitUntilIdle() || !IsShown("DestinationsPanel"))
        return ::testing::AssertionFailure() << "no destinations: " << TextOf("AlertMessage");
    if (auto r = Tap("EmailDestinationButton"); !r)
        return r;
    if (!WaitUntilIdle() || !IsShown("CodePanel"))
        return ::testing::AssertionFailure() << "no code entry: " << TextOf("SendDestinationMessage");
    std::string code = OutboxCode(email);
    if (code.empty())
        return ::testing::AssertionFailure() << "no code in the outbox for " << email;
    if (auto r = EnterText("CodeField", code); !r)
        return r;
    if (!WaitForHome())
        return ::testing::AssertionFailure() << "not signed in: " << TextOf("CodeMessage");
    return ::testing::AssertionSuccess();
}

size_t SignInTest::ServiceRequests(const std::string& operation) const {
    size_t count = 0;
    // The spaces on both sides make the name match whole: asking for "LoginBy" does not count a
    // request to "LoginByZorvaToken".
    std::string needle = " POST /api/" + operation + " ";
    for (const auto& line : service->LogLines())
        count += line.find(needle) != std::string::npos ? 1 : 0;
    return count;
}

std::vector<std::string> SignInTest::SentBodies(const std::string& operation) const {
    std::vector<std::string> bodies;
    std::string needle = "/api/" + operation;
    for (const HttpRequest& request : http.Sent) {
        // Without a '?' the search gives npos and the whole address is kept. An address ending in
        // "/api/InitialZorvaData?x=1" is cut to end in "/api/InitialZorvaData", which then
        // matches.
        std::string path = request.Url.substr(0, request.Url.find('?'));
        // The length is compared first, since the subtraction would wrap around for a path shorter
        // than the name.
        if (path.size() >= needle.size() &&
            path.compare(path.size() - needle.size(), needle.size(), needle) == 0)
            bodies.emplace_back(request.Body.begin(), request.Body.end());
    }
    return bodies;
}

// Reads through the running app's preferences, so a missing entry and an empty one both give "".
// Stored looks for the key in the store itself and can tell them apart.
std::string SignInTest::StoredText(const std::string& key) const {
    auto* manager = ApplicationManagerScript::Instance();
    return manager ? manager->GetPreference<std::string>(key, "") : std::string();
}

bool SignInTest::Stored(const std::string& key) const {
    return world && world->Store->Get(key).has_value();
}

// Uses its own table, so a test that switches the language of the fixture's texts does not change
// the answer.
std::string SignInTest::English(const std::string& term) {
    Localisation english;
    english.LoadFolder((std::filesystem::path(ZORVA_SOURCE_DIR) / "assets" / "localisation").string());
    return english.GetTranslation(term);
}

} // namespace Zorva::Testing
