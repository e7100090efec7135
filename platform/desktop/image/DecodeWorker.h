#pragma once

#include "platform/desktop/image/PictureScaler.h"
#include "platform/ui/Picture.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Zorva {

class PictureCache;

// One background thread that reads cached picture files, decodes pictures (made smaller when they
// are shown smaller) and writes new ones to the cache, so none of that costs a frame. The main thread submits
// jobs and collects the results at a frame boundary.
class DecodeWorker {
public:
    struct Job {
        std::uint64_t Id = 0;
        // Downloaded bytes; empty when the picture is read from CacheFile.
        std::string Bytes;
        bool IsFromCache = false;
        // Where the picture is cached: read from for a cache job, written to after a successful
        // decode of downloaded bytes (unless the cache was cleared since CacheGeneration).
        std::filesystem::path CacheFile;
        std::uint64_t CacheGeneration = 0;
        std::uint64_t MaxBytes = 0;
        std::uint64_t MaxPixels = 0;
        // Where the picture is to be shown: a picture decoded larger is kept at the size they need.
        std::vector<PictureScaler::Room> Rooms;
    };

    struct Result {
        std::uint64_t Id = 0;
        PicturePtr Picture;
        std::string Error;
        // The cached file was missing or damaged: download the picture instead.
        bool IsCacheMiss = false;
    };

    // onResult, when given, is called on the worker's thread each time a result is ready.
    explicit DecodeWorker(PictureCache& cache, std::function<void()> onResult = {});
    // Jobs not yet done are dropped.
    ~DecodeWorker();
    DecodeWorker(const DecodeWorker&) = delete;
    DecodeWorker& operator=(const DecodeWorker&) = delete;

    void Submit(Job job);
    std::vector<Result> TakeResults();

private:
    void Run();
    Result Process(Job& job);

    PictureCache& _cache;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    std::vector<Result> _results;
    bool _isStopping = false;
    std::function<void()> _onResult;
    std::thread _thread;
};

} // namespace Zorva
