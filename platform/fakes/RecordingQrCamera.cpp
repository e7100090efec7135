/*
 * Hands out camera previews that show the pictures and codes queued for them. The camera refers to
 * its previews only weakly, so one lives as long as its user holds it, and Poll drops the expired
 * ones before it delivers to those still running.
 */
#include "platform/fakes/RecordingQrCamera.h"

#include "platform/services/IPermissions.h"

namespace Zorva {

class RecordingQrCamera::Preview final : public ICameraPreview {
public:
    explicit Preview(bool live) : _live(live) {}
    void Stop() override { _running = false; }
    bool IsRunning() const override { return _running; }
    bool HasLiveDevice() const override { return _live; }
    PicturePtr PreviewPicture() const override { return _picture; }

    void Show(const PicturePtr& picture) {
        _picture = picture;
        OnPreviewFrame.Raise(picture);
    }

private:
    // A preview runs from its creation; Stop is final, as nothing sets this back to true.
    bool _running = true;
    bool _live;
    PicturePtr _picture;
};

// When a permissions service is given, the CameraPermission flag is ignored.
bool RecordingQrCamera::HasCameraPermission() const {
    return _permissions ? _permissions->HasUserAuthorizedPermission(PermissionName::Camera)
                        : CameraPermission;
}

std::shared_ptr<ICameraPreview> RecordingQrCamera::StartPreview() {
    auto preview = std::make_shared<Preview>(LiveDevice);
    _previews.push_back(preview);
    ++_started;
    return preview;
}

int RecordingQrCamera::PreviewsRunning() const {
    int n = 0;
    for (const auto& weak : _previews) {
        if (auto preview = weak.lock(); preview && preview->IsRunning())
            ++n;
    }
    return n;
}

void RecordingQrCamera::Poll() {
    std::erase_if(_previews, [](const std::weak_ptr<Preview>& p) { return p.expired(); });
    std::vector<std::string> codes;
    // Taken out before delivery, so a code queued by a handler waits for the next Poll. Codes
    // polled while no preview runs are dropped.
    codes.swap(_codes);
    PicturePtr picture = std::move(_picture);
    _picture = nullptr;
    // Goes through a copy, because a handler may start a preview and grow _previews; the new one
    // gets nothing until the next Poll.
    for (const auto& weak : std::vector(_previews)) {
        auto preview = weak.lock();
        if (!preview || !preview->IsRunning())
            continue;
        if (picture)
            preview->Show(picture);
        for (const std::string& code : codes)
            preview->OnCodeRead.Raise(code);
    }
}

} // namespace Zorva
