/*
 * Queues barcode requests and answers them later with the picture the Answer function gives.
 * Answered requests stay in Requests as a record, and only their flag keeps them from being
 * answered twice.
 */
#include "platform/fakes/RecordingBarcodeEncoder.h"

#include "platform/base/SafeCall.h"

#include <algorithm>

namespace Zorva {

void RecordingBarcodeEncoder::Encode(const BarcodeRequest& request, Done done, LifeTokenPtr owner) {
    bool hasOwner = owner != nullptr;
    Requests.push_back({request, std::move(done), std::move(owner), hasOwner, false});
}

PicturePtr RecordingBarcodeEncoder::StandIn(const BarcodeRequest& request) {
    if (request.Text.empty() || request.Width <= 0 || request.Height <= 0)
        return nullptr;
    auto picture = std::make_shared<Picture>(request.Width, request.Height);
    auto& pixels = picture->MutablePixels();
    std::fill(pixels.begin(), pixels.end(), uint8_t(255));
    // Rounds down: a height of 90 blackens rows 30 to 59, and a height of 1 gets no band. The
    // fourth byte of each pixel stays 255.
    for (int y = request.Height / 3; y < 2 * request.Height / 3; ++y) {
        for (int x = 0; x < request.Width; ++x) {
            uint8_t* p = pixels.data() + (size_t(y) * size_t(request.Width) + size_t(x)) * 4;
            p[0] = p[1] = p[2] = 0;
        }
    }
    return picture;
}

void RecordingBarcodeEncoder::AnswerWaiting() {
    // By index: a callback may ask for more.
    for (size_t i = 0; i < Requests.size(); ++i) {
        if (Requests[i].Answered)
            continue;
        // Marked before the callback runs, so a callback that calls AnswerWaiting does not get the
        // same answer again.
        Requests[i].Answered = true;
        PicturePtr picture = Answer ? Answer(Requests[i].Asked) : nullptr;
        // Copied out, because a callback that asks for more can reallocate Requests.
        Done done = Requests[i].Callback;
        LifeTokenPtr owner = Requests[i].Owner;
        if (Requests[i].HasOwner && (!owner || !owner->Alive))
            continue;
        if (done)
            SafeCall("Barcode callback", [&] { done(picture); });
    }
}

// Without an Answer the requests go on waiting, whereas calling AnswerWaiting directly would
// answer them with null.
void RecordingBarcodeEncoder::Poll() {
    if (Answer)
        AnswerWaiting();
}

size_t RecordingBarcodeEncoder::WaitingCount() const {
    return size_t(
        std::count_if(Requests.begin(), Requests.end(), [](const Request& r) { return !r.Answered; }));
}

} // namespace Zorva
