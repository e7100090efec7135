// Problem reports through the real zorva, headless, against the local service: the form from the
// profile tab's button and from the hotkey with its thumbnail, cancel, a submitted report as the
// service keeps it, and a report service that is down or refuses the project.
#include "tests/app/ZorvaProcess.h"
#include "tests/service/TestService.h"

#include <SDL_image.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>

using namespace Zorva::Testing;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

constexpr const char* Maya = "maya.okafor@mail.example";
// Each line ends in a newline, so the block can be spliced between other script lines. The two
// modifiers are held while B is pressed and released in reverse order.
constexpr const char* Hotkey =
    "key-down LeftShift\nkey-down LeftAlt\nkey B\nkey-up LeftAlt\nkey-up LeftShift\n";

// The object of that name in a UI dump, or null.
const nlohmann::json* FindObject(const nlohmann::json& node, const std::string& name) {
    // The node itself is tested before what lies below it, so the first match in depth-first order
    // wins when a name occurs twice. The pointer leads into the tree passed in: a dump used only
    // within one expression may be a temporary, but one whose pointer is kept needs a variable.
    if (node.is_object() && node.value("name", "") == name)
        return &node;
    // An object may have some of these lists or none; an absent one is skipped, because indexing a
    // const json by a missing key is not allowed.
    for (const char* list : {"scenes", "objects", "children"}) {
        if (node.is_object() && node.contains(list)) {
            for (const nlohmann::json& child : node[list]) {
                if (const nlohmann::json* found = FindObject(child, name))
                    return found;
            }
        }
    }
    if (node.is_array()) {
        for (const nlohmann::json& child : node) {
            if (const nlohmann::json* found = FindObject(child, name))
                return found;
        }
    }
    return nullptr;
}

// The size of a PNG that SDL_image decodes; {0, 0} when it does not.
std::pair<int, int> DecodedSize(const std::string& png) {
    // The stream reads straight from the string's memory without a copy, so `png` has to live
    // until the decoding is done.
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), int(png.size()));
    // The 1 hands the stream to SDL_image, which closes it whether or not the decoding succeeds;
    // closing it here as well would free it twice.
    SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (!surface)
        return {0, 0};
    std::pair<int, int> size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

// A port on 127.0.0.1 where nothing listens.
int RefusedPort() {
    // The address is zeroed, so its port is 0 and bind lets the system choose a free one, which
    // getsockname then reads back. The socket is closed without ever listening, so a connection to
    // that port is refused at once instead of waiting for a time-out.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    // The socket calls keep the port in network byte order; the URL needs the host's number.
    return ntohs(address.sin_port);
}

// GoogleTest builds a new fixture for each test, so each has its own service object and its own
// directory for the configuration, the script, the app's data and the dumps.
struct UserReporting : ::testing::Test {
    TestService service;
    fs::path dir = TestService::MakeTempDir();
    // Connecting, a stalled answer, a whole call, in seconds.
    std::string httpTimeouts = "5,2,5";

    // This runs after a failed ASSERT too, so the directory goes away either way.
    void TearDown() override { fs::remove_all(dir); }

    // Writes the script and runs zorva with everything kept under `dir`. --output is the same
    // directory that Dump reads from, so a script's "dump form.json" is found by
    // Dump("form.json"). `extra` comes last on the command line. The stream is a temporary, closed
    // at the end of its statement, so the script is complete on disk before the process starts.
    ZorvaRun Run(const std::string& script, const fs::path& config, const std::string& extra = "") {
        const fs::path scriptPath = dir / "walk.zs";
        std::ofstream(scriptPath) << script;
        return RunZorva("--headless --config " + config.string() + " --data-dir " + (dir / "data").string() +
                        " --output " + dir.string() + " --http-timeouts " + httpTimeouts + " --script " +
                        scriptPath.string() + " " + extra);
    }
    nlohmann::json Dump(const char* file) { return nlohmann::json::parse(std::ifstream(dir / file)); }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. With no
    // answer at all the result is an empty string, which the callers that parse JSON then reject
    // with an exception.
    std::string Get(const std::string& path) {
        auto answer = service.Client()->Get(path);
        EXPECT_TRUE(answer && answer->status == 200) << path;
        return answer ? answer->body : std::string();
    }
};

TEST_F(UserReporting, AReportFromTheHomeMenuArrivesWithAllItCarriesAndNoSecret) {
    // typed.json is dumped before the cancel and form.json after the second opening, so together
    // they show that the text was in the field and then gone. The script waits for the log line of
    // the sent report before its last dump, so the upload is over when the service is asked for
    // it.
    const std::string script =
        std::string("wait-active EmailField 30\nwait-inactive LoadingPanel 10\nadvance 1\n") +
        "tap EmailField\ntype " + Maya +
        "\ntap SubmitEmailButton\nwait-active DestinationsPanel 20\n"
        "wait-inactive LoadingPanel 20\ntap EmailDestinationButton\nwait-active CodePanel 20\n"
        "wait-inactive LoadingPanel 20\ntap CodeField\ntype-outbox-code " +
        Maya +
        " 20\nkey Return\nwait-active LoggedInHomeMenu 20\nwait-inactive LoginCanvas 20\n"
        "advance 1\n"
        // The profile tab's button opens the form; cancel empties it.
        "tap ProfileTabButton\nadvance 0.5\ntap UserReportButton\n"
        "wait-active UserReportForm 10\ntap SummaryInput\ntype \"to be dropped\"\n"
        "dump typed.json\ntap CancelButton\nwait-inactive UserReportForm 5\nback\nadvance 0.5\n"
        // The hotkey opens it again, from the home menu.
        + Hotkey +
        "wait-active UserReportForm 10\nframes 2\ndump form.json\n"
        "tap CategoryDropdown\nframes 2\ntap Option0\n"
        "tap SummaryInput\ntype \"The map stays grey\"\n"
        "tap DescriptionInput\ntype \"Floor 2 never loads\"\n"
        "tap SubmitButton\nwait-log \"User report sent:\" 20\n"
        "wait-inactive SubmittingPopup 5\nframes 2\ndump after.json\n";
    const ZorvaRun run = Run(script, WriteServiceConfig(service, "QUAV", dir / "config.json"));
    // The dumps exist only if the script got that far, so nothing below makes sense after a failed
    // run.
    ASSERT_EQ(run.Status, 0) << run.Output;

    // The form showed a thumbnail of the screen; cancelling emptied it.
    EXPECT_EQ((*FindObject(Dump("typed.json"), "SummaryInput"))["value"], "to be dropped");
    // Kept in a variable because `thumbnail` points into it.
    const nlohmann::json form = Dump("form.json");
    const nlohmann::json* thumbnail = FindObject(form, "ThumbnailViewer");
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_TRUE((*thumbnail)["active"].get<bool>());
    // The same 288 by 512 is expected of the uploaded thumbnail below. It keeps the shape of the
    // 1080 by 1920 screenshot: both sides are multiplied by 4/15.
    EXPECT_EQ((*thumbnail)["picture"], nlohmann::json::array({288, 512}));
    EXPECT_EQ((*FindObject(form, "SummaryInput"))["value"], "");
    const nlohmann::json after = Dump("after.json");
    EXPECT_FALSE((*FindObject(after, "UserReportForm"))["active"].get<bool>());
    EXPECT_FALSE((*FindObject(after, "ErrorPopup"))["active"].get<bool>());

    // The service has it, with everything.
    const nlohmann::json list = nlohmann::json::parse(Get("/reports.json"));
    // Exactly one report: the cancelled form must not have been sent. The check is fatal because
    // list[0] is read next.
    ASSERT_EQ(list.size(), 1u);
    const std::string id = list[0]["Identifier"];
    const nlohmann::json report = nlohmann::json::parse(Get("/reports/" + id + ".json"));
    // Dimensions, fields and metadata are arrays of Name and Value pairs, not objects, so a value
    // is found by walking them. A missing name gives "(none)", which shows up readably in the
    // failed comparison.
    auto value = [](const nlohmann::json& values, const std::string& name) {
        for (const nlohmann::json& item : values) {
            if (item["Name"] == name)
                return item["Value"].get<std::string>();
        }
        return std::string("(none)");
    };
    // The script picked Option0. The report carries the category as its English text, once as a
    // dimension and once as a field.
    const std::string category = EnglishTerm("UserReporting Category Problem");
    EXPECT_EQ(report["Summary"], "The map stays grey");
    EXPECT_EQ(value(report["Dimensions"], "Category"), category);
    EXPECT_EQ(value(report["Fields"], "Category"), category);
    EXPECT_EQ(value(report["Fields"], "Description"), "Floor 2 never loads");
    EXPECT_EQ(value(report["Dimensions"], "Platform.Version"), "Linux.0.1.0");
    EXPECT_EQ(value(report["DeviceMetadata"], "Platform"), "Linux");
    EXPECT_EQ(DecodedSize(Get("/reports/" + id + "/screenshots/0.png")), (std::pair<int, int>{1080, 1920}));
    EXPECT_EQ(DecodedSize(Get("/reports/" + id + "/thumbnail.png")), (std::pair<int, int>{288, 512}));
    EXPECT_THAT(Get("/reports"), HasSubstr("The map stays grey"));

    // The preference dump: this run's entries, without the sealed ones or any secret.
    const std::string dump = value(report["Fields"], "Preferences");
    // The field's value is a string that holds JSON itself, so it is parsed a second time.
    const nlohmann::json preferences = nlohmann::json::parse(dump);
    EXPECT_EQ(preferences["Email"], Maya);
    EXPECT_TRUE(preferences.contains("Contacts"));
    // These entries must be absent altogether; an entry with a hidden value would fail here.
    for (const char* sealed :
         {"AccessToken", "AzureServiceKey", "AzureInstituteToken", "TempAccountCode", "Account"})
        EXPECT_FALSE(preferences.contains(sealed)) << sealed;
    // Matches a run of exactly 43 letters, digits, '_' or '-', bounded on both sides by another
    // character or the end of the text. A run of 42 or 44 does not match.
    static const std::regex token("(^|[^A-Za-z0-9_-])[A-Za-z0-9_-]{43}($|[^A-Za-z0-9_-])");
    // The console output is held to the same rule as the dump, so a secret that is only logged
    // fails the test too.
    for (const std::string& text : {dump, run.Output}) {
        std::smatch found;
        EXPECT_FALSE(std::regex_search(text, found, token)) << "a token: " << found.str();
        EXPECT_THAT(text, ::testing::Not(HasSubstr(service.Demo().ServiceKey)));
        EXPECT_THAT(text, ::testing::Not(HasSubstr(service.Demo().InitialAccessCode)));
    }
    // Finds members whose name ends in "Token", with the name in group 1 and the value in group 2.
    // The optional backslashes also let it find members of JSON that is stored as a string inside
    // the dump, where quotes are escaped: \"XToken\":\"[hidden]\" gives XToken and [hidden].
    static const std::regex member(R"(\\?"([A-Za-z]*Token)\\?":\\?"([^"\\]*))");
    int hidden = 0;
    for (std::sregex_iterator it(dump.begin(), dump.end(), member), end; it != end; ++it, ++hidden)
        EXPECT_EQ((*it)[2].str(), "[hidden]") << (*it)[1].str();
    // Without this check a dump with no such member would pass, since the loop above would have
    // compared nothing.
    EXPECT_GT(hidden, 0) << "the dump has members whose values must be hidden";
}

// With ServiceDown the reports go to a port that refuses connections; without it they reach the
// running service under a project name it does not know.
struct Refusal {
    const char* Name;
    bool ServiceDown;
};

// GoogleTest prints a parameter through this operator, so a failure names the case instead of
// showing the struct's bytes.
std::ostream& operator<<(std::ostream& out, const Refusal& refusal) {
    return out << refusal.Name;
}

struct UserReportingFailure : UserReporting, ::testing::WithParamInterface<Refusal> {};

TEST_P(UserReportingFailure, ShowsTheErrorForTenSecondsAndThenTheFormComesBack) {
    const bool down = GetParam().ServiceDown;
    // Each case spoils one thing only: either the address is dead and the project valid, or the
    // project is unknown and the empty address makes WriteServiceConfig fall back to the service's
    // own.
    const fs::path config =
        WriteServiceConfig(service, "QUAV", dir / "config.json", down ? "zorva-demo" : "no-such-project",
                           down ? "https://127.0.0.1:" + std::to_string(RefusedPort()) : "");
    // The popup must still be there 9.5 s after it was seen and gone 0.6 s later, at 10.1 s, which
    // brackets the ten seconds. The hotkey then has to open the form again.
    const std::string script = std::string("wait-active HelloButton 10\nadvance 0.5\n") + Hotkey +
                               "wait-active UserReportForm 10\ntap SummaryInput\ntype \"Lost\"\n"
                               "tap SubmitButton\nwait-active ErrorPopup 20\n"
                               "advance 9.5\nwait-active ErrorPopup 0\ndump during.json\n"
                               "advance 0.6\nwait-inactive ErrorPopup 0\n" +
                               Hotkey + "wait-active UserReportForm 10\nframes 2\ndump again.json\n";
    const ZorvaRun run = Run(script, config, "--scene Showcase");
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_THAT(run.Output, HasSubstr("User report could not be sent: "));
    // The form stays hidden while the error is shown.
    EXPECT_FALSE((*FindObject(Dump("during.json"), "UserReportForm"))["active"].get<bool>());
    const nlohmann::json again = Dump("again.json");
    // The summary "Lost" is not carried over into the reopened form.
    EXPECT_EQ((*FindObject(again, "SummaryInput"))["value"], "");
    EXPECT_EQ((*FindObject(again, "ThumbnailViewer"))["picture"], nlohmann::json::array({288, 512}));
    // The test service itself runs in both cases, so it can confirm that it stored nothing.
    EXPECT_EQ(Get("/reports.json"), "[]");
}

// The names become part of the test names, where only letters, digits and underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Service, UserReportingFailure,
                         ::testing::Values(Refusal{"down", true}, Refusal{"unknown_project", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Name is the fault as the service knows it, and also appears in its log. Fails and Kept are
// independent, because an answer can go wrong after the report was stored. Seconds is text since
// it is pasted into the script; Arm turns it into a number.
struct SwitchboardFault {
    const char* Name;
    // Whether the app takes the upload for failed, and whether the service kept the report.
    bool Fails;
    bool Kept;
    const char* Seconds = "1";
};

std::ostream& operator<<(std::ostream& out, const SwitchboardFault& fault) {
    return out << fault.Name;
}

struct UserReportingUnderAFault : UserReporting, ::testing::WithParamInterface<SwitchboardFault> {
    // A call gives up after 1.5 s: a stall of 2 s ends it, a trickle of 0.6 s does not.
    UserReportingUnderAFault() { httpTimeouts = "5,1,1.5"; }

    // Arms a fault directly at the service, before the app runs. The function returns void because
    // ASSERT_TRUE requires it.
    void Arm(std::string_view operation, const SwitchboardFault& fault) {
        auto result = service.Client()->Post("/admin/faults",
                                             nlohmann::json{{"Operation", operation},
                                                            {"Fault", fault.Name},
                                                            {"Seconds", std::stod(fault.Seconds)}}
                                                 .dump(),
                                             "application/json");
        ASSERT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    }
};

// Two calls meet the same fault. The ping's is armed before zorva starts, because that call goes
// out at the start; the upload's is armed by the script, for one call, just before the form is
// opened.
TEST_P(UserReportingUnderAFault, TheUploadEndsAsTheAnswerHasItAndThePingIsLetGo) {
    const SwitchboardFault& fault = GetParam();
    // The ping at start meets the fault too; the app goes on whatever it gets.
    Arm("UserReportingPing", fault);
    // The script waits for the line that belongs to the expected outcome, so the opposite outcome
    // makes the run itself fail.
    const std::string outcome = fault.Fails ? "User report could not be sent: " : "User report sent: ";
    const std::string script =
        std::string("wait-active HelloButton 10\nadvance 0.5\n") + "service-fault UserReportingUpload " +
        fault.Name + " 1 " + fault.Seconds + "\n" + Hotkey +
        "wait-active UserReportForm 10\ntap SummaryInput\ntype \"Under a fault\"\n"
        "tap SubmitButton\nwait-log \"" +
        outcome + "\" 20\nwait-inactive SubmittingPopup 5\nframes 2\ndump after.json\n";
    const ZorvaRun run =
        Run(script, WriteServiceConfig(service, "QUAV", dir / "config.json"), "--scene Showcase");
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_EQ((*FindObject(Dump("after.json"), "ErrorPopup"))["active"].get<bool>(), fault.Fails);
    EXPECT_EQ(nlohmann::json::parse(Get("/reports.json")).size(), fault.Kept ? 1u : 0u);
    // An armed fault stays listed until it is used up, so an empty list shows that both calls took
    // place.
    EXPECT_EQ(Get("/admin/faults"), "[]") << "the ping or the upload did not meet its fault";
    EXPECT_THAT(service.LogLines(), ::testing::Contains("Fault: UserReportingUpload answered " +
                                                        std::string(fault.Name) + " (0 calls left)"));
}

// In the "empty" and "invalid-json" cases the app reports success though nothing is kept, while
// "stall" and "huge" are the reverse: the service has the report but the app shows an error. The
// stall's 2 s exceed the 1.5 s limit of a whole call; the trickle's 0.6 s stay below it.
INSTANTIATE_TEST_SUITE_P(
    Switchboard, UserReportingUnderAFault,
    ::testing::Values(SwitchboardFault{"401", true, false}, SwitchboardFault{"500", true, false},
                      SwitchboardFault{"empty", false, false}, SwitchboardFault{"invalid-json", false, false},
                      SwitchboardFault{"wrong-types", false, true},
                      SwitchboardFault{"missing-member", false, true},
                      SwitchboardFault{"stall", true, true, "2"},
                      SwitchboardFault{"trickle", false, true, "0.6"}, SwitchboardFault{"huge", true, true}),
    [](const auto& info) {
        // A hyphen is not allowed in a test name, so "invalid-json" becomes "invalid_json".
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace
