/*
 * Takes picture work off the main thread: jobs queue under a mutex, one thread handles them in the
 * order submitted, and results wait in a list until they are collected. Bytes come from a cache
 * file or from the job itself, are decoded, cached if they were downloaded, and reduced when the
 * rooms need less. Each result carries its job's Id, with a picture, an error or a cache miss.
 */
#include "platform/desktop/image/DecodeWorker.h"

#include "platform/desktop/image/PictureCache.h"
#include "platform/desktop/image/PictureDecoder.h"

#include <utility>

namespace Zorva {

// _thread is declared last, so the mutex, queue and callback it uses exist before Run starts.
DecodeWorker::DecodeWorker(PictureCache& cache, std::function<void()> onResult)
    : _cache(cache), _onResult(std::move(onResult)), _thread([this] { Run(); }) {}

DecodeWorker::~DecodeWorker() {
    {
        std::lock_guard lock(_mutex);
        _isStopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    // A job already taken is finished first, so this can last a whole decode, and _onResult may
    // still be called meanwhile.
    _thread.join();
}

void DecodeWorker::Submit(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

std::vector<DecodeWorker::Result> DecodeWorker::TakeResults() {
    std::lock_guard lock(_mutex);
    return std::exchange(_results, {});
}

void DecodeWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _isStopping || !_jobs.empty(); });
            if (_isStopping)
                break;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs unlocked, so Submit and TakeResults do not wait for a decode.
        Result result = Process(job);
        {
            std::lock_guard lock(_mutex);
            _results.push_back(std::move(result));
        }
        // The result is stored and the lock released by now, so the callback may itself call
        // TakeResults.
        if (_onResult)
            _onResult();
    }
    PictureDecoder::ReleaseThreadState();
}

DecodeWorker::Result DecodeWorker::Process(Job& job) {
    Result result;
    result.Id = job.Id;
    if (job.IsFromCache) {
        auto bytes = PictureCache::Read(job.CacheFile, job.MaxBytes);
        if (!bytes) {
            result.IsCacheMiss = true;
            return result;
        }
        job.Bytes = std::move(*bytes);
    }
    PictureDecoder::Result decoded = PictureDecoder::Decode(job.Bytes, job.MaxPixels);
    if (!decoded.Picture) {
        if (job.IsFromCache) {
            // A damaged cache file: drop it and fetch the picture again.
            _cache.Remove(job.CacheFile);
            result.IsCacheMiss = true;
            return result;
        }
        result.Error = std::move(decoded.Error);
        return result;
    }
    // The file keeps the downloaded bytes, not the reduced picture, so a later job with larger
    // rooms still finds the full detail.
    if (!job.IsFromCache && !job.CacheFile.empty())
        _cache.Write(job.CacheFile, job.Bytes, job.CacheGeneration);
    const Picture& full = *decoded.Picture;
    auto [width, height] = PictureScaler::SizeToKeep(full.Width(), full.Height(), job.Rooms);
    result.Picture = width < full.Width() || height < full.Height()
                         ? PictureScaler::Reduce(full, width, height)
                         : std::move(decoded.Picture);
    return result;
}

} // namespace Zorva
