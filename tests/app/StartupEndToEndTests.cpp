// The zorva executable starting up against the local service (run in this process).
#include "platform/desktop/store/SqliteKeyValueStore.h"
#include "service/ServiceKeyCodec.h"
#include "tests/service/TestService.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <vector>

using Zorva::Testing::TestService;
namespace fs = std::filesystem;

namespace {

// Counts matches that do not overlap, as each search resumes behind the last match: "aa" is found
// twice in "aaaa". part must not be empty, or the search would never move on.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// GoogleTest builds a new fixture for each test, so service and directory are not shared between
// tests. Within one test every Run uses the same data directory, and that is how a second start
// finds what the first one stored.
struct StartupRun : ::testing::Test {
    TestService service;
    fs::path dir = TestService::MakeTempDir();

    // A fatal failure in SetUp keeps the test body from running, so no test starts the executable
    // without its service.
    void SetUp() override { ASSERT_TRUE(service.Start()); }
    void TearDown() override { fs::remove_all(dir); }

    // Values go into the JSON text as they are, without escaping, so none may contain a quote or a
    // backslash. KeyShift is written as a number, the others as strings. The file is named after
    // the institute: "QUAV" gives QUAV.json.
    fs::path WriteConfig(const std::string& institute) {
        auto path = dir / (institute + ".json");
        std::ofstream(path)
            << R"({"Environment":{"AzureInstitute":")" << institute << R"(","AzureInstituteToken":")"
            << service.Demo().InitialAccessCode
            << R"(","AppBuildVersion":"1","SupportSecretDrawer":"false"},"InitialZorvaDataUrl":")"
            << service.BaseUrl() << R"(/api/InitialZorvaData","FallbackEncodedServiceKey":"x",)"
            << R"("ScramblingShift":)" << service.Demo().KeyShift << R"(,"SiteBaseUrl":")"
            << service.BaseUrl() << R"(/site/","CaBundle":")" << service.CaFile().string() << "\"}";
        return path;
    }
    // Runs zorva headless with the script (and the environment variables given, "NAME=value ...");
    // returns its status and everything it printed.
    std::pair<int, std::string> Run(const fs::path& config, const std::string& script,
                                    const std::string& environment = "") {
        // Each run overwrites the script of the one before.
        auto scriptPath = dir / "walk.zs";
        std::ofstream(scriptPath) << script;
        // A shell parses this line: assignments in front of the program apply to that one process,
        // and 2>&1 joins errors to the captured output. Nothing is quoted, so paths must be free
        // of spaces and shell characters.
        std::string command = environment + " " + std::string(ZORVA_EXE) + " --headless --config " +
                              config.string() + " --data-dir " + (dir / "data").string() + " --script " +
                              scriptPath.string() + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        std::array<char, 4096> buffer{};
        // Reads until the program closes its output. This has to come before pclose, which closes
        // the pipe and then waits for the end.
        while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            output.append(buffer.data(), n);
        int status = pclose(pipe);
        // pclose returns a wait status, not an exit code, so it needs decoding. Anything but a
        // normal exit becomes -1, which no ASSERT_EQ(status, 0) accepts.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }
};

TEST_F(StartupRun, ReachesTheMainSceneAndLogsNoSecret) {
    auto [status, output] =
        Run(WriteConfig("QUAV"), "wait-log \"Starting Scene Loaded\" 20\nwait-active MainViewManager 5\n");
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("InitialLoad results-function ran"), std::string::npos);
    // The key is looked for in its plain and its encoded form, as a search for one would not find
    // the other.
    const std::string encoded =
        Zorva::Service::ServiceKeyCodec::Encode(service.Demo().ServiceKey, service.Demo().KeyShift);
    for (const std::string& secret : {service.Demo().InitialAccessCode, service.Demo().ServiceKey, encoded})
        EXPECT_EQ(output.find(secret), std::string::npos) << secret;
}

TEST_F(StartupRun, EffectsPlayUnlessTheMasterSoundIsOff) {
    const char* script =
        "wait-log \"Starting Scene Loaded\" 20\nload-scene Showcase\ntap HelloButton\nframes 2\n";
    auto [status, output] = Run(WriteConfig("QUAV"), script);
    ASSERT_EQ(status, 0) << output;
    // Shows that this script does play a sound, without which its absence in the second run would
    // prove nothing.
    EXPECT_NE(output.find("Sound played: button-click at volume 0.30"), std::string::npos) << output;

    {
        // Writes to the directory Run passes as --data-dir. The block closes the store before the
        // next start opens it.
        Zorva::SqliteKeyValueStore store(dir / "data");
        store.Set("MasterAudio", "0");
    }
    // The same script runs again, so the stored setting is the one thing the test changed.
    std::tie(status, output) = Run(WriteConfig("QUAV"), script);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Sound played:"), std::string::npos) << output;
}

TEST_F(StartupRun, SignsInByTextMessageAndSilentlyOnTheNextStart) {
    // Most steps wait twice: for the next panel to show, then for LoadingPanel to go, so that no
    // tap is sent while it still covers the screen.
    const std::string signIn = "wait-active EmailField 30\n"
                               "wait-inactive LoadingPanel 10\n"
                               "advance 1\n" // the opening transition uncovers the screen
                               "tap EmailField\n"
                               "type \"lucas.ferreira@mail.example\"\n"
                               "tap SubmitEmailButton\n"
                               "wait-active DestinationsPanel 20\n"
                               "wait-inactive LoadingPanel 20\n"
                               "tap PhoneDestinationButton2\n"
                               "wait-active CodePanel 20\n"
                               "wait-inactive LoadingPanel 20\n"
                               "tap CodeField\n"
                               "type-outbox-code lucas.ferreira@mail.example 20\n"
                               "key Return\n"
                               "wait-active LoggedInHomeMenu 20\n"
                               "wait-inactive LoginCanvas 20\n";
    auto [status, output] = Run(WriteConfig("QUAV"), signIn);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Url: " + service.BaseUrl() + "/api/VerifyValidationCode?code="),
              std::string::npos);

    // The next start signs in by token without showing the sign-in screen.
    std::tie(status, output) = Run(WriteConfig("QUAV"), "wait-active LoggedInHomeMenu 20\nframes 10\ndump " +
                                                            (dir / "home.json").string() + "\n");
    ASSERT_EQ(status, 0) << output;
    // By token twice: the silent sign-in, then the home screen's own refresh.
    EXPECT_EQ(Count(output, "Url: " + service.BaseUrl() + "/api/LoginByZorvaToken?code="), 2u) << output;
    // The request for code destinations belongs to the typed sign-in, so its absence shows that
    // the second start never took that way.
    EXPECT_EQ(output.find("RequestValidationCodeOptions?code="), std::string::npos) << output;
    std::ifstream tree(dir / "home.json");
    std::string json((std::istreambuf_iterator<char>(tree)), {});
    // The text must match the dump's own layout, including the blank after the colon. No object of
    // that name may appear in the tree.
    EXPECT_EQ(json.find("\"name\": \"EmailField\""), std::string::npos);
}

TEST_F(StartupRun, ReachesSignInInOrderOnOneHandshake) {
    // The statistics are asked for once the email field is active, so they cover the start up to
    // the sign-in screen.
    auto [status, output] = Run(WriteConfig("QUAV"), "wait-active EmailField 30\nhttp-stats\n");
    ASSERT_EQ(status, 0) << output;
    // The picture cache is emptied, then the settings load reports 0, 1 and its end.
    const std::vector<std::string> order = {"Picture cache cleared",
                                            "/api/InitialZorvaData?code=",
                                            "Loading Initial Progress: 0",
                                            "Loading Initial Progress: 1",
                                            "Load Complete",
                                            "Starting Scene Loaded"};
    // Carries the position of the last match into the next search. A line that was printed only
    // before its predecessor is not found, so the loop checks order as well as presence.
    size_t at = 0;
    for (const std::string& line : order) {
        at = output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " in order in\n" << output;
    }
    // Before the sign-in screen: the first reachability test (a HEAD), then the settings request.
    EXPECT_NE(output.find("HTTP stats: 1 connections made for 2 requests"), std::string::npos) << output;
}

TEST_F(StartupRun, StopsWithTheFullScreenMessage) {
    // Two ways to be stopped: a known institute with the network cut by the script's first
    // command, and an institute the service does not know, with the network left alone.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"QUAV", "network offline\n", "Currently unable to communicate with our services."},
        {"Nowhere", "", "Current Institution: Unknown"},
    };
    // Both cases use the same directory, and the second dump replaces the first, which has been
    // read by then.
    for (const auto& [institute, before, message] : cases) {
        std::string script = std::string(before) +
                             "wait-active ErrorText 10\nframes 30\n"
                             "dump " +
                             (dir / "tree.json").string() + "\n";
        auto [status, output] = Run(WriteConfig(institute), script);
        // Status 0 is expected here too: the app shows its message and keeps running, and the
        // script reaches its end.
        ASSERT_EQ(status, 0) << output;
        std::ifstream tree(dir / "tree.json");
        std::string json((std::istreambuf_iterator<char>(tree)), {});
        EXPECT_NE(json.find(message), std::string::npos) << institute;
        // With the message on screen, the start must not have gone on to the main scene.
        EXPECT_EQ(json.find("ZorvaMainScene"), std::string::npos) << institute;
    }
}

TEST_F(StartupRun, SignsInInSpanishOnASpanishDesktop) {
    const std::string email = "maya.okafor@mail.example";
    std::string erase;
    for (int i = 0; i < 24; ++i)
        erase += "key Backspace\n";
    // The address is typed in two parts: "nadie@mail" draws the message about an incomplete
    // address, and ".example" completes it to one without an account. After submitting it, and
    // after the wrong code, the script waits for the request in the log before it waits for
    // LoadingPanel to go. The panel may not be up yet right after the tap, and waiting for its
    // absence alone could succeed too early.
    const std::string walk =
        "wait-active EmailField 30\n"
        "wait-inactive LoadingPanel 10\n"
        "advance 1\n"
        "expect-text LoginCanvas/Header/Title \"Iniciar sesión\"\n"
        "expect-text LoginCanvas/LoginPanel/Heading \"Su correo electrónico\"\n"
        "expect-text SubmitEmailButton Continuar\n"
        "expect-text AlreadyHaveCodeButton \"Ya tengo un código\"\n"
        "tap EmailField\n"
        "type \"nadie@mail\"\n"
        "expect-text ValidationMessage \"Escriba una dirección de correo electrónico completa, como "
        "nombre@ejemplo.com.\"\n"
        "type \".example\"\n"
        "tap SubmitEmailButton\n"
        "wait-log RequestValidationCodeOptions 20\n"
        "wait-inactive LoadingPanel 20\n"
        "expect-text AlertMessage \"No encontramos ninguna cuenta con esa dirección de correo electrónico. "
        "Revísela o póngase en contacto con Atención al Visitante.\"\n"
        "tap EmailField\n" +
        erase + "type " + email +
        "\n"
        "tap SubmitEmailButton\n"
        "wait-active DestinationsPanel 20\n"
        "wait-inactive LoadingPanel 20\n"
        "expect-text LoginCanvas/DestinationsPanel/Heading \"¿Dónde le enviamos el código?\"\n"
        "expect-text ChangeAccountButton \"Usar otro correo electrónico\"\n"
        // The destination buttons' words are the plain literals they always were.
        "expect-text EmailDestinationButton \"Send to " +
        email +
        "\"\n"
        "tap EmailDestinationButton\n"
        "wait-active CodePanel 20\n"
        "wait-inactive LoadingPanel 20\n"
        "expect-text SendDestinationMessage \"Enviamos un código de verificación a " +
        email +
        ". Escríbalo abajo.\"\n"
        "expect-text LoginCanvas/CodePanel/Heading \"Escriba su código de verificación\"\n"
        "expect-text SubmitCodeButton \"Iniciar sesión\"\n"
        "tap CodeField\n"
        "type WRONG1\n"
        "key Return\n"
        "wait-log VerifyValidationCode 20\n"
        "wait-inactive LoadingPanel 20\n"
        "expect-text CodeMessage \"Ese código no es correcto. Revíselo e inténtelo de nuevo.\"\n"
        "tap CodeField\n" +
        erase + "type-outbox-code " + email +
        " 20\n"
        "key Return\n"
        "wait-active LoggedInHomeMenu 20\n"
        "wait-inactive LoginCanvas 20\n"
        "advance 1\n"
        "expect-text LoggedInHomeMenu/Welcome \"Bienvenido al museo\"\n"
        "expect-text LoggedInHomeMenu/MapButton/Title \"Planos del museo\"\n"
        "expect-text Overlay/MyCardTabView/Title \"Mi tarjeta\"\n"
        "expect-text Overlay/LoadingView/Card/Label Cargando…\n"
        // Switching while the home menu shows: its texts follow at once.
        "language english\n"
        "expect-text LoggedInHomeMenu/Welcome \"Welcome to the museum\"\n"
        "expect-text Overlay/MyCardTabView/Title \"My card\"\n";
    // LC_ALL and LC_MESSAGES outrank LANG in the POSIX locale lookup. Setting all three here keeps
    // the locale of the machine running the tests from deciding the language.
    auto [status, output] = Run(WriteConfig("QUAV"), walk, "LC_ALL= LC_MESSAGES= LANG=es_ES.UTF-8");
    ASSERT_EQ(status, 0) << output;
    // Checks that the language came from the desktop locale, which the Spanish texts alone would
    // not show.
    EXPECT_NE(output.find("Language: Spanish (desktop locale \"es_ES.UTF-8\")"), std::string::npos);
}

} // namespace
