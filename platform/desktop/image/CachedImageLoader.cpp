/*
 * Loads pictures by URL into images, with one fetch shared by all loads of the same URL that
 * overlap. A fetch goes to the decode worker straight from the disk cache, or first downloads and
 * then hands its bytes to the worker. Poll, run once per frame as a hook, advances the fades,
 * checks the downloads and takes the worker's results, which end in Deliver or Fail. Load only
 * queues work, so its callbacks run later, from Poll. Fetches is keyed by URL, and Jobs leads from
 * a worker's job id back to that URL.
 */
#include "platform/desktop/image/CachedImageLoader.h"

#include "platform/base/Log.h"
#include "platform/base/SafeCall.h"
#include "platform/desktop/image/DecodeWorker.h"
#include "platform/desktop/image/PictureCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/services/IHttpService.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace Zorva {

namespace {

// URLs are logged without query and fragment, which may carry codes.
std::string ForLog(const std::string& url) {
    // For example, a.png?x=1 is logged as a.png. Without either character the search gives npos,
    // and substr keeps the whole URL.
    return url.substr(0, url.find_first_of("?#"));
}

} // namespace

struct CachedImageLoader::Impl {
    struct Request {
        Ref<Image> Target;
        ImageLoadOptions Options;
        // The image's colour when the load began: where a fade-in ends.
        Color BaseColor;
        // Set when a later Load aims at the same image, so that a slow older picture can't replace
        // the newer one.
        bool IsSuperseded = false;

        bool IsWanted() const { return !IsSuperseded && Target; }
    };
    using RequestPtr = std::shared_ptr<Request>;

    // One picture on its way, for every load of its URL.
    struct Fetch {
        std::shared_ptr<HttpTransfer> Transfer; // while downloading
        // Zero means no job; ids start at 1, so no result can match it.
        std::uint64_t JobId = 0;                // while reading or decoding
        std::vector<RequestPtr> Waiting;
    };

    struct Fade {
        Ref<Image> Target;
        Color Base;
        double Elapsed = 0;
        double Duration = 0;
    };

    // The order of the members matters: Cache and Worker are built from Limits, and Worker also
    // takes Cache. Destruction runs the other way, so the worker goes before the cache it was
    // given.
    Impl(Runtime& runtime, IHttpService& http, Settings settings)
        : Frames(runtime), Http(http), Limits(std::move(settings)), Cache(Limits.CacheDirectory),
          Worker(Cache, Limits.OnDecoded) {}

    Runtime& Frames;
    IHttpService& Http;
    Settings Limits;
    PictureCache Cache;
    DecodeWorker Worker;
    std::map<std::string, Fetch> Fetches;
    std::unordered_map<std::uint64_t, std::string> Jobs;
    std::vector<Fade> Fades;
    std::uint64_t NextJobId = 1;
    LifeTokenPtr HookToken = std::make_shared<LifeToken>();

    // An empty URL returns before anything is touched: an earlier load of the image goes on, and
    // no callback of this one runs.
    void Load(const std::string& url, Image& target, ImageLoadOptions options) {
        if (url.empty()) {
            Log::Debug("Image load skipped: empty URL");
            return;
        }
        Supersede(target);
        // Must come before the colour is read below. An image halfway through a fade from 0 to
        // alpha 1 has alpha 0.5, and without this the new load would take 0.5 as its full colour.
        StopFade(target);
        auto request =
            std::make_shared<Request>(Request{Ref<Image>(target), std::move(options), target.GetColor()});
        if (request->Options.LoadingPicture)
            Put(target, request->Options.LoadingPicture, request->Options);
        auto [entry, isNew] = Fetches.try_emplace(url);
        // The request joins the list before Start, because Submit measures the images found in
        // Waiting.
        entry->second.Waiting.push_back(std::move(request));
        if (isNew)
            Start(url, entry->second);
    }

    void Start(const std::string& url, Fetch& fetch) {
        if (Cache.Contains(url)) {
            DecodeWorker::Job job;
            job.IsFromCache = true;
            job.CacheFile = Cache.PathFor(url);
            Submit(url, fetch, std::move(job));
            return;
        }
        StartDownload(url, fetch);
    }

    void StartDownload(const std::string& url, Fetch& fetch) {
        HttpRequest request;
        request.Method = HttpMethod::Get;
        request.Url = url;
        request.Headers = {{"Accept", "image/png, image/jpeg"}};
        fetch.Transfer = Http.Send(std::move(request));
    }

    // Can run twice for one fetch: for the cached file, then for the downloaded bytes if that file
    // was a miss. Each run takes a new id and measures again the images waiting at that time.
    void Submit(const std::string& url, Fetch& fetch, DecodeWorker::Job job) {
        job.Id = NextJobId++;
        // The picture is kept at the size its images show it; a load that joins while it is
        // decoded shares it as it comes.
        for (const RequestPtr& request : fetch.Waiting) {
            // A target that is gone must not be dereferenced, and one that has moved on to another
            // picture has no say in the size.
            if (!request->IsWanted())
                continue;
            const Image& image = *request->Target;
            const Rect shown = image.Owner().Transform().WorldRect();
            // Put turns aspect preservation on but not off, so the image will keep the aspect if
            // either the option or its present state asks for it.
            job.Rooms.push_back(
                {shown.width, shown.height, request->Options.PreserveAspect || image.PreservesAspect()});
        }
        job.MaxBytes = Limits.MaxBytes;
        job.MaxPixels = Limits.MaxPixels;
        fetch.JobId = job.Id;
        Jobs[job.Id] = url;
        Worker.Submit(std::move(job));
    }

    // Marks requests instead of removing them; PollDownloads, Deliver and Fail drop them later. A
    // repeated load of the same URL thus joins the running fetch, and only its newest request is
    // served.
    void Supersede(const Image& target) {
        for (auto& [url, fetch] : Fetches) {
            for (auto& request : fetch.Waiting) {
                if (request->Target.Get() == &target)
                    request->IsSuperseded = true;
            }
        }
    }

    void Poll() {
        // Fades advance before new pictures arrive, so a fade that begins in this Poll stays at
        // alpha 0 until the next one.
        StepFades(Frames.DeltaTime());
        PollDownloads();
        for (DecodeWorker::Result& result : Worker.TakeResults()) {
            auto job = Jobs.find(result.Id);
            if (job == Jobs.end())
                continue;
            std::string url = std::move(job->second);
            Jobs.erase(job);
            auto entry = Fetches.find(url);
            // The result counts only if the fetch still waits for this very job.
            if (entry == Fetches.end() || entry->second.JobId != result.Id)
                continue;
            entry->second.JobId = 0;
            // The file was there when the fetch began but could not be used by the worker. The
            // fetch turns into a download and keeps its waiting loads.
            if (result.IsCacheMiss)
                StartDownload(url, entry->second);
            else if (result.Picture)
                Deliver(url, result.Picture);
            else
                Fail(url, result.Error);
        }
    }

    void PollDownloads() {
        // The URLs are copied first and each is looked up again, because the loop erases fetches
        // and Fail runs callbacks that may call Load and change the map.
        std::vector<std::string> downloading;
        for (const auto& [url, fetch] : Fetches) {
            if (fetch.Transfer)
                downloading.push_back(url);
        }
        for (const std::string& url : downloading) {
            auto entry = Fetches.find(url);
            if (entry == Fetches.end() || !entry->second.Transfer)
                continue;
            Fetch& fetch = entry->second;
            HttpTransfer& transfer = *fetch.Transfer;
            std::erase_if(fetch.Waiting, [](const RequestPtr& r) { return !r->IsWanted(); });
            // A download is given up once no image wants it. A job already with the worker is left
            // to finish, and Deliver then skips the unwanted requests.
            if (fetch.Waiting.empty()) {
                transfer.Abort();
                Fetches.erase(entry);
                continue;
            }
            // Checked before IsDone, so a transfer is cut off while still running, and a finished
            // one that is too large is refused as well. Exactly MaxBytes still passes.
            if (transfer.BytesReceived() > Limits.MaxBytes || transfer.Body().size() > Limits.MaxBytes) {
                transfer.Abort();
                Fail(url, "picture larger than " + std::to_string(Limits.MaxBytes) + " bytes refused");
                // Fail has erased the fetch, so neither fetch nor transfer may be used from here
                // on.
                continue;
            }
            if (!transfer.IsDone())
                continue;
            if (transfer.IsNetworkError() || transfer.IsHttpError()) {
                Fail(url, transfer.Error().empty() ? "download failed" : transfer.Error());
                continue;
            }
            DecodeWorker::Job job;
            job.Bytes = transfer.Body();
            job.CacheFile = Cache.PathFor(url);
            job.CacheGeneration = Cache.Generation();
            // Released only after the body is in the job. A null Transfer also makes later calls
            // pass over this fetch while the worker has it.
            fetch.Transfer.reset();
            Submit(url, fetch, std::move(job));
        }
    }

    // Removes the fetch before any callback runs, so a callback may load the same URL again and
    // gets a fresh fetch.
    std::vector<RequestPtr> TakeWaiting(const std::string& url) {
        auto entry = Fetches.find(url);
        if (entry == Fetches.end())
            return {};
        std::vector<RequestPtr> waiting = std::move(entry->second.Waiting);
        Fetches.erase(entry);
        return waiting;
    }

    void Deliver(const std::string& url, const PicturePtr& picture) {
        for (const RequestPtr& request : TakeWaiting(url)) {
            // Tested for each request in turn, as the callback of an earlier one may have
            // destroyed this target.
            if (!request->IsWanted())
                continue;
            Image& target = *request->Target;
            Put(target, picture, request->Options);
            // Without a positive duration the colour is left alone and no fade is added, so
            // StepFades doesn't divide by zero.
            if (request->Options.FadeInSeconds > 0) {
                target.SetColor(request->BaseColor.WithAlpha(0));
                Fades.push_back({request->Target, request->BaseColor, 0, request->Options.FadeInSeconds});
            }
            if (request->Options.OnLoaded)
                SafeCall("Image loaded callback", [&] { request->Options.OnLoaded(picture); });
            if (request->Options.OnEnd)
                SafeCall("Image end callback", request->Options.OnEnd);
        }
    }

    // Each load still wanted gets its error picture first, then OnError, then OnEnd, which also
    // closes a successful load.
    void Fail(const std::string& url, const std::string& message) {
        Log::Warning("Image load failed: " + message + " (" + ForLog(url) + ")");
        for (const RequestPtr& request : TakeWaiting(url)) {
            if (!request->IsWanted())
                continue;
            if (request->Options.ErrorPicture)
                Put(*request->Target, request->Options.ErrorPicture, request->Options);
            if (request->Options.OnError)
                SafeCall("Image error callback", [&] { request->Options.OnError(message); });
            if (request->Options.OnEnd)
                SafeCall("Image end callback", request->Options.OnEnd);
        }
    }

    static void Put(Image& target, const PicturePtr& picture, const ImageLoadOptions& options) {
        target.SetSprite(picture);
        if (options.PreserveAspect)
            target.SetPreserveAspect(true);
    }

    void StepFades(double deltaSeconds) {
        std::erase_if(Fades, [deltaSeconds](Fade& fade) {
            Image* target = fade.Target.Get();
            if (!target)
                return true;
            fade.Elapsed += deltaSeconds;
            // A long frame can overshoot the duration; setting the base colour itself ends the
            // fade exactly there.
            if (fade.Elapsed >= fade.Duration) {
                target->SetColor(fade.Base);
                return true;
            }
            // Alpha rises in proportion to the base's own: with base alpha 0.8 and 0.25 s of 0.5 s
            // gone, it is 0.4.
            target->SetColor(fade.Base.WithAlpha(fade.Base.a * float(fade.Elapsed / fade.Duration)));
            return false;
        });
    }

    // Ends a running fade of the image at its full colour.
    void StopFade(const Image& target) {
        std::erase_if(Fades, [&target](Fade& fade) {
            Image* image = fade.Target.Get();
            if (image != &target)
                return image == nullptr;
            image->SetColor(fade.Base);
            return true;
        });
    }
};

CachedImageLoader::CachedImageLoader(Runtime& runtime, IHttpService& http, Settings settings)
    : _impl(std::make_unique<Impl>(runtime, http, std::move(settings))) {
    Impl* impl = _impl.get();
    // The hooks hold a bare pointer to the Impl, so they must not run after it is gone; the token
    // passed with them marks how long they may.
    runtime.AddFrameHook(
        FramePhase::Input, [impl] { impl->Poll(); }, impl->HookToken);
    // A running fade changes the picture every frame, so it reports work due at time 0, and none
    // when there are no fades.
    runtime.AddDueTimeSource(
        "picture fade-ins", [impl] { return impl->Fades.empty() ? Runtime::Never : 0.0; }, impl->HookToken);
}

// The token is ended first, to stop the hooks. Loads still waiting end without any callback, and
// fading images jump to their full colour instead of staying half transparent.
CachedImageLoader::~CachedImageLoader() {
    _impl->HookToken->Alive = false;
    for (auto& [url, fetch] : _impl->Fetches) {
        if (fetch.Transfer)
            fetch.Transfer->Abort();
    }
    for (auto& fade : _impl->Fades) {
        if (Image* target = fade.Target.Get())
            target->SetColor(fade.Base);
    }
}

void CachedImageLoader::Load(const std::string& url, Image& target, ImageLoadOptions options) {
    _impl->Load(url, target, std::move(options));
}

void CachedImageLoader::ClearCache() {
    _impl->Cache.Clear();
}

std::size_t CachedImageLoader::PendingCount() const {
    // Counts URLs, not loads: three images waiting for one picture make 1.
    return _impl->Fetches.size();
}

} // namespace Zorva
