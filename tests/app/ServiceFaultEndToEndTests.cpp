// The zorva executable against a failing local service: for each fault of the service's switchboard,
// what the visitor sees at start-up, at each sign-in step and at the silent sign-in of the next start,
// with no hang and no secret in the log.
#include "core/ApplicationManagerScript.h"
#include "tests/app/ZorvaProcess.h"
#include "tests/service/TestService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <regex>

using namespace Zorva::Testing;
namespace fs = std::filesystem;

namespace {

constexpr const char* Maya = "maya.okafor@mail.example";
// The app gives up on a call after 1.5 s: a stall of 2 s ends the call, a trickle of 0.6 s does not. (Its
// stall time-out cannot tell a short stall: curl averages the speed over the last seconds, the request's
// own upload included.)
constexpr const char* HttpTimeouts = "5,1,1.5";

struct Fault {
    const char* Name;
    // Whether the call fails for the app (its handler gets no answer), or only arrives oddly.
    bool Fails;
    // How long a stall or a trickle lasts.
    const char* Seconds = "1";
};

std::ostream& operator<<(std::ostream& out, const Fault& fault) {
    return out << fault.Name;
}

struct ServiceFaults : ::testing::TestWithParam<Fault> {
    TestService service;
    fs::path dir = TestService::MakeTempDir();
    std::string output;

    void TearDown() override { fs::remove_all(dir); }

    // Runs zorva headless on the script; its output is kept for the secrets check.
    int Run(const std::string& script, const fs::path& data) {
        const fs::path scriptPath = dir / "walk.zs";
        std::ofstream(scriptPath) << script;
        const ZorvaRun run =
            RunZorva("--headless --config " +
                     WriteServiceConfig(service, "QUAV", dir / "config.json").string() + " --data-dir " +
                     data.string() + " --http-timeouts " + HttpTimeouts + " --script " + scriptPath.string());
        output += run.Output;
        if (run.Status != 0)
            ADD_FAILURE() << "zorva ended with status " << run.Status << ":\n" << run.Output;
        return run.Status;
    }

    // Arms a fault from the test, for calls the app makes before a script could.
    void Arm(const std::string& operation, const std::string& fault) {
        auto result = service.Client()->Post("/admin/faults",
                                             nlohmann::json{{"Operation", operation},
                                                            {"Fault", fault},
                                                            {"Seconds", std::stod(GetParam().Seconds)}}
                                                 .dump(),
                                             "application/json");
        ASSERT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
    }

    std::string ArmedFaults() {
        auto result = service.Client()->Get("/admin/faults");
        return result ? result->body : "no answer";
    }

    // Every code the service sent, the tokens' form, and the service's own secrets stay out of the log.
    void ExpectNoSecretsIn(const std::string& text) {
        static const std::regex token("(^|[^A-Za-z0-9_-])[A-Za-z0-9_-]{43}($|[^A-Za-z0-9_-])");
        std::smatch found;
        EXPECT_FALSE(std::regex_search(text, found, token)) << "a token in the log: " << found.str();
        auto outbox = service.Client()->Get("/outbox");
        ASSERT_TRUE(outbox && outbox->status == 200);
        for (const auto& message : nlohmann::json::parse(outbox->body)) {
            const std::regex code("(^|[^0-9])" + message.value("Code", std::string("x")) + "($|[^0-9])");
            EXPECT_FALSE(std::regex_search(text, code)) << "a validation code in the log";
        }
        EXPECT_EQ(text.find(service.Demo().ServiceKey), std::string::npos);
        EXPECT_EQ(text.find(service.Demo().InitialAccessCode), std::string::npos);
    }
};

std::string SignInScript(const Fault& fault) {
    const std::string arm = std::string(" ") + fault.Name + " 1 " + fault.Seconds + "\n";
    const std::string answered = "wait-inactive LoadingPanel 20\n";
    std::string s = "wait-active EmailField 30\n"
                    "wait-inactive LoadingPanel 10\n"
                    "advance 1\n"
                    "tap EmailField\n"
                    "type " +
                    ScriptWord(Maya) + "\n";
    s += "service-fault RequestValidationCodeOptions" + arm + "tap SubmitEmailButton\n" + answered;
    if (fault.Fails)
        s += "expect-text AlertMessage " +
             ScriptWord(EnglishTerm("LoginView SubmitEmailForValidation RC20")) + "\ntap SubmitEmailButton\n";
    s += "wait-active DestinationsPanel 20\n" + answered;

    s += "service-fault SendValidationCode" + arm + "tap EmailDestinationButton\n" + answered;
    if (fault.Fails) {
        std::string sent = EnglishTerm("LoginView SendValidation Email RC20");
        sent.replace(sent.find("{Destination}"), 13, Maya);
        s += "expect-text SendDestinationMessage " + ScriptWord(sent) +
             "\nwait-inactive CodePanel 1\ntap EmailDestinationButton\n";
    }
    s += "wait-active CodePanel 20\n" + answered;

    s += "service-fault VerifyValidationCode" + arm + "tap CodeField\ntype-outbox-code " + std::string(Maya) +
         " 20\nkey Return\n" + answered;
    if (fault.Fails) {
        // The failed call may have spent the code: a new one, typed over the old.
        s += "expect-text CodeMessage " + ScriptWord(EnglishTerm("LoginView SubmitCode RC20")) +
             "\ntap EmailDestinationButton\n" + answered + "tap CodeField\n";
        for (int i = 0; i < 8; ++i)
            s += "key Backspace\n";
        s += "type-outbox-code " + std::string(Maya) + " 20\nkey Return\n";
    }
    return s + "wait-active LoggedInHomeMenu 20\nwait-inactive LoginCanvas 20\n";
}

TEST_P(ServiceFaults, TheVisitorSeesWhatBecameOfEachCall) {
    const Fault& fault = GetParam();

    // Start-up: the settings call.
    Arm("InitialZorvaData", fault.Name);
    if (fault.Fails) {
        Run("wait-active ErrorText 20\nexpect-text ErrorText " +
                ScriptWord(Zorva::ApplicationManagerScript::NoConnectionMessage) +
                "\nframes 5\nwait-inactive EmailField 1\n",
            dir / "first-start");
    } else {
        Run("wait-active EmailField 30\n", dir / "first-start");
    }
    EXPECT_EQ(ArmedFaults(), "[]") << "the start-up met the fault";

    // Each sign-in step, armed by the script itself, then the step again.
    const fs::path data = dir / "data";
    ASSERT_EQ(Run(SignInScript(fault), data), 0);

    // The next start signs in silently with the stored tokens.
    Arm("LoginByZorvaToken", fault.Name);
    Run(fault.Fails ? "wait-active EmailField 30\nframes 5\nwait-inactive LoggedInHomeMenu 1\n"
                    : "wait-active LoggedInHomeMenu 30\nframes 5\nwait-inactive EmailField 1\n",
        data);
    EXPECT_EQ(ArmedFaults(), "[]");
    ExpectNoSecretsIn(output);
}

INSTANTIATE_TEST_SUITE_P(Switchboard, ServiceFaults,
                         ::testing::Values(Fault{"401", true}, Fault{"500", true}, Fault{"empty", true},
                                           Fault{"invalid-json", true}, Fault{"wrong-types", true},
                                           Fault{"missing-member", false}, Fault{"stall", true, "2"},
                                           Fault{"trickle", false, "0.6"}, Fault{"huge", true}),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
