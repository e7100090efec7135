#pragma once

#include "platform/services/IBarcodeEncoder.h"

#include <vector>

namespace Zorva {

// Keeps every request. At the start of each frame it answers those still waiting with what Answer
// gives (a stand-in picture of the size asked, unless the test sets another answer, or none to leave
// them waiting); AnswerWaiting answers them at once.
class RecordingBarcodeEncoder final : public IBarcodeEncoder {
public:
    struct Request {
        BarcodeRequest Asked;
        Done Callback;
        LifeTokenPtr Owner;
        bool HasOwner = false;
        bool Answered = false;
    };

    void Encode(const BarcodeRequest& request, Done done, LifeTokenPtr owner = nullptr) override;

    // A white picture of the size asked with a black band across its middle; null for an empty text.
    static PicturePtr StandIn(const BarcodeRequest& request);

    std::function<PicturePtr(const BarcodeRequest&)> Answer = StandIn;
    void AnswerWaiting();
    void Poll();
    size_t WaitingCount() const;

    std::vector<Request> Requests;
};

} // namespace Zorva
