/*
 * Runs CurlHttpService against a local HTTPS server and checks what a caller sees of a transfer
 * from Send to its end: codes, bodies, progress, errors and time-outs. Send hands back a shared
 * transfer, repeated Poll calls move it on, and the test reads its state along the way or once it
 * is done. The server's record of received requests shows the other side, what really went over
 * the wire. The last tests cover Wait, which blocks the calling thread until an answer, a wake, a
 * signal or its time-out.
 */
#include "platform/desktop/http/CurlHttpService.h"
#include "tests/desktop_http/PollUntil.h"
#include "tests/desktop_http/TestCertificates.h"
#include "tests/desktop_http/TestHttpsServer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <pthread.h>
#include <thread>

namespace Zorva::Testing {
namespace {

using namespace std::chrono_literals;

// One set of certificates serves the whole suite, while a new server is made for each test, so the
// requests a test counts are its own.
class CurlHttpServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _certificates = std::make_unique<TestCertificates>(); }
    static void TearDownTestSuite() { _certificates.reset(); }

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests can use _server
        // without checking it.
        ASSERT_TRUE(_certificates->IsValid()) << "openssl could not make the test certificates";
        _server = std::make_unique<TestHttpsServer>(*_certificates);
        ASSERT_TRUE(_server->IsRunning());
    }

    // Reads the suite's certificates, so it can be called only between SetUpTestSuite and
    // TearDownTestSuite. The stall time-out lies below the total one, so a silent server is
    // noticed by the former. Tests change their own copy.
    static CurlHttpService::Settings TestSettings() {
        CurlHttpService::Settings settings;
        settings.CaBundlePath = _certificates->CaPath().string();
        settings.ConnectTimeout = 2s;
        settings.StallTimeout = 1s;
        settings.TotalTimeout = 5s;
        return settings;
    }

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.Url = std::move(url);
        return request;
    }

    // Done does not mean successful: a failed transfer ends the loop too, and the caller checks
    // the outcome. False means that the transfer was still running at the limit. A test that waits
    // for a slow time-out passes a longer limit than the default.
    static bool RunToEnd(CurlHttpService& http, const std::shared_ptr<HttpTransfer>& transfer,
                         std::chrono::milliseconds limit = 5s) {
        return PollUntil([&] { http.Poll(); }, [&] { return transfer->IsDone(); }, limit);
    }

    static inline std::unique_ptr<TestCertificates> _certificates;
    std::unique_ptr<TestHttpsServer> _server;
};

TEST_F(CurlHttpServiceTest, PostSendsBodyAndHeadersAndReadsTheAnswer) {
    CurlHttpService http(TestSettings());
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = _server->Url("/echo");
    request.Headers = {{"accept", "application/json; charset=UTF-8"}, {"Content-Type", "application/json"}};
    // The "ë" takes two bytes in UTF-8, so the comparisons with json.size() below count bytes, not
    // characters.
    const std::string json = R"({"Email":"zoë@example.org","Qty":2})";
    request.SetBody(json);

    auto transfer = http.Send(request);
    ASSERT_TRUE(RunToEnd(http, transfer));

    EXPECT_FALSE(transfer->IsNetworkError()) << transfer->Error();
    EXPECT_FALSE(transfer->IsHttpError());
    EXPECT_EQ(transfer->ResponseCode(), 200);
    EXPECT_EQ(transfer->Body(), json);
    EXPECT_EQ(transfer->BytesReceived(), json.size());
    EXPECT_FLOAT_EQ(transfer->Progress(), 1.0f);
    EXPECT_TRUE(transfer->Error().empty());
    // Pairs are compared exactly, so the header's name must keep the case in which the server sent
    // it.
    EXPECT_NE(std::find(transfer->ResponseHeaders().begin(), transfer->ResponseHeaders().end(),
                        std::pair<std::string, std::string>("X-Echo", "yes")),
              transfer->ResponseHeaders().end());

    auto received = _server->Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Method, "POST");
    EXPECT_EQ(received[0].Body, json);
    EXPECT_EQ(received[0].Header("accept"), "application/json; charset=UTF-8");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    // libcurl can add an Expect header to a POST by itself, which makes it wait for an interim
    // answer before the body. The empty string stands for a header that was not received.
    EXPECT_EQ(received[0].Header("Expect"), "");
}

TEST_F(CurlHttpServiceTest, UploadProgressRisesToOneAsTheBodyGoesOut) {
    CurlHttpService http(TestSettings());
    HttpRequest request;
    request.Method = HttpMethod::Post;
    request.Url = _server->Url("/echo");
    request.Headers = {{"Content-Type", "application/octet-stream"}};
    // 2 << 20 is 2,097,152 bytes, 2 MiB, large enough to go out in many pieces.
    request.Body.assign(2u << 20, 'x');
    auto transfer = http.Send(request);
    EXPECT_EQ(transfer->UploadProgress(), 0.0f);
    std::vector<float> seen;
    ASSERT_TRUE(PollUntil(
        [&] {
            http.Poll();
            // Sampled after each poll, so the list follows the progress as a frame loop would see
            // it.
            seen.push_back(transfer->UploadProgress());
        },
        [&] { return transfer->IsDone(); }));
    EXPECT_FALSE(transfer->IsNetworkError()) << transfer->Error();
    // Equal neighbours are accepted: a poll may send nothing, but the value must not fall back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), 1.0f);
    EXPECT_FLOAT_EQ(transfer->UploadProgress(), 1.0f);
    EXPECT_EQ(transfer->ResponseCode(), 200);
    // The server echoes the body, so an equal size shows that the whole upload arrived.
    EXPECT_EQ(transfer->Body().size(), request.Body.size());

    // A request without a body has nothing to send.
    auto get = http.Send(Get(_server->Url("/hello")));
    ASSERT_TRUE(RunToEnd(http, get));
    EXPECT_FLOAT_EQ(get->UploadProgress(), 1.0f);
}

// Three transfers share one service, and a single Poll call per round has to move them all on.
TEST_F(CurlHttpServiceTest, GetAndHeadRunSideBySide) {
    CurlHttpService http(TestSettings());
    auto get = http.Send(Get(_server->Url("/hello")));
    HttpRequest head = Get(_server->Url("/hello"));
    head.Method = HttpMethod::Head;
    auto headTransfer = http.Send(head);
    auto missing = http.Send(Get(_server->Url("/missing")));

    ASSERT_TRUE(PollUntil([&] { http.Poll(); },
                          [&] { return get->IsDone() && headTransfer->IsDone() && missing->IsDone(); }));

    EXPECT_EQ(get->ResponseCode(), 200);
    EXPECT_EQ(get->Body(), "hello");
    EXPECT_EQ(headTransfer->ResponseCode(), 200);
    // An answer to HEAD has headers alone; its missing body must not be taken for a broken
    // transfer.
    EXPECT_EQ(headTransfer->Body(), "");
    EXPECT_FALSE(headTransfer->IsNetworkError()) << headTransfer->Error();
    EXPECT_EQ(missing->ResponseCode(), 404);
    EXPECT_EQ(_server->CountReceived("GET", "/hello"), 1u);
    EXPECT_EQ(_server->CountReceived("HEAD", "/hello"), 1u);
    // Finished transfers leave the service's count even though the test still holds them.
    EXPECT_EQ(http.ActiveTransferCount(), 0u);
}

TEST_F(CurlHttpServiceTest, ProgressOfALargeAnswerRisesOverSeveralFrames) {
    constexpr std::uint64_t total = 1024 * 1024;
    CurlHttpService http(TestSettings());
    auto transfer = http.Send(Get(_server->Url("/big")));
    EXPECT_EQ(transfer->Progress(), 0.0f);

    std::vector<float> seen;
    bool estimateHeld = true;
    ASSERT_TRUE(PollUntil(
        [&] {
            http.Poll();
            float progress = transfer->Progress();
            // Zero would be a division by zero below, and the final value is left out so that the
            // list holds only samples from a running transfer.
            if (!transfer->IsDone() && progress > 0.0f) {
                seen.push_back(progress);
                // What a caller derives as the package size.
                double estimate = static_cast<double>(transfer->BytesReceived()) / progress;
                // Bytes received divided by progress must give the full size within one percent,
                // about 10,486 bytes. For example, 262,144 bytes at a progress of 0.25 give
                // 1,048,576.
                estimateHeld = estimateHeld && std::abs(estimate - static_cast<double>(total)) < total * 0.01;
            }
        },
        [&] { return transfer->IsDone(); }));

    EXPECT_FALSE(transfer->IsNetworkError()) << transfer->Error();
    EXPECT_EQ(transfer->BytesReceived(), total);
    EXPECT_EQ(transfer->Body().size(), total);
    EXPECT_FLOAT_EQ(transfer->Progress(), 1.0f);
    // A body handed over in one go would leave no samples here; three show that it came in over
    // several polls.
    EXPECT_GE(seen.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    for (float progress : seen) {
        EXPECT_LT(progress, 1.0f + 1e-6f);
    }
    EXPECT_TRUE(estimateHeld);
}

// One row of the table below. The address is a function because it depends on the server running
// in this test, and Adjust changes a copy of the settings for its row alone.
struct OutcomeCase {
    const char* Name;
    std::function<std::string(const TestHttpsServer&)> Url;
    std::function<void(CurlHttpService::Settings&)> Adjust;
    long Code;
    bool NetworkError;
    bool HttpError;
    const char* Body;      // checked when not null
    const char* ErrorPart; // checked when not null
};

// Separates the two kinds of failure. A 404 is an HTTP error, as the server answered; a refused
// connection or certificate is a network error with code 0, as no answer came. A redirect that may
// not be followed keeps its 302 and is a network error as well, but with MaxRedirects at 0 the
// same 302 is the plain result and no error at all.
TEST_F(CurlHttpServiceTest, OutcomesOfFailuresRedirectsAndTransportRules) {
    auto none = [](CurlHttpService::Settings&) {};
    const OutcomeCase cases[] = {
        {"missing page", [](auto& s) { return s.Url("/nothing-here"); }, none, 404, false, true, nullptr,
         "404"},
        {"connection refused",
         [](auto&) { return "https://127.0.0.1:" + std::to_string(TestHttpsServer::RefusedPort()) + "/"; },
         none, 0, true, false, nullptr, nullptr},
        {"untrusted certificate", [](auto& s) { return s.Url("/hello"); },
         [](auto& settings) { settings.CaBundlePath.clear(); }, 0, true, false, "", "certificate"},
        {"redirect to https followed", [](auto& s) { return s.Url("/redirect-https"); }, none, 200, false,
         false, "hello", nullptr},
        {"redirect not followed", [](auto& s) { return s.Url("/redirect-https"); },
         [](auto& settings) { settings.MaxRedirects = 0; }, 302, false, false, nullptr, nullptr},
        {"redirect to plain http refused", [](auto& s) { return s.Url("/redirect-http"); }, none, 302, true,
         false, nullptr, nullptr},
        {"redirect to plain http refused even when plain http is allowed",
         [](auto& s) { return s.Url("/redirect-http"); },
         [](auto& settings) { settings.AllowPlainHttp = true; }, 302, true, false, nullptr, nullptr},
        {"redirect loop", [](auto& s) { return s.Url("/redirect-loop"); }, none, 302, true, false, nullptr,
         "redirect"},
        {"plain http refused", [](auto& s) { return s.PlainUrl("/hello"); }, none, 0, true, false, "",
         nullptr},
        {"plain http when allowed", [](auto& s) { return s.PlainUrl("/hello"); },
         [](auto& settings) { settings.AllowPlainHttp = true; }, 200, false, false, "plain hello", nullptr},
        {"malformed url", [](auto&) { return std::string("https://exa mple.org/"); }, none, 0, true, false,
         "", nullptr},
        {"empty url", [](auto&) { return std::string(); }, none, 0, true, false, "", nullptr},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        CurlHttpService::Settings settings = TestSettings();
        c.Adjust(settings);
        // A new service for each row, so that neither settings nor an open connection carries over
        // from the row before.
        CurlHttpService http(settings);
        auto transfer = http.Send(Get(c.Url(*_server)));
        ASSERT_TRUE(RunToEnd(http, transfer));
        EXPECT_EQ(transfer->ResponseCode(), c.Code);
        EXPECT_EQ(transfer->IsNetworkError(), c.NetworkError) << transfer->Error();
        EXPECT_EQ(transfer->IsHttpError(), c.HttpError) << transfer->Error();
        // An error text must be there exactly when one of the two flags is expected: the 302 left
        // unfollowed has none, the 404 has one.
        EXPECT_EQ(transfer->Error().empty(), !c.NetworkError && !c.HttpError) << transfer->Error();
        // A null Body skips the check, whereas "" demands that nothing was received.
        if (c.Body != nullptr) {
            EXPECT_EQ(transfer->Body(), c.Body);
        }
        if (c.ErrorPart != nullptr) {
            EXPECT_NE(transfer->Error().find(c.ErrorPart), std::string::npos) << transfer->Error();
        }
    }
    // The row with the untrusted certificate asks for /hello too, so a count of one also shows
    // that its request never got through.
    EXPECT_EQ(_server->CountReceived("GET", "/hello"), 1u)
        << "only the followed https redirect reaches /hello";
}

// The two time-outs are set so that only one can explain each end. The stall has a cap of 10 s, so
// ending between 0.9 and 3.5 s must come from the 1 s stall time-out; the trickle's cap of 800 ms
// is shorter than the stall time-out.
TEST_F(CurlHttpServiceTest, StalledAndEndlessAnswersTimeOut) {
    struct Case {
        const char* Path;
        std::chrono::milliseconds TotalTimeout;
        std::chrono::milliseconds AtLeast;
        std::chrono::milliseconds AtMost;
    };
    // A stall (headers, then silence) ends by the stall time-out; a steady trickle only by the overall cap.
    const Case cases[] = {{"/stall", 10s, 900ms, 3500ms}, {"/trickle", 800ms, 700ms, 2000ms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        CurlHttpService::Settings settings = TestSettings();
        settings.TotalTimeout = c.TotalTimeout;
        CurlHttpService http(settings);
        auto start = std::chrono::steady_clock::now();
        auto transfer = http.Send(Get(_server->Url(c.Path)));
        // The limit of 8 s is below the stall case's cap of 10 s, so a stall ended only by the cap
        // fails here.
        ASSERT_TRUE(RunToEnd(http, transfer, 8s));
        auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(transfer->IsNetworkError());
        EXPECT_FALSE(transfer->IsHttpError());
        // A time-out after the headers keeps the code, so callers cannot take a 200 alone for
        // success.
        EXPECT_EQ(transfer->ResponseCode(), 200) << "headers had arrived";
        EXPECT_FALSE(transfer->Error().empty());
        EXPECT_GE(elapsed, c.AtLeast);
        EXPECT_LE(elapsed, c.AtMost);
    }
}

// The limit is inclusive: 1,048,576 bytes pass and one more fails. Answers without a length can be
// judged only while they arrive, and the chunked 3 MiB one must be cut off on the way.
TEST_F(CurlHttpServiceTest, AnswersLargerThanTheLimitFail) {
    constexpr std::uint64_t limit = 1024 * 1024;
    struct Case {
        const char* Path;
        bool Fits;
    };
    const Case cases[] = {
        {"/sized/1048576", true},   // exactly the limit
        {"/sized/1048577", false},  // announced by its length
        {"/chunked/1048576", true}, // no length: counted as it arrives
        {"/chunked/3145728", false},
    };
    CurlHttpService::Settings settings = TestSettings();
    settings.MaxBodyBytes = limit;
    // One service runs all the cases, so a refused answer must not spoil the transfer after it.
    CurlHttpService http(settings);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        auto transfer = http.Send(Get(_server->Url(c.Path)));
        ASSERT_TRUE(RunToEnd(http, transfer));
        // Holds for the refused answers too: what is kept of them never grows past the limit.
        EXPECT_LE(transfer->Body().size(), limit);
        EXPECT_EQ(transfer->IsNetworkError(), !c.Fits) << transfer->Error();
        if (c.Fits) {
            EXPECT_EQ(transfer->Body().size(), limit);
        } else {
            EXPECT_NE(transfer->Error().find("exceeds the limit"), std::string::npos) << transfer->Error();
        }
    }
}

TEST_F(CurlHttpServiceTest, AbortEndsATransferAtOnceAndForGood) {
    CurlHttpService http(TestSettings());
    auto transfer = http.Send(Get(_server->Url("/trickle")));
    // Waits for the first bytes, so that the abort meets a transfer with part of its body already
    // in.
    ASSERT_TRUE(PollUntil([&] { http.Poll(); }, [&] { return transfer->BytesReceived() > 0; }));

    transfer->Abort();
    // Checked before any further poll: Abort itself sets the final state.
    EXPECT_TRUE(transfer->IsDone());
    EXPECT_TRUE(transfer->IsNetworkError());
    EXPECT_EQ(transfer->Error(), "Request aborted");
    std::uint64_t bytes = transfer->BytesReceived();
    std::string body = transfer->Body();

    // The server's trickle would go on during these 30 polls, at least 60 ms in all, so bytes
    // still being taken in would show as a change from the values saved above.
    for (int frame = 0; frame < 30; ++frame) {
        http.Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(http.ActiveTransferCount(), 0u);
    EXPECT_EQ(transfer->BytesReceived(), bytes);
    EXPECT_EQ(transfer->Body(), body);
    EXPECT_EQ(transfer->Error(), "Request aborted");

    // A second abort, and one on a finished transfer, change nothing.
    transfer->Abort();
    auto done = http.Send(Get(_server->Url("/hello")));
    ASSERT_TRUE(RunToEnd(http, done));
    done->Abort();
    EXPECT_FALSE(done->IsNetworkError());
    EXPECT_EQ(done->Body(), "hello");
}

TEST_F(CurlHttpServiceTest, DestroyingTheServiceEndsRunningTransfers) {
    auto http = std::make_unique<CurlHttpService>(TestSettings());
    auto trickle = http->Send(Get(_server->Url("/trickle")));
    auto stall = http->Send(Get(_server->Url("/stall")));
    auto aborted = http->Send(Get(_server->Url("/stall")));
    // Brings the transfers to different stages before the service goes: one has part of its body,
    // another only its headers.
    ASSERT_TRUE(PollUntil([&] { http->Poll(); },
                          [&] { return trickle->BytesReceived() > 0 && stall->ResponseCode() == 200; }));
    aborted->Abort(); // not yet reaped by a poll

    http.reset();
    // The transfers are shared and outlive the service. Its destruction must finish them, or a
    // caller waiting for IsDone would wait forever.
    for (const auto& transfer : {trickle, stall}) {
        EXPECT_TRUE(transfer->IsDone());
        EXPECT_TRUE(transfer->IsNetworkError());
        EXPECT_NE(transfer->Error().find("shut down"), std::string::npos) << transfer->Error();
    }
    // The first ending stands: destroying the service does not replace the abort's message.
    EXPECT_EQ(aborted->Error(), "Request aborted");
    // The service no longer exists, so this abort has to work without it and leave the ending as
    // it is.
    trickle->Abort();
    EXPECT_NE(trickle->Error().find("shut down"), std::string::npos);
}

TEST_F(CurlHttpServiceTest, HeadersThatCouldSplitTheRequestAreRefused) {
    CurlHttpService http(TestSettings());
    // A line break in a value, with or without the carriage return, would start a header of its
    // own; a colon, a space or nothing at all makes no valid name.
    const HttpHeaders bad[] = {
        {{"X-Note", "one\r\nX-Injected: 1"}},
        {{"X-Note", "one\nX-Injected: 1"}},
        {{"X-Bad:Name", "v"}},
        {{"X Bad", "v"}},
        {{"", "v"}},
    };
    for (const HttpHeaders& headers : bad) {
        HttpRequest request = Get(_server->Url("/hello"));
        request.Headers = headers;
        auto transfer = http.Send(request);
        // Refused within Send: the transfer is done without a single poll.
        EXPECT_TRUE(transfer->IsDone());
        EXPECT_TRUE(transfer->IsNetworkError());
        EXPECT_EQ(transfer->Error(), "Invalid request header");
    }
    HttpRequest fine = Get(_server->Url("/hello"));
    // Empty values and colons inside a value are allowed, so the check must not be stricter for
    // values than line breaks require.
    fine.Headers = {{"X-Empty", ""}, {"X-Note", "a: b; c"}};
    auto transfer = http.Send(fine);
    ASSERT_TRUE(RunToEnd(http, transfer));
    EXPECT_EQ(transfer->Body(), "hello");
    auto received = _server->Received();
    // The server saw only this last request, so none of the refused ones left the client.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Header("X-Note"), "a: b; c");
    EXPECT_EQ(received[0].Header("X-Injected"), "");
}

TEST_F(CurlHttpServiceTest, SharingClientsReuseOneConnectionAndReadTheCaBundleOnce) {
    // A bundle of its own, to take away once the first transfer has read it.
    const std::filesystem::path bundle = _certificates->Folder() / "shared-ca.pem";
    std::filesystem::copy_file(_certificates->CaPath(), bundle,
                               std::filesystem::copy_options::overwrite_existing);
    CurlHttpService::Settings settings = TestSettings();
    settings.CaBundlePath = bundle.string();
    CurlHttpService app(settings);
    // Takes app as the client to share with. Being declared later, it is destroyed before app.
    CurlHttpService probe(settings, app);

    HttpRequest head = Get(_server->Url("/hello"));
    head.Method = HttpMethod::Head;
    auto test = probe.Send(head);
    ASSERT_TRUE(RunToEnd(probe, test));
    EXPECT_EQ(test->ResponseCode(), 200);
    // From here on, a new secure connection can be verified only with what was read from the
    // bundle earlier.
    std::filesystem::remove(bundle);

    // The same host: the connection the probe made, no second handshake.
    auto first = app.Send(Get(_server->Url("/hello")));
    ASSERT_TRUE(RunToEnd(app, first));
    EXPECT_EQ(first->Body(), "hello") << first->Error();
    // Both report the same number because the count belongs to what they share: the probe made the
    // connection, and app used it again.
    EXPECT_EQ(app.ConnectionsMade(), 1u);
    EXPECT_EQ(probe.ConnectionsMade(), 1u);

    // Another name for the host needs a connection of its own, verified with the bundle read before.
    std::string url = _server->Url("/hello");
    url.replace(url.find("127.0.0.1"), 9, "localhost");
    auto other = app.Send(Get(url));
    ASSERT_TRUE(RunToEnd(app, other));
    EXPECT_EQ(other->Body(), "hello") << other->Error();
    EXPECT_EQ(app.ConnectionsMade(), 2u);

    // A client of its own would have to read the file, which is gone.
    CurlHttpService alone(settings);
    // Fails although the address just worked for app, which shows that app relied on the shared
    // bundle and not on the file.
    auto refused = alone.Send(Get(url));
    ASSERT_TRUE(RunToEnd(alone, refused));
    EXPECT_TRUE(refused->IsNetworkError());
}

TEST_F(CurlHttpServiceTest, WaitEndsWhenAnAnswerHasArrivedNotBefore) {
    using Clock = std::chrono::steady_clock;
    CurlHttpService http(TestSettings());
    EXPECT_FALSE(http.HasTransfers());
    // 1 MiB in pieces a few milliseconds apart: the pieces are taken in without ending the wait.
    auto big = http.Send(Get(_server->Url("/big")));
    EXPECT_TRUE(http.HasTransfers());
    auto start = Clock::now();
    // No poll has run since Send, so Wait itself has to move the transfer on. Returning in under 4
    // s shows that it did not just sit out its 5 s.
    http.Wait(5s);
    EXPECT_LT(Clock::now() - start, 4s);
    EXPECT_FALSE(big->IsDone()); // ended, but handed over by the next poll
    http.Poll();
    EXPECT_TRUE(big->IsDone());
    EXPECT_EQ(big->Body().size(), 1024u * 1024u) << big->Error();
    EXPECT_FALSE(http.HasTransfers());

    // Nothing to wait for: the time-out, unless woken.
    start = Clock::now();
    http.Wait(150ms);
    // The 10 ms below the time-out allow for the coarseness of timers.
    EXPECT_GE(Clock::now() - start, 140ms);
    // Wake is called from a second thread, as this one is blocked in Wait. The 50 ms give the wait
    // time to begin.
    std::thread waker([&] {
        std::this_thread::sleep_for(50ms);
        http.Wake();
    });
    start = Clock::now();
    http.Wait(5s);
    EXPECT_LT(Clock::now() - start, 2s);
    waker.join();
}

// The handler does nothing but store to an atomic, since very little may be done inside a signal
// handler.
std::atomic<bool> g_signalled{false};
extern "C" void NoteSignal(int) {
    g_signalled = true;
}

TEST_F(CurlHttpServiceTest, ASignalEndsAWaitThatItInterrupts) {
    struct sigaction action {
    }, previous{};
    action.sa_handler = &NoteSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes many interrupted system calls, but poll-like ones return on Linux all the
    // same.
    action.sa_flags = SA_RESTART; // as the app's quit signals
    // Installed before the sender starts, because SIGUSR1 by default ends the process.
    sigaction(SIGUSR1, &action, &previous);
    g_signalled = false;
    CurlHttpService http(TestSettings());
    auto stalled = http.Send(Get(_server->Url("/stall")));
    // Taken here, on the thread that will wait; inside the lambda, pthread_self would name the
    // sender.
    pthread_t waiting = pthread_self();
    std::thread sender([waiting] {
        std::this_thread::sleep_for(100ms);
        pthread_kill(waiting, SIGUSR1);
    });
    auto start = std::chrono::steady_clock::now();
    // The function passed along tells Wait whether to give up, and it turns true once the handler
    // has run.
    http.Wait(5s, [] { return g_signalled.load(); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(g_signalled);
    sender.join();
    // Put back only after the sender has ended, so that its signal cannot meet the previous
    // handling.
    sigaction(SIGUSR1, &previous, nullptr);
}

} // namespace
} // namespace Zorva::Testing
