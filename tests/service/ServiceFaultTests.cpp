// The fault switchboard of the service: what each fault makes of an answer, for how many calls, and
// what its admin page refuses.
#include "tests/service/SignInDriver.h"
#include "tests/service/TestService.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>

namespace Zorva::Testing {
namespace {

using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr const char* Maya = "maya.okafor@mail.example";

// What one call came to. Pieces counts how often body data was handed over, which tells a body
// sent in parts from one that came at once; a Status of -1 means no answer.
struct Answer {
    int Status = 0;
    std::string Body;
    int Pieces = 0;
    double Milliseconds = 0;
};

// Arms a fault; the admin page's status.
int Arm(const TestService& service, const Json& request) {
    auto result = service.Client()->Post("/admin/faults", request.dump(), "application/json");
    return result ? result->status : -1;
}

// Sends one request on a new connection. It is put together by hand so that a receiver can be set,
// which collects the body and counts its pieces; the key is a parameter so that a wrong one can be
// tried.
Answer CallOptions(const TestService& service, const std::string& key) {
    auto client = service.Client();
    // Longer than the waits armed in these tests, so a delayed answer is not taken for a failed
    // one.
    client->set_read_timeout(10);
    Answer answer;
    const auto start = Clock::now();
    httplib::Request request;
    request.method = "POST";
    request.path = "/api/RequestValidationCodeOptions?code=" + key;
    request.body = Json{{"Email", Maya}}.dump();
    request.set_header("Content-Type", "application/json");
    // Called for each part of the body as it arrives; returning false would cancel the request.
    request.content_receiver = [&](const char* data, std::size_t length, uint64_t, uint64_t) {
        answer.Body.append(data, length);
        ++answer.Pieces;
        return true;
    };
    auto result = client->send(request);
    answer.Milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    answer.Status = result ? result->status : -1;
    return answer;
}

// The JSON type keeps members in the order of the text, so comparing two of these lists compares
// names and order together.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) {
        keys.push_back(key);
    }
    return keys;
}

TEST(ServiceFaults, EachFaultShapesTheAnswer) {
    TestService service;
    const std::string key = service.Demo().ServiceKey;
    // An answer taken before a fault is armed, as the measure for the faulty ones.
    const Json real = Json::parse(CallOptions(service, key).Body);
    ASSERT_EQ(real["ResponseCode"], 0);
    // Compares the names, their order and the response code; other values are left out of the
    // comparison.
    auto same = [&](const Json& answer) { return Keys(answer) == Keys(real) && answer["ResponseCode"] == 0; };

    // One row per fault: what to arm, the status to expect and a check of the answer. The checks
    // may refer to the answer taken above.
    struct Case {
        const char* Fault;
        double Seconds;
        int Status;
        std::function<bool(const Answer&)> Holds;
    };
    const Case cases[] = {
        {"401", 1, 401, [](const Answer& a) { return a.Body.empty(); }},
        {"500", 1, 500, [](const Answer& a) { return a.Body.empty(); }},
        {"empty", 1, 200, [](const Answer& a) { return a.Body.empty(); }},
        {"invalid-json", 1, 200,
         [](const Answer& a) {
             // With exceptions off, text that cannot be parsed gives a discarded value instead of
             // a throw.
             return !a.Body.empty() && Json::parse(a.Body, nullptr, false).is_discarded();
         }},
        {"wrong-types", 1, 200,
         [&](const Answer& a) {
             // The names and their order must stay, while each value changes its JSON type. For
             // the account token its first 20 characters are searched for in the whole body, so a
             // token wrapped in another value would be found as well.
             const Json answer = Json::parse(a.Body);
             bool allChanged = Keys(answer) == Keys(real);
             for (const auto& [name, value] : answer.items()) {
                 allChanged &= value.type() != real[name].type();
             }
             // No token travels on in another form.
             return allChanged &&
                    a.Body.find(real["AccountToken"].get<std::string>().substr(0, 20)) == std::string::npos;
         }},
        {"missing-member", 1, 200,
         [&](const Answer& a) {
             // One member fewer than the real answer, and the response code gone, means that
             // nothing else was dropped.
             const Json answer = Json::parse(a.Body);
             return !answer.contains("ResponseCode") && answer.size() == real.size() - 1;
         }},
        {"stall", 0.3, 200,
         [&](const Answer& a) { return same(Json::parse(a.Body)) && a.Milliseconds >= 300; }},
        {"trickle", 0.4, 200,
         [&](const Answer& a) {
             // The fault is armed for 0.4 seconds; a floor of 350 ms leaves some slack. Ten pieces
             // or more show that the body was spread over that time and not held back and sent
             // whole.
             return same(Json::parse(a.Body)) && a.Milliseconds >= 350 && a.Pieces >= 10;
         }},
        {"huge", 1, 200,
         [&](const Answer& a) { return a.Body.size() == (5u << 20) && same(Json::parse(a.Body)); }},
    };
    // Each round arms a fault, makes the call that meets it and then a second one that must be
    // normal again, so no fault reaches into the next round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fault);
        // The same four members go with each fault. Calls is left out, and the second call below
        // shows that this means one. For "huge", 5 << 20 asks for 5,242,880 bytes, and the
        // enlarged answer must still parse.
        ASSERT_EQ(Arm(service, {{"Operation", "RequestValidationCodeOptions"},
                                {"Fault", c.Fault},
                                {"Seconds", c.Seconds},
                                {"Bytes", 5u << 20}}),
                  200);
        const Answer answer = CallOptions(service, key);
        EXPECT_EQ(answer.Status, c.Status);
        EXPECT_TRUE(c.Holds(answer)) << answer.Body.substr(0, 300);
        EXPECT_EQ(Json::parse(CallOptions(service, key).Body)["ResponseCode"], 0) << "one call only";
    }
}

TEST(ServiceFaults, LastForTheirCallsAndLeaveTheAccessCheckFirst) {
    TestService service;
    SignInDriver app(service);
    const std::string key = service.Demo().ServiceKey;
    ASSERT_EQ(Arm(service, {{"Operation", "RequestValidationCodeOptions"}, {"Fault", "500"}, {"Calls", 2}}),
              200);
    // The refused call does not use up the fault: both armed calls still answer 500 after it.
    EXPECT_EQ(CallOptions(service, "wrong").Status, 401) << "a wrong key is refused first";
    EXPECT_EQ(CallOptions(service, key).Status, 500);
    EXPECT_EQ(CallOptions(service, key).Status, 500);
    EXPECT_EQ(CallOptions(service, key).Status, 200);

    // A fault that replaces the answer leaves the operation undone; one that changes it does not.
    const std::string token = app.Options(Maya)["AccountToken"];
    ASSERT_EQ(Arm(service, {{"Operation", "SendValidationCode"}, {"Fault", "invalid-json"}}), 200);
    app.Call("SendValidationCode", {{"Email", Maya}, {"AccountToken", token}, {"SenderEmail", Maya}});
    // An empty outbox shows that the operation did not run.
    EXPECT_EQ(app.Outbox().size(), 0u);
    ASSERT_EQ(Arm(service, {{"Operation", "SendValidationCode"}, {"Fault", "wrong-types"}}), 200);
    app.Call("SendValidationCode", {{"Email", Maya}, {"AccountToken", token}, {"SenderEmail", Maya}});
    // The same request with the same token now sends its mail, although the caller gets a changed
    // answer.
    EXPECT_EQ(app.Outbox().size(), 1u);

    // Operations not built yet fail as asked too; "none" and DELETE disarm.
    auto client = service.Client();
    const std::string apps = "/api/GetEngagementApps?code=" + key;
    // Without a fault this request gives 404, so the 500 further down can come only from the
    // fault.
    EXPECT_EQ(client->Post(apps, "{}", "application/json")->status, 404);
    ASSERT_EQ(Arm(service, {{"Operation", "GetEngagementApps"}, {"Fault", "500"}, {"Calls", 5}}), 200);
    ASSERT_EQ(Arm(service, {{"Operation", "LoginByZorvaToken"}, {"Fault", "401"}}), 200);
    EXPECT_EQ(client->Post(apps, "{}", "application/json")->status, 500);
    // One of the five calls has been used, hence 4. The second fault was armed without Calls or
    // Seconds and shows what they then are: 1 and 2.0.
    EXPECT_EQ(Json::parse(client->Get("/admin/faults")->body),
              Json::parse(R"([{"Operation":"GetEngagementApps","Fault":"500","Calls":4,"Seconds":2.0},
                              {"Operation":"LoginByZorvaToken","Fault":"401","Calls":1,"Seconds":2.0}])"));
    // Takes away the fault of this one operation; the one on LoginByZorvaToken stays until the
    // DELETE below, which answers with the list as it then is.
    ASSERT_EQ(Arm(service, {{"Operation", "GetEngagementApps"}, {"Fault", "none"}}), 200);
    EXPECT_EQ(client->Post(apps, "{}", "application/json")->status, 404);
    EXPECT_EQ(client->Delete("/admin/faults")->body, "[]");

    bool logged = false;
    for (const std::string& line : service.LogLines()) {
        // Written after the first of the two armed calls. The whole line is compared, down to the
        // singular "call".
        logged |= line == "Fault: RequestValidationCodeOptions answered 500 (1 call left)";
    }
    EXPECT_TRUE(logged);
}

TEST(ServiceFaults, TheAdminPageRefusesWhatItCannotArm) {
    TestService service;
    // From the third row on, one thing is out of order in each request and the rest is in a form
    // accepted elsewhere, so the 400 can be laid to the value that the row names.
    const std::pair<const char*, Json> cases[] = {
        {"not an object", Json::array()},
        {"no operation", {{"Fault", "500"}}},
        {"an unknown operation", {{"Operation", "Nothing"}, {"Fault", "500"}}},
        {"an unknown fault", {{"Operation", "SendValidationCode"}, {"Fault", "503"}}},
        {"no calls", {{"Operation", "SendValidationCode"}, {"Fault", "500"}, {"Calls", 0}}},
        {"calls as text", {{"Operation", "SendValidationCode"}, {"Fault", "500"}, {"Calls", "2"}}},
        {"too many calls", {{"Operation", "SendValidationCode"}, {"Fault", "500"}, {"Calls", 1001}}},
        {"no time", {{"Operation", "SendValidationCode"}, {"Fault", "stall"}, {"Seconds", 0}}},
        {"too long", {{"Operation", "SendValidationCode"}, {"Fault", "stall"}, {"Seconds", 61}}},
        {"no bytes", {{"Operation", "SendValidationCode"}, {"Fault", "huge"}, {"Bytes", 0}}},
    };
    for (const auto& [name, request] : cases) {
        EXPECT_EQ(Arm(service, request), 400) << name;
    }
    // A refused request must leave nothing armed, not even in part.
    EXPECT_EQ(service.Client()->Get("/admin/faults")->body, "[]");
}

} // namespace
} // namespace Zorva::Testing
