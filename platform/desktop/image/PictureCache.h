#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Zorva {

// Downloaded picture files in one folder, each named after the SHA-256 of its URL
// ("<64 hex digits>.picture"), so nothing of the URL reaches the file system. Files are written
// whole (a temporary file renamed into place). Clear removes only files named this way, so a
// folder shared with anything else keeps the rest. Thread-safe.
class PictureCache {
public:
    explicit PictureCache(std::filesystem::path directory);

    const std::filesystem::path& Directory() const { return _directory; }
    std::filesystem::path PathFor(std::string_view url) const;
    bool Contains(std::string_view url) const;

    // The file's bytes; nullopt when it is missing, unreadable or larger than maxBytes.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::uint64_t maxBytes);
    // Writes unless the cache was cleared since generation was read; false when nothing was written.
    bool Write(const std::filesystem::path& file, std::string_view bytes, std::uint64_t generation);
    void Remove(const std::filesystem::path& file);
    void Clear();
    // Goes up with every Clear.
    std::uint64_t Generation() const { return _generation.load(); }

    // Hex SHA-256 of the URL.
    static std::string KeyFor(std::string_view url);

private:
    std::filesystem::path _directory;
    std::mutex _mutex;
    std::atomic<std::uint64_t> _generation{0};
};

} // namespace Zorva
