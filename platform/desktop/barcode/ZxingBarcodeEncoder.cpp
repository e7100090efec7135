/*
 * Passes barcode requests from the main thread to a drawing thread and brings the pictures back.
 * Encode keeps the callback in _waiting and queues a job under the same id; Run draws the jobs one
 * at a time, and Deliver matches results to callbacks by that id. The mutex guards the two queues
 * and the stop flag, while _waiting and _painted each stay on one thread and need no lock.
 */
#include "platform/desktop/barcode/ZxingBarcodeEncoder.h"

#include "platform/base/Log.h"
#include "platform/base/SafeCall.h"
#include "platform/desktop/barcode/BarcodePainter.h"
#include "platform/engine/Runtime.h"

#include <algorithm>

namespace Zorva {

ZxingBarcodeEncoder::ZxingBarcodeEncoder(Runtime& runtime) : _runtime(runtime) {
    _hook = runtime.AddFrameHook(FramePhase::Input, [this] { Deliver(); });
    _thread = std::thread([this] { Run(); });
}

ZxingBarcodeEncoder::~ZxingBarcodeEncoder() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake between its check
        // and its wait.
        std::lock_guard lock(_mutex);
        _isStopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    _thread.join();
    _runtime.RemoveFrameHook(_hook);
}

void ZxingBarcodeEncoder::Encode(const BarcodeRequest& request, Done done, LifeTokenPtr owner) {
    uint64_t id = _nextId++;
    bool hasOwner = owner != nullptr;
    _waiting.push_back({id, std::move(done), std::move(owner), hasOwner});
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({id, request});
    }
    _wake.notify_one();
}

size_t ZxingBarcodeEncoder::PendingCount() const {
    return _waiting.size();
}

void ZxingBarcodeEncoder::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _isStopping || !_jobs.empty(); });
            if (_isStopping)
                return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Drawn without the lock, so Encode and Deliver do not wait for a drawing.
        BarcodePainter::Result result = Paint(job.Request);
        std::lock_guard lock(_mutex);
        _finished.push_back({job.Id, std::move(result.Picture), std::move(result.Refusal)});
    }
}

BarcodePainter::Result ZxingBarcodeEncoder::Paint(const BarcodeRequest& request) {
    std::erase_if(_painted, [](const Painted& p) { return p.Shown.expired(); });
    for (const Painted& painted : _painted) {
        if (painted.Request == request) {
            // The picture may be released after the purge above; it is then drawn again.
            if (PicturePtr held = painted.Shown.lock())
                return {std::move(held), {}};
        }
    }
    BarcodePainter::Result result = BarcodePainter::Paint(request);
    if (result.Picture)
        _painted.push_back({request, result.Picture});
    return result;
}

void ZxingBarcodeEncoder::Deliver() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(_mutex);
        // Taken out in one swap, so callbacks run unlocked and may call Encode, which locks the
        // same mutex.
        finished.swap(_finished);
    }
    for (Finished& f : finished) {
        auto it =
            std::find_if(_waiting.begin(), _waiting.end(), [&](const Waiting& w) { return w.Id == f.Id; });
        if (it == _waiting.end())
            continue;
        // Moved out and erased before the callback runs, since an Encode from there may grow
        // _waiting and invalidate the iterator.
        Waiting waiting = std::move(*it);
        _waiting.erase(it);
        if (!f.Picture)
            Log::Warning(std::string("Barcode not made: ") + f.Refusal);
        if (waiting.HasOwner && (!waiting.Owner || !waiting.Owner->Alive))
            continue;
        // A refused barcode still reaches its callback, with a null picture.
        if (waiting.Callback)
            SafeCall("Barcode callback", [&] { waiting.Callback(f.Picture); });
    }
}

} // namespace Zorva
