/*
 * Runs HTTP requests side by side on a libcurl multi handle that the caller drives. Send prepares
 * a CurlTransfer and adds its easy handle to the CurlSession; Poll advances the session, hands
 * results to the transfers that ended and refreshes the visible state of those still running. Wait
 * sleeps until something needs attention, and Wake cuts that sleep short. Services built with the
 * sharing constructor use one session, so a Poll on one also finishes transfers of the others. An
 * easy handle has to leave the multi handle before it is freed.
 */
#include "platform/desktop/http/CurlHttpService.h"

#include "platform/base/Log.h"
#include "platform/base/TextCase.h"

#include <algorithm>
#include <atomic>
#include <curl/curl.h>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

namespace Zorva {

namespace {

constexpr std::size_t MaxResponseHeaderBytes = 1024 * 1024;

// call_once lets the first caller run curl's global setup while others wait for it, so it runs
// once however many services are built.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The result is a view into the argument's characters, so it must not outlive them. Text made only
// of blanks gives an empty view.
std::string_view TrimSpace(std::string_view text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool IsHeaderNameValid(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    // RFC 9110 token characters.
    return std::all_of(name.begin(), name.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        // Drops control characters, the space, DEL and bytes outside ASCII; the separators are
        // listed below.
        if (u <= 32 || u >= 127) {
            return false;
        }
        return std::string_view("\"(),/:;<=>?@[\\]{}").find(c) == std::string_view::npos;
    });
}

// A line break inside a value would end the header and begin another, and a NUL would cut short
// the C string handed to curl.
bool IsHeaderValueValid(std::string_view value) {
    return std::none_of(value.begin(), value.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

class CurlTransfer;

// The multi handle and what its transfers share: connections (the multi handle's pool), TLS sessions
// and name lookups (a share handle), CA bundles (each file read once, handed to curl from memory).
struct CurlSession {
    CURLM* Multi = nullptr;
    CURLSH* Share = nullptr;
    std::map<std::string, std::string> CaBundles; // path -> bytes; nodes stay put while handles use them
    // Easy handles now in Multi. Wait compares it with curl's count of running transfers to notice
    // that one has ended.
    std::size_t InMulti = 0;
    std::uint64_t ConnectionsMade = 0;
    std::uint64_t TransfersEnded = 0;
    // Atomic so that Wake can set it from another thread while Wait sleeps.
    std::atomic<bool> WakeRequested{false};

    CurlSession() {
        Multi = curl_multi_init();
        Share = curl_share_init();
        if (Share != nullptr) {
            // No lock functions are set on the share handle, so the services sharing this session
            // have to run their transfers on one thread.
            curl_share_setopt(Share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
            curl_share_setopt(Share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        }
    }
    ~CurlSession() {
        // Every easy handle is gone by now: each client detaches its own before it lets go.
        if (Multi != nullptr)
            curl_multi_cleanup(Multi);
        if (Share != nullptr)
            curl_share_cleanup(Share);
    }
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    // The bundle's bytes, read the first time a transfer asks; null when it cannot be read (curl then
    // reads the file itself and reports why it fails).
    const std::string* CaBundle(const std::string& path) {
        auto found = CaBundles.find(path);
        if (found != CaBundles.end())
            return &found->second;
        std::ifstream file(path, std::ios::binary);
        if (!file)
            return nullptr;
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return &CaBundles.emplace(path, bytes.str()).first->second;
    }

    bool Add(CURL* easy) {
        if (curl_multi_add_handle(Multi, easy) != CURLM_OK)
            return false;
        ++InMulti;
        return true;
    }
    void Remove(CURL* easy) {
        // Counts down only when curl accepts the removal, and the test against 0 keeps the
        // unsigned count from wrapping.
        if (curl_multi_remove_handle(Multi, easy) == CURLM_OK && InMulti > 0)
            --InMulti;
    }
    // Defined after CurlTransfer, whose members it calls.
    void Perform();
};

// One request and its answer. curl holds raw pointers to this object, for the callbacks and as the
// private pointer that leads Perform back to it, so it must stay at one address while its handle
// is in use.
class CurlTransfer final : public HttpTransfer {
public:
    CurlTransfer(HttpRequest request, std::uint64_t maxBodyBytes)
        : _request(std::move(request)), _maxBodyBytes(maxBodyBytes) {}

    ~CurlTransfer() override { Release(); }

    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Builds the easy handle; on failure the transfer is finished and false is returned.
    bool Prepare(const CurlHttpService::Settings& settings, CurlSession& session) {
        for (const auto& [name, value] : _request.Headers) {
            if (!IsHeaderNameValid(name) || !IsHeaderValueValid(value)) {
                Fail("Invalid request header");
                return false;
            }
        }
        _easy = curl_easy_init();
        if (_easy == nullptr) {
            Fail("Could not create the request");
            return false;
        }

        bool hasExpect = false;
        for (const auto& [name, value] : _request.Headers) {
            hasExpect = hasExpect || EqualsIgnoreCase(name, "Expect");
            // "Name;" sends a header with an empty value; "Name:" would remove it.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            if (!AppendHeader(line)) {
                return false;
            }
        }
        // No 100-continue round trip before a large body.
        if (!hasExpect && !AppendHeader("Expect:")) {
            return false;
        }

        bool ok = true;
        // Later options are still tried after a failure; ok stays false once one has failed, so a
        // single check at the end is enough.
        auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };
        set(curl_easy_setopt(_easy, CURLOPT_URL, _request.Url.c_str()));
        set(curl_easy_setopt(_easy, CURLOPT_PRIVATE, this));
        set(curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L));
        // Dropping a transfer during a name lookup leaves the resolver thread behind instead of waiting.
        set(curl_easy_setopt(_easy, CURLOPT_QUICK_EXIT, 1L));
        set(curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorBuffer));
        set(curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnWrite));
        set(curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this));
        set(curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader));
        set(curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this));
        set(curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headerList));
        if (!settings.UserAgent.empty()) {
            set(curl_easy_setopt(_easy, CURLOPT_USERAGENT, settings.UserAgent.c_str()));
        }

        switch (_request.Method) {
        case HttpMethod::Get:
            set(curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L));
            break;
        case HttpMethod::Post: {
            static const char empty[] = "";
            // An empty body still needs a non-null pointer, because with null curl would ask its
            // read callback for the data. curl does not copy the bytes; _request keeps them alive
            // during the transfer.
            const char* data =
                _request.Body.empty() ? empty : reinterpret_cast<const char*>(_request.Body.data());
            set(curl_easy_setopt(_easy, CURLOPT_POST, 1L));
            set(curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(_request.Body.size())));
            set(curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, data));
            break;
        }
        case HttpMethod::Head:
            set(curl_easy_setopt(_easy, CURLOPT_NOBODY, 1L));
            break;
        }

        set(curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, settings.AllowPlainHttp ? "http,https" : "https"));
        set(curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
        set(curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, settings.MaxRedirects > 0 ? 1L : 0L));
        set(curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, std::max(0L, settings.MaxRedirects)));

        set(curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(_easy, CURLOPT_SSL_VERIFYHOST, 2L));
        set(curl_easy_setopt(_easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)));
        // Lets this transfer reuse TLS sessions and name lookups of earlier ones. Without a share
        // handle it still works, only without that reuse.
        if (session.Share != nullptr) {
            set(curl_easy_setopt(_easy, CURLOPT_SHARE, session.Share));
        }
        if (!settings.CaBundlePath.empty()) {
            // The bundle replaces the system one; read once for every transfer of the session.
            if (const std::string* bundle = session.CaBundle(settings.CaBundlePath)) {
                // With NOCOPY curl keeps the pointer to the bytes, which therefore have to outlive
                // the handle. They sit in the session's map, from which nothing is erased while
                // the session lives.
                curl_blob blob{const_cast<char*>(bundle->data()), bundle->size(), CURL_BLOB_NOCOPY};
                set(curl_easy_setopt(_easy, CURLOPT_CAINFO_BLOB, &blob));
                set(curl_easy_setopt(_easy, CURLOPT_CAINFO, nullptr));
                set(curl_easy_setopt(_easy, CURLOPT_CAPATH, nullptr));
            } else {
                set(curl_easy_setopt(_easy, CURLOPT_CAINFO, settings.CaBundlePath.c_str()));
            }
        }

        set(curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(settings.ConnectTimeout.count())));
        set(curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.TotalTimeout.count())));
        // Gives up on a transfer that stays below the speed limit for StallTimeout. The limit is
        // at least 1, since 0 would switch curl's check off.
        if (settings.StallTimeout.count() > 0) {
            set(curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT,
                                 std::max(1L, settings.StallSpeedBytesPerSecond)));
            set(curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME,
                                 static_cast<long>(settings.StallTimeout.count())));
        }
        // curl takes a signed size, so a larger limit is capped instead of turning negative in the
        // cast. This option refuses an answer whose announced length is too big; OnWrite counts
        // the bytes that really arrive.
        constexpr std::uint64_t largest = static_cast<std::uint64_t>(std::numeric_limits<curl_off_t>::max());
        set(curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(std::min(_maxBodyBytes, largest))));

        if (!ok) {
            // Fail records the outcome but keeps the handle; Send releases it when Prepare returns
            // false.
            Fail("Could not set up the request");
            return false;
        }
        return true;
    }

    CURL* Easy() const { return _easy; }

    // Copies what curl knows so far into the visible state.
    void Update() {
        if (_easy == nullptr) {
            return;
        }
        long code = 0;
        if (curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK) {
            SetResponseCode(code);
        }
        SetBytesReceived(_received);
        // Without a known length progress stays at 0; with 250 of 1000 bytes received it is 0.25.
        curl_off_t total = -1;
        float progress = 0.0f;
        if (curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) == CURLE_OK && total > 0) {
            progress = std::min(
                1.0f, static_cast<float>(static_cast<double>(_received) / static_cast<double>(total)));
        }
        SetProgress(progress);
        curl_off_t sent = 0;
        // With nothing to send, the upload counts as done once a response status is known.
        if (_request.Body.empty()) {
            SetUploadProgress(ResponseCode() > 0 ? 1.0f : 0.0f);
        } else if (curl_easy_getinfo(_easy, CURLINFO_SIZE_UPLOAD_T, &sent) == CURLE_OK && sent > 0) {
            SetUploadProgress(std::min(1.0f, static_cast<float>(static_cast<double>(sent) /
                                                                static_cast<double>(_request.Body.size()))));
        }
    }

    void Complete(CURLcode result) {
        // Has to run before Release, because it reads from the easy handle, and before the
        // fallback status text, which needs the response code.
        Update();
        // The flags are tested before the general result: when a callback refuses data, curl
        // reports just a write error, which would hide the real reason.
        if (_bodyLimitExceeded || result == CURLE_FILESIZE_EXCEEDED) {
            Fail("Response body exceeds the limit of " + std::to_string(_maxBodyBytes) + " bytes");
        } else if (_headersTooLarge) {
            Fail("Response headers exceed the limit of " + std::to_string(MaxResponseHeaderBytes) + " bytes");
        } else if (result != CURLE_OK) {
            // The buffer holds details of this failure if curl wrote any; otherwise the general
            // text for the code is used.
            std::string text =
                _errorBuffer[0] != '\0' ? std::string(_errorBuffer) : curl_easy_strerror(result);
            Fail(std::string(TrimSpace(text)));
        } else {
            Finish(NoFailure, _statusLine.empty() ? "HTTP " + std::to_string(ResponseCode()) : _statusLine);
        }
        Release();
    }

    // A kept connection that the server closed meanwhile fails while the request goes out: nothing
    // reached the server, so the request is sent once more on a new connection.
    bool RetryOnFreshConnection(CURLcode result, long connectsMade) {
        // Allows one retry per transfer. A connectsMade above 0 means the connection that failed
        // was itself new, so a stale one was not the cause.
        if (_retried || result != CURLE_SEND_ERROR || connectsMade > 0 || _received > 0 || _easy == nullptr)
            return false;
        _retried = true;
        // Clears what the first attempt left, so that its error text and header count do not carry
        // over into the second.
        _errorBuffer[0] = '\0';
        _statusLine.clear();
        _headerBytes = 0;
        // Without this curl could pick another kept connection that has closed as well.
        curl_easy_setopt(_easy, CURLOPT_FRESH_CONNECT, 1L);
        return true;
    }

    void Fail(std::string text) {
        // The first outcome stands, so callers may call Fail without checking whether the transfer
        // has already finished.
        if (!IsDone()) {
            Finish(NetworkFailure, std::move(text));
        }
    }

    // Frees the easy handle; it must already be out of the multi handle.
    void Release() {
        // Clearing both pointers makes repeated calls harmless, including the one from the
        // destructor. The header list is freed after the handle that refers to it.
        if (_easy != nullptr) {
            curl_easy_cleanup(_easy);
            _easy = nullptr;
        }
        if (_headerList != nullptr) {
            curl_slist_free_all(_headerList);
            _headerList = nullptr;
        }
    }

private:
    bool AppendHeader(const std::string& line) {
        // On failure the old list is left as it was, so _headerList changes only on success and
        // Release can still free what was built.
        curl_slist* next = curl_slist_append(_headerList, line.c_str());
        if (next == nullptr) {
            Fail("Could not set up the request");
            return false;
        }
        _headerList = next;
        return true;
    }

    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<CurlTransfer*>(user);
        std::size_t bytes = size * count;
        // A chunk that would pass the limit is refused whole: with a limit of 1000 and 900
        // received, a chunk of 200 leaves the body at 900. Returning fewer bytes than offered
        // makes curl end the transfer.
        if (self->_received + bytes > self->_maxBodyBytes) {
            self->_bodyLimitExceeded = true;
            return 0;
        }
        self->MutableBody().append(data, bytes);
        self->_received += bytes;
        return bytes;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<CurlTransfer*>(user);
        std::size_t bytes = size * count;
        // The count runs on across redirects and interim answers, so the limit applies to their
        // headers together; only a retry sets it back to 0.
        self->_headerBytes += bytes;
        if (self->_headerBytes > MaxResponseHeaderBytes) {
            self->_headersTooLarge = true;
            return 0;
        }
        // curl hands over one header line per call, not terminated by a NUL, so its length comes
        // from the byte count.
        std::string_view line = TrimSpace(std::string_view(data, bytes));
        if (line.empty()) {
            return bytes;
        }
        if (line.starts_with("HTTP/")) {
            // A new answer (after a redirect or an interim 1xx) replaces the headers of the one before.
            self->_statusLine = std::string(line);
            self->MutableResponseHeaders().clear();
            return bytes;
        }
        // Splitting at the first colon leaves later ones in the value: "Date: 10:30" gives "Date"
        // and "10:30". A line without a colon is skipped but reported as taken, so the transfer
        // goes on.
        std::size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            self->MutableResponseHeaders().emplace_back(std::string(TrimSpace(line.substr(0, colon))),
                                                        std::string(TrimSpace(line.substr(colon + 1))));
        }
        return bytes;
    }

    HttpRequest _request;
    std::uint64_t _maxBodyBytes;
    CURL* _easy = nullptr;
    curl_slist* _headerList = nullptr;
    char _errorBuffer[CURL_ERROR_SIZE] = {};
    std::uint64_t _received = 0;
    std::size_t _headerBytes = 0;
    bool _bodyLimitExceeded = false;
    bool _headersTooLarge = false;
    bool _retried = false;
    std::string _statusLine;
};

void CurlSession::Perform() {
    if (InMulti == 0)
        return;
    int running = 0;
    curl_multi_perform(Multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The handle and the result are copied out first, because the message does not survive the
        // removal of its handle from the multi handle.
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        long connects = 0;
        // A transfer on a kept connection reports 0 here, so the total shows how many connections
        // were really opened.
        if (curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &connects) == CURLE_OK && connects > 0)
            ConnectionsMade += static_cast<std::uint64_t>(connects);
        // Needed on both paths below: a retry adds the handle again, and Complete frees it.
        Remove(easy);
        auto* transfer = reinterpret_cast<CurlTransfer*>(owner);
        // If the handle cannot be added again, the transfer falls through and completes with its
        // first result. A retried transfer counts as ended only after its second attempt.
        if (transfer != nullptr && transfer->RetryOnFreshConnection(result, connects) && Add(easy)) {
            Log::Info("HTTP: a kept connection had closed; the request goes again on a new one");
            continue;
        }
        ++TransfersEnded;
        // The transfer stays in its owner's Active list until that service polls.
        if (transfer != nullptr)
            transfer->Complete(result);
    }
}

} // namespace

// Session may be shared between services, while Active belongs to this one alone. Its shared
// pointers keep a transfer alive while curl holds raw pointers to it, even if the caller has let
// go.
struct CurlHttpService::Impl {
    Settings CurrentSettings;
    std::shared_ptr<CurlSession> Session;
    std::vector<std::shared_ptr<CurlTransfer>> Active;

    // Takes the handle out of the multi handle before freeing it, as curl requires. A transfer
    // that has already given up its handle passes through without effect.
    void Detach(CurlTransfer& transfer) {
        if (transfer.Easy() != nullptr && Session->Multi != nullptr) {
            Session->Remove(transfer.Easy());
        }
        transfer.Release();
    }
};

CurlHttpService::CurlHttpService() : CurlHttpService(Settings{}) {}

CurlHttpService::CurlHttpService(Settings settings) : _impl(std::make_unique<Impl>()) {
    // Must come before the session is made, since its constructor already calls curl.
    InitCurlOnce();
    _impl->CurrentSettings = std::move(settings);
    _impl->Session = std::make_shared<CurlSession>();
}

// Shares the session but not the settings. The shared pointer keeps the session alive until the
// last service using it is gone, so they may be destroyed in any order.
CurlHttpService::CurlHttpService(Settings settings, const CurlHttpService& sharing)
    : _impl(std::make_unique<Impl>()) {
    _impl->CurrentSettings = std::move(settings);
    _impl->Session = sharing._impl->Session;
}

CurlHttpService::~CurlHttpService() {
    // Takes this service's handles out of a session that others may go on using, and gives
    // transfers still held by callers a final outcome.
    for (const auto& transfer : _impl->Active) {
        _impl->Detach(*transfer);
        transfer->Fail("Request cancelled: the HTTP service was shut down");
    }
    _impl->Active.clear();
}

// Returns a transfer in every case: one that could not start comes back already finished as a
// failure and does not enter Active.
std::shared_ptr<HttpTransfer> CurlHttpService::Send(HttpRequest request) {
    auto transfer = std::make_shared<CurlTransfer>(std::move(request), _impl->CurrentSettings.MaxBodyBytes);
    CurlSession& session = *_impl->Session;
    if (session.Multi == nullptr) {
        transfer->Fail("HTTP service unavailable");
        return transfer;
    }
    if (!transfer->Prepare(_impl->CurrentSettings, session)) {
        transfer->Release();
        return transfer;
    }
    // Adding the handle sends nothing yet; a later Poll or Wait gets the request moving.
    if (!session.Add(transfer->Easy())) {
        transfer->Release();
        transfer->Fail("Could not start the request");
        return transfer;
    }
    _impl->Active.push_back(transfer);
    return transfer;
}

void CurlHttpService::Poll() {
    Impl& impl = *_impl;
    // Aborted transfers leave first, so that Perform does no more work on them.
    std::erase_if(impl.Active, [&impl](const std::shared_ptr<CurlTransfer>& transfer) {
        if (!transfer->IsAbortRequested()) {
            return false;
        }
        impl.Detach(*transfer);
        return true;
    });
    // Finishes the transfers that ended, this client's and those of the clients sharing with it.
    impl.Session->Perform();
    // Also drops transfers that a sharing service's Poll finished earlier, as Perform does not
    // touch the Active lists.
    std::erase_if(impl.Active,
                  [](const std::shared_ptr<CurlTransfer>& transfer) { return transfer->IsDone(); });
    for (const auto& transfer : impl.Active) {
        transfer->Update();
    }
}

// Looks at the whole session, so it can be true while this service has no transfers but a sharing
// one does.
bool CurlHttpService::HasTransfers() const {
    return _impl->Session->InMulti > 0;
}

// Returns on a wake-up, an interruption, the end of a transfer or the timeout. It moves data along
// but leaves finishing a transfer to Poll.
void CurlHttpService::Wait(std::chrono::milliseconds timeout, const std::function<bool()>& interrupted) {
    CurlSession& session = *_impl->Session;
    if (session.Multi == nullptr)
        return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + timeout;
    for (;;) {
        // The exchange reads and clears the flag in one step, so a Wake that came before this call
        // still counts, and counts once.
        if (session.WakeRequested.exchange(false) || (interrupted && interrupted()))
            return;
        // Rounding up makes a remaining 0.4 ms sleep for 1 ms, where rounding down would give 0
        // and end the wait early.
        auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return;
        int ready = 0;
        // Sleeps at most a minute at a time, which keeps the value within an int; the loop makes
        // up longer timeouts.
        curl_multi_poll(session.Multi, nullptr, 0, static_cast<int>(std::min<long long>(left, 60'000)),
                        &ready);
        if (session.WakeRequested.exchange(false))
            return;
        if (session.InMulti > 0) {
            int running = 0;
            curl_multi_perform(session.Multi, &running);
            // InMulti still counts ended transfers until Perform removes them: 3 in the multi
            // handle with 2 running means one result is waiting.
            if (static_cast<std::size_t>(running) < session.InMulti)
                return; // one ended; the next Poll hands its answer over
        }
    }
}

void CurlHttpService::Wake() {
    CurlSession& session = *_impl->Session;
    // Set before the wake-up call, so that a woken Wait finds the flag.
    session.WakeRequested = true;
    if (session.Multi != nullptr)
        curl_multi_wakeup(session.Multi);
}

// Covers the whole session, including connections opened for services sharing it.
std::uint64_t CurlHttpService::ConnectionsMade() const {
    return _impl->Session->ConnectionsMade;
}

std::uint64_t CurlHttpService::TransfersEnded() const {
    return _impl->Session->TransfersEnded;
}

// Affects only requests sent afterwards, because Send applies the settings to each handle as it
// prepares it.
void CurlHttpService::SetSettings(Settings settings) {
    _impl->CurrentSettings = std::move(settings);
}

const CurlHttpService::Settings& CurlHttpService::GetSettings() const {
    return _impl->CurrentSettings;
}

// May include transfers already finished through a sharing service, until this one polls.
std::size_t CurlHttpService::ActiveTransferCount() const {
    return _impl->Active.size();
}

} // namespace Zorva
