#pragma once

#include <chrono>
#include <thread>

namespace Zorva::Testing {

// Runs frames (poll, then a short sleep) until done() holds or the limit passes; returns done().
template <typename Poll, typename Done>
bool PollUntil(Poll poll, Done done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        poll();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

} // namespace Zorva::Testing
