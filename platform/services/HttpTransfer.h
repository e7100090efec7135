#pragma once

#include "platform/services/HttpRequest.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Zorva {

// One request in flight. The service that sent it updates the state when it is polled (once per frame,
// on the main thread); the caller reads it. The state changes only in a poll of the service, through
// Abort, or when the service is destroyed (which ends the transfer as a network error).
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;

    bool IsDone() const { return _isDone; }
    // Share of the answer body received, 0..1; 0 while the total is unknown; 1 once an answer is complete.
    float Progress() const { return _progress; }
    // Share of the request body sent, 0..1 (for a request without one: 1 once its answer starts); 1 once
    // the transfer is done.
    float UploadProgress() const { return _uploadProgress; }
    std::uint64_t BytesReceived() const { return _bytesReceived; }
    // HTTP status of the last answer; 0 until its headers have arrived.
    long ResponseCode() const { return _responseCode; }
    // The transfer failed: no connection, name lookup, TLS, time-out, size limit, abort.
    bool IsNetworkError() const { return _isNetworkError; }
    // An answer arrived with a status of 400 or more.
    bool IsHttpError() const { return _isHttpError; }
    // Why it failed (empty on success): the transport error, or the status line of an HTTP error.
    const std::string& Error() const { return _error; }
    // The answer body as received (complete once done).
    const std::string& Body() const { return _body; }
    // Headers of the last answer, in the order received.
    const HttpHeaders& ResponseHeaders() const { return _responseHeaders; }

    // Stops the transfer: it is done at once, as a network error. Nothing changes afterwards.
    void Abort() {
        _isAbortRequested = true;
        if (!_isDone) {
            Finish(NetworkFailure, "Request aborted");
        }
    }
    bool IsAbortRequested() const { return _isAbortRequested; }

protected:
    enum FailureKind {
        NoFailure,
        NetworkFailure,
    };

    // For the service that runs the transfer.
    void SetProgress(float progress) { _progress = progress; }
    void SetUploadProgress(float progress) { _uploadProgress = progress; }
    void SetBytesReceived(std::uint64_t bytes) { _bytesReceived = bytes; }
    void SetResponseCode(long code) { _responseCode = code; }
    std::string& MutableBody() { return _body; }
    HttpHeaders& MutableResponseHeaders() { return _responseHeaders; }

    // Marks the transfer done. A transport failure wins; otherwise a status of 400 or more makes it an HTTP
    // error. errorText becomes Error() in either case.
    void Finish(FailureKind failure, std::string errorText) {
        _isDone = true;
        if (failure == NetworkFailure) {
            _isNetworkError = true;
            _isHttpError = false;
            _error = std::move(errorText);
            return;
        }
        _progress = 1.0f;
        _uploadProgress = 1.0f;
        if (_responseCode >= 400) {
            _isHttpError = true;
            _error = std::move(errorText);
        }
    }

private:
    bool _isDone = false;
    bool _isAbortRequested = false;
    float _progress = 0.0f;
    float _uploadProgress = 0.0f;
    std::uint64_t _bytesReceived = 0;
    long _responseCode = 0;
    bool _isNetworkError = false;
    bool _isHttpError = false;
    std::string _error;
    std::string _body;
    HttpHeaders _responseHeaders;
};

} // namespace Zorva
