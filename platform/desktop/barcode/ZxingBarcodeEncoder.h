#pragma once

#include "platform/desktop/barcode/BarcodePainter.h"
#include "platform/services/IBarcodeEncoder.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Zorva {

class Runtime;

// The barcode encoder of the desktop, over zxing-cpp. Barcodes are drawn on a background thread; an
// input frame hook of the runtime (added when it is made, ended with it) hands each picture to its
// callback at a frame boundary, in the order asked. A request like one whose picture is still held
// somewhere (the member card on the home menu and in its tab) gets that same picture.
class ZxingBarcodeEncoder final : public IBarcodeEncoder {
public:
    explicit ZxingBarcodeEncoder(Runtime& runtime);
    // Barcodes not yet handed over are dropped, their callbacks not called.
    ~ZxingBarcodeEncoder() override;
    ZxingBarcodeEncoder(const ZxingBarcodeEncoder&) = delete;
    ZxingBarcodeEncoder& operator=(const ZxingBarcodeEncoder&) = delete;

    void Encode(const BarcodeRequest& request, Done done, LifeTokenPtr owner = nullptr) override;

    // Hands finished barcodes to their callbacks (the frame hook calls it).
    void Deliver();
    // Asked for and not yet handed over.
    size_t PendingCount() const;

private:
    struct Job {
        uint64_t Id = 0;
        BarcodeRequest Request;
    };
    struct Finished {
        uint64_t Id = 0;
        PicturePtr Picture;
        std::string Refusal;
    };
    struct Waiting {
        uint64_t Id = 0;
        Done Callback;
        LifeTokenPtr Owner;
        bool HasOwner = false;
    };
    struct Painted {
        BarcodeRequest Request;
        std::weak_ptr<const Picture> Shown;
    };
    void Run();
    BarcodePainter::Result Paint(const BarcodeRequest& request);

    Runtime& _runtime;
    uint64_t _hook = 0;
    uint64_t _nextId = 1;
    std::vector<Waiting> _waiting; // main thread only
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<Finished> _finished;
    bool _isStopping = false;
    std::vector<Painted> _painted; // the drawing thread only
    std::thread _thread;
};

} // namespace Zorva
