/*
 * Runs one background thread that pulls frames from a still picture or a capture device, looks for
 * a QR code in each, and keeps the newest frame and the codes found in a handover guarded by a
 * mutex. Poll empties that handover and passes it to the running previews, so their events are
 * raised on the thread that calls Poll and not on the one that reads. The first StartPreview
 * creates the worker; a Poll that finds no running preview destroys it, which also closes the
 * device. The script command at the end sets the still picture from a file.
 */
#include "platform/desktop/camera/QrCamera.h"

#include "platform/base/Log.h"
#include "platform/desktop/camera/QrDecoder.h"
#include "platform/desktop/camera/StillImageFeed.h"
#include "platform/desktop/camera/V4l2CameraFeed.h"
#include "platform/desktop/image/PictureDecoder.h"
#include "platform/engine/ScriptCommands.h"
#include "platform/services/IPermissions.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace Zorva {

// The fields have no lock because the worker never touches a preview; Poll and the preview's
// holder must share a thread.
class QrCamera::Preview final : public ICameraPreview {
public:
    // Only clears the flag; the next Poll drops the preview and, if it was the last, ends the
    // worker.
    void Stop() override { _running = false; }
    bool IsRunning() const override { return _running; }
    bool HasLiveDevice() const override { return _live; }
    PicturePtr PreviewPicture() const override { return _picture; }

    // A null picture means no new frame since the last Poll, so the previous one stays available.
    void Deliver(const PicturePtr& picture, bool live, const std::vector<std::string>& codes) {
        _live = live;
        if (picture) {
            _picture = picture;
            OnPreviewFrame.Raise(picture);
        }
        for (const std::string& code : codes) {
            // Tested for each code because a handler may call Stop, after which the remaining
            // codes are dropped.
            if (_running)
                OnCodeRead.Raise(code);
        }
    }

private:
    bool _running = true;
    bool _live = false;
    PicturePtr _picture;
};

// Reads frames from the feed that has them and decodes them, while previews run.
class QrCamera::Worker {
public:
    Worker(StillImageFeed& still, V4l2CameraFeed& device, double rereadSeconds)
        : _still(still), _device(device), _reread(rereadSeconds), _thread([this] { Run(); }) {}
    // The thread is joined before the device is closed, since Run uses the device without a lock.
    // The join may wait out a frame wait or the pause between retries.
    ~Worker() {
        _quit = true;
        _thread.join();
        _device.Close();
    }

    struct Handover {
        PicturePtr Picture;
        bool Live = false;
        std::vector<std::string> Codes;
    };
    // Emptying the handover means a picture or code is delivered once; Live comes from _live,
    // which outlasts the emptying.
    Handover Take() {
        std::lock_guard lock(_mutex);
        Handover out = std::move(_handover);
        _handover = {};
        out.Live = _live;
        return out;
    }

private:
    using Clock = std::chrono::steady_clock;

    void Run() {
        std::string lastWhy;
        while (!_quit) {
            CameraFeed* feed = nullptr;
            std::string why;
            // A still picture wins over the device, which is closed so that it is not held
            // meanwhile. Repeating the Close on later passes costs nothing.
            if (_still.IsShowing()) {
                _device.Close();
                feed = &_still;
            } else if (_device.Open(why)) {
                feed = &_device;
            }
            if (!feed) {
                // The device is tried again every 200 ms, so a reason is logged only when it
                // changes.
                if (why != lastWhy)
                    Log::Info("Camera: no frames: " + why);
                lastWhy = why;
                SetLive(false);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                continue;
            }
            lastWhy.clear();
            PicturePtr frame = feed->NextFrame();
            if (!frame)
                continue;
            SetLive(feed->IsDevice());
            std::optional<std::string> code = DecodeQrCode(*frame);
            const auto now = Clock::now();
            // Taken after decoding, so that Poll never waits for a decode. A newer frame replaces
            // one not yet taken, while codes pile up until Take.
            std::lock_guard lock(_mutex);
            _handover.Picture = frame;
            if (code) {
                // _lastSeen moves on at every sighting. With 1.5 seconds, a code seen at 0, 1 and
                // 2 is reported once; seen next at 4, the gap of 2 reports it again. Reading a
                // different code in between also lets it be reported again.
                const bool again =
                    *code == _lastCode && std::chrono::duration<double>(now - _lastSeen).count() <= _reread;
                if (!again)
                    _handover.Codes.push_back(*code);
                _lastCode = *code;
                _lastSeen = now;
            }
        }
    }

    void SetLive(bool live) {
        std::lock_guard lock(_mutex);
        _live = live;
    }

    StillImageFeed& _still;
    V4l2CameraFeed& _device;
    double _reread;
    std::atomic<bool> _quit = false;
    std::mutex _mutex;
    Handover _handover;
    bool _live = false;
    std::string _lastCode;
    Clock::time_point _lastSeen;
    // Declared last so that the thread starts after the members Run uses are initialised.
    std::thread _thread;
};

QrCamera::QrCamera(const IPermissions& permissions, Settings settings)
    : _permissions(permissions), _settings(std::move(settings)), _still(std::make_unique<StillImageFeed>()),
      _device(std::make_unique<V4l2CameraFeed>(_settings.DevicePath)) {}

QrCamera::~QrCamera() {
    // The worker holds references to both feeds, so its thread must end before they are destroyed.
    _worker.reset();
}

bool QrCamera::HasCameraPermission() const {
    return _permissions.HasUserAuthorizedPermission(PermissionName::Camera);
}

std::shared_ptr<ICameraPreview> QrCamera::StartPreview() {
    auto preview = std::make_shared<Preview>();
    // Held weakly: a preview its holder lets go of counts as stopped.
    _previews.push_back(preview);
    if (!_worker)
        _worker = std::make_unique<Worker>(*_still, *_device, _settings.RereadSeconds);
    return preview;
}

void QrCamera::ShowPicture(PicturePtr picture) {
    _still->Show(std::move(picture));
}

void QrCamera::Poll() {
    std::erase_if(_previews, [](const std::weak_ptr<Preview>& weak) {
        auto preview = weak.lock();
        return !preview || !preview->IsRunning();
    });
    if (!_worker)
        return;
    if (_previews.empty()) {
        _worker.reset(); // nobody watches: the device is let go
        return;
    }
    Worker::Handover handover = _worker->Take();
    // Iterates over a copy because a handler may call StartPreview, which would grow _previews
    // during the loop.
    for (const auto& weak : std::vector(_previews)) {
        if (auto preview = weak.lock())
            preview->Deliver(handover.Picture, handover.Live, handover.Codes);
    }
}

void RegisterCameraCommand(ScriptCommands& commands, QrCamera& camera, LifeTokenPtr owner) {
    // The handler keeps a reference to the camera, which must outlive the command.
    commands.Register(
        "camera", "camera FILE|none",
        [&camera](const ScriptLine& l) {
            if (l.Words.size() != 2)
                return ScriptResult::Fail("usage");
            if (l.Words[1] == "none") {
                camera.ShowPicture(nullptr);
                return ScriptResult::Ok();
            }
            std::ifstream in(l.Words[1], std::ios::binary);
            if (!in)
                return ScriptResult::Fail("cannot read " + l.Words[1]);
            std::stringstream bytes;
            bytes << in.rdbuf();
            PictureDecoder::Result decoded = PictureDecoder::Decode(bytes.str());
            if (!decoded.Picture)
                return ScriptResult::Fail(l.Words[1] + ": " + decoded.Error);
            camera.ShowPicture(decoded.Picture);
            ScriptResult r;
            r.Then.Frames = 1;
            return r;
        },
        std::move(owner));
}

} // namespace Zorva
