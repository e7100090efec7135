/*
 * Runs the HTTPS service on loopback. Start opens and seeds the stores, registers the routes,
 * binds the port and serves from a listener thread until Stop. An operation request passes the
 * pre-routing limits, then Dispatch, which checks name, method and access code, then Answer, which
 * runs the operation or lets an armed fault shape the reply. Report uploads and pings skip
 * Dispatch but share Answer, while admin, outbox and report-reading routes check for a loopback
 * peer. Handlers reach the stores through the Impl they capture, so these must exist before the
 * server listens.
 */
#include "service/ServiceServer.h"

#include "service/AccountStore.h"
#include "service/BadgeStore.h"
#include "service/ConnectionGate.h"
#include "service/DoorScanPage.h"
#include "service/FaultAdminPage.h"
#include "service/FaultSwitchboard.h"
#include "service/FaultyAnswer.h"
#include "service/InAppMessageBoard.h"
#include "service/MediaLibrary.h"
#include "service/OperationTable.h"
#include "service/OutboxPage.h"
#include "service/PrivateFiles.h"
#include "service/QueryString.h"
#include "service/ReportService.h"
#include "service/ReportStore.h"
#include "service/ReportUpload.h"
#include "service/RequestLog.h"
#include "service/SeedData.h"
#include "service/ServedOperations.h"
#include "service/ServiceCertificates.h"
#include "service/ServiceStore.h"
#include "service/SitePages.h"
#include "service/TicketStore.h"
#include "service/TourCatalogue.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <sys/socket.h>
#include <thread>

namespace Zorva::Service {

namespace {

// Also the host in BaseUrl and the fallback of CallerHost, so the addresses handed out lead to the
// socket that was bound.
constexpr const char* ListenAddress = "127.0.0.1";
// Every request but a report's upload, which may carry screenshots (ReportUpload::MaxBodyBytes).
constexpr std::size_t MaxBodyBytes = 1024 * 1024;
// Connections the system may hold for the accept loop: room for a burst of clients connecting at once.
constexpr int ListenBacklog = 256;

// "2025-06-02T14:00:00" as "2025-06-02 14:00" on a receipt.
std::string ReceiptTime(const std::optional<std::string>& when) {
    // Sixteen characters reach the end of the minutes: ten for the date, one for the T, five for
    // the time. A shorter text passes unchanged, and a missing one becomes empty.
    if (!when || when->size() < 16) {
        return when.value_or("");
    }
    return when->substr(0, 10) + " " + when->substr(11, 5);
}
// Waits for one read or write of a connection (the handshake and the request head also have the
// connection gate's deadlines), and between two requests on one connection.
constexpr time_t ReadTimeoutSeconds = 5;
constexpr time_t WriteTimeoutSeconds = 5;
// An idle connection keeps its worker thread for this long, so a larger value leaves fewer workers
// for new clients.
constexpr time_t KeepAliveSeconds = 2;

// When the current request thread began routing its request; read and cleared by the logger on the
// same thread. Unset for lines httplib could not parse as a request.
thread_local std::optional<std::chrono::steady_clock::time_point> RequestStart;

// The comparison is exact, so "get" does not count. The logger uses it to tell requests from stray
// header lines.
bool IsHttpMethod(const std::string& method) {
    for (const char* known :
         {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "PATCH", "CONNECT", "TRACE"}) {
        if (method == known) {
            return true;
        }
    }
    return false;
}

// Address reuse after a restart, but never two services on one port (httplib's default also sets
// SO_REUSEPORT, which lets a second process bind the same port and share the traffic).
void SetSocketOptions(int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Sends small writes at once instead of holding them back to be merged, which also keeps the
    // pieces of a trickled answer apart.
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

// The host the caller used: "localhost" when it said so, otherwise the address we listen on. Any other
// Host header is not echoed back into addresses.
std::string CallerHost(const httplib::Request& request) {
    // Drops the port and ignores case: "LocalHost:8443" becomes "localhost". The port a caller
    // named is not used; Dispatch adds the bound one.
    std::string host = request.get_header_value("Host");
    if (const std::size_t colon = host.find(':'); colon != std::string::npos) {
        host.resize(colon);
    }
    for (char& c : host) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return host == "localhost" ? "localhost" : ListenAddress;
}

// The body size a request announces; 0 when it announces none (a body in chunks, or no body).
std::size_t DeclaredLength(const httplib::Request& request) {
    const std::string value = request.get_header_value("Content-Length");
    std::size_t length = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            // A value that is not a plain number counts as unannounced here. Dispatch still
            // measures the body it receives.
            return 0;
        }
        // Stops at SIZE_MAX instead of wrapping round, so an enormous number cannot pass as a
        // small one. The bound leaves room for length * 10 + 9, and once the maximum is reached
        // further digits keep it there.
        length = length > (SIZE_MAX - 9) / 10 ? SIZE_MAX : length * 10 + std::size_t(c - '0');
    }
    return length;
}

// Writes a temporary file beside the target and renames it into place, so that a process waiting
// for the ready file finds it complete and never half written.
bool WriteReadyFile(const std::filesystem::path& file, int port, std::string& error) {
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << port << '\n';
        // Flushing here brings a write error, such as a full disk, to light before the rename. The
        // enclosing block then closes the stream first.
        if (!out.flush()) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

// Start fills the pointers, which are null before it. Members are destroyed from the bottom up, so
// the server goes before the gate, and both before the stores, the log and the clock its handlers
// use. Keep that order when adding a member. The handlers capture this, so the object must stay at
// one address.
struct ServiceServer::Impl {
    ServiceOptions Options;
    RequestLog Log;
    ServiceClock Clock;
    ServiceCertificates Certificates;
    std::unique_ptr<ServiceStore> Store;
    std::unique_ptr<AccountStore> Accounts;
    std::unique_ptr<TicketStore> Tickets;
    std::unique_ptr<BadgeStore> Badges;
    std::unique_ptr<TourCatalogue> Tours;
    std::unique_ptr<InAppMessageBoard> Messages;
    OperationTable Operations = OperationTable::Standard();
    FaultSwitchboard Faults;
    std::unique_ptr<SitePages> Pages;
    std::unique_ptr<MediaLibrary> Media;
    std::unique_ptr<ReportStore> Reports;
    std::unique_ptr<ReportService> ReportDesk;
    // Outlives the server, whose connections it watches.
    std::unique_ptr<ConnectionGate> Gate;
    std::unique_ptr<httplib::SSLServer> Server;
    // Runs the accept loop. It has to be joined before destruction, because destroying a joinable
    // std::thread ends the process.
    std::thread Listener;
    // Noted by the socket-options callback when httplib creates the socket, so that Start can
    // raise its backlog; -1 until then.
    int ListenSocket = -1;
    // 0 before binding and -1 after a failed bind. With Options.Port 0 it holds the port the
    // system picked.
    int BoundPort = 0;

    // Options is declared first and so already holds the moved value; Log and Clock must read the
    // member's fields and not the emptied parameter.
    explicit Impl(ServiceOptions options)
        : Options(std::move(options)), Log(Options.LogSink), Clock(Options.Clock) {}

    // Dereferences the stores, the tours and the message board, so Start calls it only after
    // creating them all. An operation left without a handler stays in the table and answers 404.
    void RegisterOperations() {
        ServeOperations(Operations, *Store, *Accounts, *Tickets, *Badges, *Tours, Clock, Log, *Messages);
    }

    // Refuses in a fixed order, and the first failed check decides the status: 413 for size, 404
    // for an unknown name, 405 for the wrong method, 401 for the access code. These refusals
    // return before Answer, so they do not use up an armed fault.
    void Dispatch(const httplib::Request& request, httplib::Response& response, OperationMethod method) {
        if (request.body.size() > MaxBodyBytes) { // sent in chunks, so not refused before it was read
            response.status = 413;
            return;
        }
        const Operation* operation = Operations.Find(request.matches[1].str());
        if (!operation) {
            response.status = 404;
            return;
        }
        if (operation->Method != method) {
            response.status = 405;
            return;
        }
        OperationRequest call;
        call.Query = QueryString::Parse(request.target);
        if (auto code = call.Query.find("code"); code != call.Query.end()) {
            // The code moves out of the query, so handlers find it only in AccessCode and not
            // among the operation's own parameters.
            call.AccessCode = std::move(code->second);
            call.Query.erase(code);
        }
        switch (operation->Access) {
        case OperationAccess::InitialAccessCode:
            // Any institution's initial code will do, and it does not tell which one is calling:
            // Caller stays unset here, as it does for open operations.
            if (!Store->IsAnyInitialAccessCode(call.AccessCode)) {
                response.status = 401;
                return;
            }
            break;
        case OperationAccess::ServiceKey:
            // The key both admits and identifies. This is the only branch that sets Caller, so a
            // handler relying on it must belong to an operation with service key access.
            call.Caller = Store->FindByServiceKey(call.AccessCode);
            if (!call.Caller) {
                response.status = 401;
                return;
            }
            break;
        case OperationAccess::Open:
            break;
        }
        call.Body = request.body;
        call.BaseUrl = "https://" + CallerHost(request) + ":" + std::to_string(BoundPort);
        std::function<OperationResult()> run;
        if (operation->Handler) {
            // Captures call and operation by reference, which holds because Answer runs it before
            // returning. An operation without a handler leaves run empty.
            run = [&] { return operation->Handler(call); };
        }
        Answer(operation->Name, run, response);
    }

    // Runs the operation (none: 404), or has it meet the fault armed for it, and sends its answer.
    void Answer(const std::string& name, const std::function<OperationResult()>& run,
                httplib::Response& response) {
        // Taken before looking at run, so a fault is met even by an operation that has no handler.
        // Each call here may use up one of the fault's calls, so ask once per request.
        const std::optional<ArmedFault> fault = Faults.Take(name);
        OperationResult result = OperationResult::Empty(404);
        // A fault that runs the operation lets its changes to the stores take effect and then
        // alters the answer. For the others the operation is skipped, and the 404 above is only
        // the starting point given to FaultyAnswer.
        if (run && (!fault || fault->RunsTheOperation())) {
            result = run();
        }
        if (fault) {
            result = FaultyAnswer::Make(*fault, std::move(result));
            // Logged before sending, so the line appears at once even when the answer then stalls.
            Log.Write("Fault: " + name + " answered " + std::string(FaultSwitchboard::NameOf(fault->Kind)) +
                      " (" + std::to_string(fault->Calls) + (fault->Calls == 1 ? " call" : " calls") +
                      " left)");
            SendFaulty(*fault, std::move(result), response);
            return;
        }
        response.status = result.Status;
        // An answer with neither body nor type goes out with its status alone, without a
        // Content-Type header.
        if (!result.Body.empty() || !result.ContentType.empty()) {
            response.set_content(result.Body, result.ContentType);
        }
    }

    // Sends an answer as the fault has it travel: after a stall, a few bytes at a time, or followed by
    // white space up to the fault's size.
    static void SendFaulty(const ArmedFault& fault, OperationResult result, httplib::Response& response) {
        response.status = result.Status;
        const std::string type = result.ContentType.empty() ? "application/octet-stream" : result.ContentType;
        // Content providers run after this function has returned, while httplib writes the
        // response. Each holds its own share of the body, which a reference to a local would not
        // survive.
        auto body = std::make_shared<const std::string>(std::move(result.Body));
        switch (fault.Kind) {
        case FaultKind::Stall:
            // Blocks this worker thread for the whole duration, so several stalls at once can
            // occupy all workers. The complete answer follows below.
            std::this_thread::sleep_for(fault.Duration);
            break;
        case FaultKind::Trickle: {
            constexpr std::size_t Pieces = 20;
            // Rounds up so that at most 20 pieces are needed: 1000 bytes go in 20 pieces of 50,
            // and 45 bytes in 15 pieces of 3. The minimum of 1 keeps a short body moving forward.
            const std::size_t piece = std::max<std::size_t>(1, (body->size() + Pieces - 1) / Pieces);
            const auto pause = fault.Duration / Pieces;
            response.set_content_provider(
                body->size(), type,
                [body, piece, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // The first piece leaves at once, so 20 pieces have 19 pauses between them: a
                    // duration of 10 seconds gives pauses of half a second and about 9.5 seconds
                    // in all.
                    if (offset > 0) {
                        std::this_thread::sleep_for(pause);
                    }
                    // httplib calls again with the advanced offset until the announced size is
                    // sent; the minimum keeps the last piece inside the body.
                    return sink.write(body->data() + offset, std::min(piece, body->size() - offset));
                });
            return;
        }
        case FaultKind::HugeBody: {
            // Never less than the body, so the real answer always arrives whole ahead of the
            // padding.
            const std::size_t total = std::max(fault.Bytes, body->size());
            response.set_content_provider(
                total, type, [body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // The body comes first, then blanks, which leave a JSON body valid. With
                    // 200,000 bytes asked for and a body of 1,000, three full buffers of 65,536
                    // follow and a last piece of 2,392.
                    if (offset < body->size()) {
                        return sink.write(body->data() + offset, std::min(length, body->size() - offset));
                    }
                    // One buffer shared by all such answers, so a huge body costs time on the wire
                    // but no matching amount of memory.
                    static const std::string blanks(64 * 1024, ' ');
                    return sink.write(blanks.data(), std::min(length, blanks.size()));
                });
            return;
        }
        default:
            break;
        }
        // Only Body was moved out of result above, so its ContentType can still be read.
        if (!body->empty() || !result.ContentType.empty()) {
            response.set_content(*body, result.ContentType);
        }
    }

    // Must run after Server is created and before binding, because the socket-options callback has
    // to be in place when httplib makes the socket.
    void RegisterRoutes() {
        httplib::SSLServer& server = *Server;
        server.set_socket_options([this](int socket) {
            SetSocketOptions(socket);
            ListenSocket = socket;
        });
        // httplib has one limit for the whole server, so it is set for report uploads. The
        // pre-routing handler and Dispatch hold other requests to the smaller MaxBodyBytes.
        server.set_payload_max_length(ReportUpload::MaxBodyBytes);
        server.set_read_timeout(ReadTimeoutSeconds);
        server.set_write_timeout(WriteTimeoutSeconds);
        server.set_keep_alive_timeout(KeepAliveSeconds);
        const int workers = Options.Connections.Workers;
        // httplib takes ownership of the pool. A connection keeps its worker until it closes, so
        // Workers is also the number of connections served at once.
        server.new_task_queue = [workers] {
            return new httplib::ThreadPool(static_cast<std::size_t>(workers));
        };
        // Runs once a request's head has been read, before its body.
        server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            // The logger runs on the same worker thread, which is why a thread_local can carry the
            // start time without a lock.
            RequestStart = std::chrono::steady_clock::now();
            ConnectionGate::RequestStarted();
            if (request.headers.size() > Options.Connections.HeaderCount) {
                // Its body, if any, is not read: the connection ends with the answer.
                response.status = 431;
                // Without closing, the unread body would be taken for the next request on this
                // connection.
                response.set_header("Connection", "close");
                return httplib::Server::HandlerResponse::Handled;
            }
            // Refuses by the announced length before any of the body is read: 2,000,000 is over
            // 1,048,576 and gets 413. A body sent in chunks announces nothing, passes here and is
            // measured by Dispatch.
            if (!ReportService::IsUploadPath(request.path) && DeclaredLength(request) > MaxBodyBytes) {
                response.status = 413;
                response.set_header("Connection", "close");
                return httplib::Server::HandlerResponse::Handled;
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            // Comes before the method check so that the gate is told of the end for unparsable
            // lines as well.
            ConnectionGate::RequestFinished();
            // After a malformed request line httplib reads the header lines that follow as requests of
            // their own; those are not requests, and their text stays out of the log.
            if (!IsHttpMethod(request.method)) {
                RequestStart.reset();
                return;
            }
            const auto now = std::chrono::steady_clock::now();
            // When pre-routing never ran there is no start, and the time is reported as 0 ms. The
            // reset that follows keeps a later request on this thread from inheriting the start.
            const auto elapsed = now - RequestStart.value_or(now);
            RequestStart.reset();
            Log.Request(request.method, request.path, response.status,
                        std::chrono::duration<double, std::milli>(elapsed).count());
        });
        server.set_exception_handler(
            [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
                // The caller sees only the status: a partly built body is cleared and the
                // exception's text is not passed on.
                response.status = 500;
                response.body.clear();
            });

        // httplib matches the whole path, so a name with a further slash, as in the report
        // service's paths under /api/, does not land here. Both methods share the pattern, which
        // lets Dispatch answer 405 when an operation exists under the other one.
        const char* operationPath = R"(/api/([A-Za-z0-9]+)/?)";
        server.Post(operationPath, [this](const httplib::Request& request, httplib::Response& response) {
            Dispatch(request, response, OperationMethod::Post);
        });
        server.Get(operationPath, [this](const httplib::Request& request, httplib::Response& response) {
            Dispatch(request, response, OperationMethod::Get);
        });
        // The pattern has no slash, so a request can give only a single name and not a path.
        server.Get(R"(/media/([A-Za-z0-9_.-]+))",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       if (auto picture = Media->Find(request.matches[1].str())) {
                           response.set_header("Cache-Control", "max-age=3600");
                           response.set_content(*picture, "image/png");
                       } else {
                           response.status = 404;
                       }
                   });
        server.Get(R"(/site/([A-Za-z0-9_-]+)/?)", [this](const httplib::Request& request,
                                                         httplib::Response& response) {
            if (auto page = Pages->Render(request.matches[1].str(), QueryString::Parse(request.target))) {
                response.set_content(*page, "text/html; charset=utf-8");
            } else {
                response.status = 404;
            }
        });
        // The fault switchboard: loopback peers only, as it changes what every caller gets.
        const auto admin = [](const httplib::Request& request, httplib::Response& response,
                              const std::function<OperationResult()>& act) {
            // Checked before act runs, so a refused request changes nothing. act finishes within
            // this call, which is why the routes may pass lambdas that capture by reference.
            if (!OutboxPage::IsLoopbackPeer(request.remote_addr)) {
                response.status = 403;
                return;
            }
            const OperationResult result = act();
            response.status = result.Status;
            response.set_header("Cache-Control", "no-store");
            response.set_content(result.Body, result.ContentType);
        };
        server.Post("/admin/faults",
                    [this, admin](const httplib::Request& request, httplib::Response& response) {
                        admin(request, response, [&] {
                            std::string line;
                            OperationResult result = FaultAdminPage::Arm(Faults, Operations, request.body,
                                                                         line, ReportService::OperationNames);
                            if (!line.empty()) {
                                Log.Write(line);
                            }
                            return result;
                        });
                    });
        server.Post(
            "/admin/faults", [this, admin](const httplib::Request& request, httplib::Response& response) {
                admin(request, response, [&] {
                    std::string line;
                    OperationResult result = FaultAdminPage::Arm(Faults, Operations, request.body, line);
                    if (!line.empty()) {
                        Log.Write(line);
                    }
                    return result;
                });
            });
        // A message to one account of the first institution, so the app's unread badge can be seen rising.
        server.Post("/admin/messages", [this, admin](const httplib::Request& request,
                                                     httplib::Response& response) {
            admin(request, response, [&] {
                // Read anew for each request; without an institution there is nobody to write to,
                // and the answer is 404.
                const auto institutions = Store->Institutions();
                if (institutions.empty()) {
                    return OperationResult::Empty(404);
                }
                std::string line;
                OperationResult result = Messages->PostFromAdmin(institutions.front().Id, request.body, line);
                // PostFromAdmin reports through line what is worth logging; when it stays empty
                // nothing is written.
                if (!line.empty()) {
                    Log.Write(line);
                }
                return result;
            });
        });
        server.Get("/admin/faults",
                   [this, admin](const httplib::Request& request, httplib::Response& response) {
                       admin(request, response, [&] { return FaultAdminPage::List(Faults); });
                   });
        server.Delete("/admin/faults",
                      [this, admin](const httplib::Request& request, httplib::Response& response) {
                          admin(request, response, [&] {
                              Faults.Clear();
                              Log.Write("Faults cleared");
                              // Answers with the list after clearing, so the caller sees the
                              // resulting state without a second request.
                              return FaultAdminPage::List(Faults);
                          });
                      });
        // The door scanner: marks a ticket used, as a scan at a venue does.
        server.Post("/admin/scan",
                    [this, admin](const httplib::Request& request, httplib::Response& response) {
                        admin(request, response, [&] {
                            std::string line;
                            // Takes the service's clock, so that under "--today" a scan goes by
                            // the same day as the tickets.
                            OperationResult result = DoorScanPage::Scan(*Tickets, Clock, request.body, line);
                            if (!line.empty()) {
                                Log.Write(line);
                            }
                            return result;
                        });
                    });
        RegisterReportRoutes(server);
        // The service listens on loopback only; the outbox also checks its peer, since it shows codes.
        server.Get("/outbox", [this](const httplib::Request& request, httplib::Response& response) {
            if (!OutboxPage::IsLoopbackPeer(request.remote_addr)) {
                response.status = 403;
                return;
            }
            // The page shows codes, so no cache on the way may keep a copy.
            response.set_header("Cache-Control", "no-store");
            response.set_content(OutboxPage::Render(Accounts->Outbox(OutboxPage::Size)),
                                 "application/json; charset=utf-8");
        });
    }

    // The report service: uploads and pings from the app, pages for loopback readers.
    void RegisterReportRoutes(httplib::SSLServer& server) {
        // Uploads and pings go through Answer under their operation names, so faults can be armed
        // for them like for any operation. The reading pages go through reader, which checks the
        // peer and runs the page only afterwards.
        const auto send = [](httplib::Response& response, const OperationResult& result) {
            response.status = result.Status;
            response.set_content(result.Body, result.ContentType);
        };
        const auto reader = [send](const httplib::Request& request, httplib::Response& response,
                                   const std::function<OperationResult()>& page) {
            if (!OutboxPage::IsLoopbackPeer(request.remote_addr)) {
                response.status = 403;
                return;
            }
            response.set_header("Cache-Control", "no-store");
            send(response, page());
        };
        const auto number = [](const std::string& text) {
            // Nine digits at most, 999,999,999, fit an int, while ten could make stoi throw. A
            // longer text becomes 0, even one that is long only through leading zeros.
            return text.size() > 9 ? 0 : std::stoi(text); // digits only, by the routes' patterns
        };
        server.Post(R"(/api/userreporting/projects/([^/]+)/ping)",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        Answer(
                            std::string(ReportService::PingOperation),
                            [&] { return ReportDesk->Ping(request.matches[1].str()); }, response);
                    });
        server.Post(R"(/api/userreporting/projects/([^/]+)/reports)", [this](const httplib::Request& request,
                                                                             httplib::Response& response) {
            Answer(
                std::string(ReportService::UploadOperation),
                [&] {
                    // The whole body is already in memory here, bounded by the server's payload
                    // limit and not by MaxBodyBytes.
                    return ReportDesk->Upload(request.matches[1].str(),
                                              request.get_header_value("Content-Type"), request.body);
                },
                response);
        });
        server.Get("/reports", [this, reader](const httplib::Request& request, httplib::Response& response) {
            reader(request, response, [this] { return ReportDesk->ListPage(); });
        });
        server.Get("/reports.json",
                   [this, reader](const httplib::Request& request, httplib::Response& response) {
                       reader(request, response, [this] { return ReportDesk->ListJson(); });
                   });
        server.Get(R"(/reports/(\d+))",
                   [this, reader, number](const httplib::Request& request, httplib::Response& response) {
                       reader(request, response,
                              [&] { return ReportDesk->ReportPage(number(request.matches[1].str())); });
                   });
        server.Get(R"(/reports/(\d+)\.json)",
                   [this, reader, number](const httplib::Request& request, httplib::Response& response) {
                       reader(request, response,
                              [&] { return ReportDesk->ReportJson(number(request.matches[1].str())); });
                   });
        server.Get(R"(/reports/(\d+)/thumbnail\.png)",
                   [this, reader, number](const httplib::Request& request, httplib::Response& response) {
                       // -1 asks for the thumbnail. The screenshot route cannot produce it, as its
                       // pattern admits digits only.
                       reader(request, response,
                              [&] { return ReportDesk->Picture(number(request.matches[1].str()), -1); });
                   });
        server.Get(R"(/reports/(\d+)/screenshots/(\d+)\.png)",
                   [this, reader, number](const httplib::Request& request, httplib::Response& response) {
                       reader(request, response, [&] {
                           // The first match is the report, the second the screenshot within it.
                           return ReportDesk->Picture(number(request.matches[1].str()),
                                                      number(request.matches[2].str()));
                       });
                   });
    }

    // Prepares everything before the port is bound, so no request can meet a missing store. The
    // first failing step ends it with false; what was opened before stays held until this object
    // is destroyed.
    bool Start(std::string& error) {
        // The folder comes first, because the certificates and the databases are placed in it.
        if (!PrivateFiles::PrepareFolder(Options.StateDir, error) ||
            !ServiceCertificates::Ensure(Options.StateDir, Certificates, error)) {
            return false;
        }
        Store = ServiceStore::Open(Options.StateDir / "zorva-service.db", error);
        if (!Store) {
            return false;
        }
        // Accounts, tickets and badges open the same database file as Store, each through its own
        // object; reports have a separate file.
        Accounts = AccountStore::Open(Options.StateDir / "zorva-service.db", error);
        if (!Accounts) {
            return false;
        }
        Tickets = TicketStore::Open(Options.StateDir / "zorva-service.db", error);
        if (!Tickets) {
            return false;
        }
        Badges = BadgeStore::Open(Options.StateDir / "zorva-service.db", error);
        if (!Badges) {
            return false;
        }
        Tours = TourCatalogue::Load(TourCatalogue::FileFor(Options.SeedFile), error);
        if (!Tours) {
            return false;
        }
        Reports = ReportStore::Open(Options.StateDir / "reports.db", error);
        if (!Reports) {
            return false;
        }
        SeedData seed;
        // Evaluated left to right and ended by the first failure, so no store is seeded from a
        // file that did not load.
        if (!SeedData::Load(Options.SeedFile, seed, error) || !Store->ApplySeed(seed, error) ||
            !Accounts->ApplySeed(seed, error) || !Tickets->ApplySeed(seed, error) ||
            !Reports->ApplySeed(seed.ReportProjects, error)) {
            return false;
        }
        ReportDesk = std::make_unique<ReportService>(*Reports, Clock, Log);
        const auto institutions = Store->Institutions();
        // The name shown on pages and pictures is the first institution's; the literal serves only
        // when there is none.
        const std::string museum = institutions.empty() ? "Zorva Museum" : institutions.front().Name;
        // Runs when a receipt page is rendered and not here, so it shows the tickets as they are
        // then. It captures this and is called on request threads.
        Pages = std::make_unique<SitePages>(museum, [this](const std::vector<int>& ids) {
            std::vector<SitePages::ReceiptLine> lines;
            for (const TicketRecord& ticket : Tickets->SentTickets(ids)) {
                SitePages::ReceiptLine line;
                line.TicketId = ticket.TicketId;
                // A ticket for a show takes the show's title, any other its own, or an empty one
                // when it has none.
                line.Title = ticket.Show ? ticket.Show->ShowTitle : ticket.TicketTitle.value_or("");
                // A reservation is shown with its start time, any other ticket with its expiry.
                // The reference points into the ticket and is valid for this round of the loop
                // only.
                const auto& when =
                    ticket.HasReservationId ? ticket.ReservationStartTime : ticket.TicketExpiration;
                line.When = ReceiptTime(when);
                line.SentOn = ReceiptTime(ticket.SentOnDateTime);
                lines.push_back(std::move(line));
            }
            return lines;
        });
        // The show titles are read here, so this has to follow the seeding of the tickets.
        Media = std::make_unique<MediaLibrary>(museum, Tickets->ShowTitles());
        Media->ServeTours(*Tours);
        // Must exist before RegisterOperations, which dereferences it.
        Messages = std::make_unique<InAppMessageBoard>(*Accounts, Clock);
        for (const Institution& institution : institutions) {
            Messages->SeedInstitution(institution.Id);
        }
        RegisterOperations();

        // A client that hangs up mid-answer must not end the process.
        std::signal(SIGPIPE, SIG_IGN);
        Server = std::make_unique<httplib::SSLServer>(Certificates.ServerCertificate.c_str(),
                                                      Certificates.ServerKey.c_str());
        if (!Server->is_valid()) {
            error = "cannot load the server certificate " + Certificates.ServerCertificate.string();
            return false;
        }
        Gate = std::make_unique<ConnectionGate>(Options.Connections,
                                                [this](const std::string& line) { Log.Write(line); });
        // Attached before the port is bound, so that the first handshake is already under the
        // gate's watch.
        Gate->Attach(Server->ssl_context());
        RegisterRoutes();
        // Port 0 leaves the choice to the system and returns the port it picked. The other call
        // only reports success, so the wanted port is filled in by hand.
        if (Options.Port == 0) {
            BoundPort = Server->bind_to_any_port(ListenAddress);
        } else {
            BoundPort = Server->bind_to_port(ListenAddress, Options.Port) ? Options.Port : -1;
        }
        if (BoundPort <= 0) {
            error = "cannot listen on " + std::string(ListenAddress) + ":" + std::to_string(Options.Port);
            return false;
        }
        // httplib listens with a backlog of 5; a burst of connections beyond it would wait for the
        // system's connection retry (a second or more), the next request among them.
        if (ListenSocket >= 0) {
            ::listen(ListenSocket, ListenBacklog);
        }
        // listen_after_bind blocks until the server stops, hence a thread of its own.
        Listener = std::thread([this] { Server->listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits up to five seconds, so that a true result means the accept loop is running and
        // IsRunning agrees.
        while (!Server->is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!Server->is_running()) {
            // Joins the listener before returning, so that a failed start leaves no thread behind.
            Stop();
            error = "the server did not start";
            return false;
        }
        Log.Write("CA certificate: " + Certificates.CaCertificate.string());
        Log.Write("Listening on https://" + std::string(ListenAddress) + ":" + std::to_string(BoundPort));
        // Comes last, because whoever waits for the file may connect as soon as it appears. If it
        // cannot be written, the running server is stopped again and the start counts as failed.
        if (!Options.ReadyFile.empty() && !WriteReadyFile(Options.ReadyFile, BoundPort, error)) {
            Stop();
            return false;
        }
        return true;
    }

    // Stops accepting, waits for the listener, which ends after its workers have finished, and
    // only then flushes the gate. The checks allow a call before Start, after a failed one, and
    // again from the destructor. It must not be called from a request handler: the join would wait
    // for that very handler.
    void Stop() {
        if (Server) {
            Server->stop();
        }
        if (Listener.joinable()) {
            Listener.join();
        }
        if (Gate) {
            Gate->Flush();
        }
    }
};

ServiceServer::ServiceServer(ServiceOptions options) : _impl(std::make_unique<Impl>(std::move(options))) {}

// The listener must be joined before the Impl and its thread member are destroyed.
ServiceServer::~ServiceServer() {
    Stop();
}

bool ServiceServer::Start(std::string& error) {
    return _impl->Start(error);
}

void ServiceServer::Stop() {
    _impl->Stop();
}

// False before Start, as there is no server yet, and after Stop.
bool ServiceServer::IsRunning() const {
    return _impl->Server && _impl->Server->is_running();
}

// Meaningful only after a successful Start, when it is the actual port even if 0 was asked for.
int ServiceServer::Port() const {
    return _impl->BoundPort;
}

// Uses the numeric address, whereas answers to a caller that said "localhost" carry that name
// instead.
std::string ServiceServer::BaseUrl() const {
    return "https://" + std::string(ListenAddress) + ":" + std::to_string(_impl->BoundPort);
}

// Filled in by Start when it ensures the certificates; clients need this file to verify the
// server.
std::filesystem::path ServiceServer::CaCertificatePath() const {
    return _impl->Certificates.CaCertificate;
}

} // namespace Zorva::Service
