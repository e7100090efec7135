// Runs the real executable headless with an automation script and checks what it drew.
#include "app/ShowcaseScene.h"
#include "platform/desktop/display/Display.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/i18n/Localisation.h"
#include "platform/ui/EventSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/wait.h>

using namespace Zorva;
namespace fs = std::filesystem;

namespace {

// Starts the zorva executable through a shell, feeds it scripts and judges it by exit status,
// merged output and the files it leaves. The fixture gives the runs a temporary folder for
// scripts, preferences and pictures, and removes it after the test. For the drawing test, the same
// scene is also built and tapped in this process, and its screenshot is compared pixel by pixel
// with the executable's.
struct ProcessResult {
    int Status = -1;
    std::string Output;
};

// Runs zorva with the arguments (and the environment variables given, "NAME=value ...").
ProcessResult RunZorva(const std::string& args, const std::string& environment = "") {
    const char* exe = ZORVA_EXE;
    ProcessResult run;
    // The shell interprets this line, so leading NAME=value pairs apply to this one process and
    // arguments may contain redirections such as "< /dev/null". Error output is merged, so
    // messages from either stream can be searched in Output.
    std::string command = environment + " " + std::string(exe) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    // Reads to the end of the output before pclose waits for the process; a child with more to say
    // than the pipe holds would otherwise block.
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.Output.append(buffer.data(), n);
    int status = pclose(pipe);
    // A process ended by a signal has no exit code and reports -1, which matches none of the
    // statuses the tests expect.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Owns one loaded picture. S stays null when the file cannot be loaded, so callers check it before
// using At; SDL_FreeSurface accepts the null.
struct Surface {
    SDL_Surface* S = nullptr;
    explicit Surface(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // Converting to 32 bits per pixel lets At read whole pixels as uint32_t, whatever
            // format the file was stored in.
            S = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Surface() { SDL_FreeSurface(S); }
    // The pitch is the row length in bytes, padding included, so it is divided by 4 to step in
    // pixels. The coordinates are not checked and must lie inside the picture.
    uint32_t At(int x, int y) const { return static_cast<uint32_t*>(S->pixels)[y * (S->pitch / 4) + x]; }
};

// Pixel rectangle (y down) of a layout rectangle on a 1080 x 1920 picture.
SDL_Rect PixelsOf(const Rect& r) {
    // Layout y runs upwards and picture y downwards: a rectangle at y 100 with height 50 has its
    // top row at 1920 - 100 - 50 = 1770. Fractions are cut off.
    return {int(r.x), int(1920 - r.y - r.height), int(r.width), int(r.height)};
}

// Counts pixels that differ in any channel, however slightly. The area must lie within both
// pictures.
size_t CountDifferent(const Surface& a, const Surface& b, const SDL_Rect& area) {
    size_t n = 0;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
            n += a.At(x, y) != b.At(x, y);
    return n;
}

// The app's texts for a scene built in this process, as the executable has them.
struct AppTexts {
    Localisation Texts;
    AppTexts() {
        Texts.LoadFolder(std::string(ZORVA_SOURCE_DIR) + "/assets/localisation");
        // Hands out a pointer to the member, so the destructor has to withdraw it before Texts is
        // destroyed.
        Localisation::SetCurrent(&Texts);
    }
    ~AppTexts() { Localisation::SetCurrent(nullptr); }
};

struct ShellFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("zorva-e2e-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The app's preferences (the game's switches among them) and picture cache stay in this
        // run's folder instead of the user's, where other runs would see them.
        ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(dir);
    }
    // Each run keeps its preferences in the test's folder, never in the user's.
    ProcessResult Run(const std::string& args) {
        // The option is appended after args, which still works when args ends in a redirection,
        // since the shell accepts further arguments behind one.
        return RunZorva(args + " --data-dir " + (dir / "data").string());
    }
    fs::path WriteScript(const std::string& text) {
        auto path = dir / "walk.zs";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // zorva starts. Every call overwrites the same walk.zs, so a script has to be run before
        // the next is written.
        std::ofstream(path) << text;
        return path;
    }
};

TEST_F(ShellFixture, TappingTheButtonChangesTheTextOnScreen) {
    auto script = WriteScript("wait-active HelloButton\n"
                              "screenshot before.png\n"
                              "tap HelloButton\n"
                              "expect-text Greeting \"Hello, visitor!\"\n"
                              "screenshot after.png\n");
    ProcessResult run =
        Run("--headless --scene Showcase --script " + script.string() + " --output " + dir.string());
    ASSERT_EQ(run.Status, 0) << run.Output;

    // The same scene, tapped in this process, drawn by the same renderer: the reference.
    Rect greetingRect;
    {
        // Declared before the runtime so that it is destroyed after it, keeping the current texts
        // valid for the scene's whole life.
        AppTexts texts;
        Runtime runtime;
        EventSystem events(runtime);
        RegisterShowcaseScene(runtime.Scenes());
        runtime.Scenes().LoadScene("Showcase");
        runtime.Advance(0.2);
        GameObject* button = runtime.Scenes().Find("HelloButton");
        ASSERT_NE(button, nullptr);
        Vector2 p = button->Transform().WorldRect().Center();
        // Press and release at the same point make the tap; the Advance that follows lets the
        // scene handle it before anything is measured or drawn.
        runtime.GetInput().PointerDown(0, p);
        runtime.GetInput().PointerUp(0, p);
        runtime.Advance(0.1);
        // Copied to the outer variable because the scene ends with this block, while the
        // comparison below still needs the label's place.
        greetingRect = runtime.Scenes().Find("Greeting")->Transform().WorldRect();
        auto display = Display::Create(DisplayKind::Headless, 1080, 1920);
        ASSERT_TRUE(display);
        ASSERT_TRUE(display->SaveScreenshot((dir / "reference.png").string()));
    }

    IMG_Init(IMG_INIT_PNG);
    Surface before((dir / "before.png").string()), after((dir / "after.png").string()),
        reference((dir / "reference.png").string());
    ASSERT_TRUE(before.S && after.S && reference.S);
    ASSERT_EQ(after.S->w, 1080);
    ASSERT_EQ(after.S->h, 1920);
    SDL_Rect label = PixelsOf(greetingRect);
    // No tolerance is allowed here: both pictures are expected to match exactly within the label.
    EXPECT_EQ(CountDifferent(after, reference, label), 0u)
        << "the greeting differs from the reference drawing";
    // Guards the check above, which would also pass if the label were blank in both pictures; more
    // than 500 changed pixels show that new text was drawn.
    EXPECT_GT(CountDifferent(after, before, label), 500u) << "the greeting did not change on screen";
}

TEST_F(ShellFixture, AFailingCommandStopsTheScriptWithItsLine) {
    auto script = WriteScript("wait-active HelloButton\n"
                              "expect-text Greeting \"Goodbye\"\n"
                              "screenshot never.png\n");
    ProcessResult run =
        Run("--headless --scene Showcase --script " + script.string() + " --output " + dir.string());
    // Status 2 marks a failed script, as opposed to the 1 given for an unusable option in the
    // language test.
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Output.find("line 2"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("shows \"Tap the button below.\", not \"Goodbye\""), std::string::npos)
        << run.Output;
    // The screenshot follows the failing line, so its absence shows that the script stopped there.
    EXPECT_FALSE(fs::exists(dir / "never.png"));
}

TEST_F(ShellFixture, WaitsTimeOutAndCoveredOrMissingObjectsAreReported) {
    // Each pair is a script and a part of the message it must cause. The tap cases first wait for
    // HelloButton, so they fail because of their target and not because the scene is not up yet.
    const std::pair<const char*, const char*> cases[] = {
        {"wait-active Nothing 0.2\n", "'Nothing' did not become active within 0.2 s"},
        {"wait-log \"never said\" 0.2\n", "no log line with 'never said' within 0.2 s"},
        {"wait-active HelloButton\ntap Nowhere\n", "no object 'Nowhere'"},
        {"wait-active HelloButton\ntap Heading\n", "'Heading' takes no tap"},
        {"frobnicate\n", "unknown command 'frobnicate'"},
        {"frames many\n", "N must be a whole number from 0 to 1000000, not 'many'"},
    };
    for (const auto& [text, message] : cases) {
        auto script = WriteScript(text);
        ProcessResult run = Run("--headless --scene Showcase --script " + script.string());
        EXPECT_EQ(run.Status, 2) << text;
        EXPECT_NE(run.Output.find(message), std::string::npos) << text << run.Output;
    }
}

TEST_F(ShellFixture, TheGameWalkPlaysThroughTheApp) {
    // Its own data folder: the game keeps its switches there, and the walk flips one.
    ProcessResult run = Run("--headless --scene RarorAzeDirur --script " + std::string(ZORVA_SOURCE_DIR) +
                            "/tests/game_view/walk.zs --output " + dir.string());
    ASSERT_EQ(run.Status, 0) << run.Output;
    // No sound can be heard in a headless run, so the log line stands as the evidence that it was
    // played.
    EXPECT_NE(run.Output.find("Sound played: piece-drop at volume 0.30"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "04-board.png"));
}

TEST_F(ShellFixture, CommandsComeFromStandardInputToo) {
    // "-" names standard input; from /dev/null it is empty at once, and a script without commands
    // ends with status 0.
    ProcessResult run = Run("--headless --scene Showcase --script - < /dev/null");
    EXPECT_EQ(run.Status, 0) << run.Output;
    auto script = WriteScript("wait-active HelloButton\ntap HelloButton\ndump tree.json\n");
    // Without --script, the commands are read from standard input as well.
    run = Run("--headless --scene Showcase --output " + dir.string() + " < " + script.string());
    EXPECT_EQ(run.Status, 0) << run.Output;
    std::ifstream tree(dir / "tree.json");
    std::string json((std::istreambuf_iterator<char>(tree)), {});
    EXPECT_NE(json.find("\"text\": \"Hello, visitor!\""), std::string::npos);
}

TEST_F(ShellFixture, TheLanguageComesFromTheOptionAndSwitchesByCommand) {
    auto script = WriteScript("wait-active HelloButton\n"
                              "expect-text Greeting \"Toque el botón de abajo.\"\n"
                              "expect-text HelloButton Saludar\n"
                              "tap HelloButton\n"
                              "expect-text Greeting \"¡Hola, visitante!\"\n"
                              "language en\n"
                              "expect-text Greeting \"Hello, visitor!\"\n"
                              "expect-text HelloButton \"Say hello\"\n"
                              "expect-text SoundState \"Sounds are on\"\n"
                              "language ESPAÑOL\n");
    // The option wins over the desktop's locale.
    ProcessResult run = RunZorva("--headless --scene Showcase --language spanish --script " + script.string(),
                                 "LC_ALL=en_US.UTF-8");
    EXPECT_EQ(run.Status, 2) << run.Output;
    EXPECT_NE(run.Output.find("line 10"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("no texts in the language 'ESPAÑOL' (there are: English, Spanish)"),
              std::string::npos)
        << run.Output;

    // With no --language option, the environment decides. An empty LC_ALL counts as unset, so
    // LANG=es_MX applies and the Mexican locale selects the Spanish texts.
    script = WriteScript("wait-active Board\n"
                         "expect-text ScoreCaption PUNTOS\n"
                         "expect-text NextCaption PRÓXIMA\n");
    run = RunZorva("--headless --scene RarorAzeDirur --data-dir " + (dir / "data").string() + " --script " +
                       script.string(),
                   "LC_ALL= LANG=es_MX");
    EXPECT_EQ(run.Status, 0) << run.Output;

    run = RunZorva("--headless --scene Showcase --language klingon --script " + script.string());
    // An unknown language on the command line ends with 1 and a message without a script line,
    // unlike the same mistake made by the language command above.
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find("zorva: no texts in the language 'klingon' (there are: English, Spanish)"),
              std::string::npos)
        << run.Output;
}

} // namespace
