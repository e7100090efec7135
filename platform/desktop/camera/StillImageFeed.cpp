/*
 * Hands out the same shared picture again and again, under a mutex because another thread may
 * replace it.
 */
#include "platform/desktop/camera/StillImageFeed.h"

#include <chrono>
#include <thread>

namespace Zorva {

void StillImageFeed::Show(PicturePtr picture) {
    std::lock_guard lock(_mutex);
    _picture = std::move(picture);
}

bool StillImageFeed::IsShowing() const {
    std::lock_guard lock(_mutex);
    return _picture != nullptr;
}

bool StillImageFeed::Open(std::string& why) {
    if (IsShowing())
        return true;
    why = "no picture to show";
    return false;
}

PicturePtr StillImageFeed::NextFrame() {
    // Sleeps before locking, so Show is not held up and a picture set meanwhile is the one
    // returned.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::lock_guard lock(_mutex);
    return _picture;
}

} // namespace Zorva
