/*
 * Stores downloaded bytes in one folder under names derived from the URL's hash. A caller notes
 * the generation before it downloads and hands it back to Write, which drops the bytes if a Clear
 * came in between. Write, Remove and Clear take the same mutex, while reading and path building
 * take none. File errors come back as a miss or false, or are only logged, so a broken folder
 * costs caching but does not stop pictures from loading.
 */
#include "platform/desktop/image/PictureCache.h"

#include "platform/base/Log.h"

#include <fstream>
#include <openssl/evp.h>
#include <system_error>

namespace Zorva {

namespace {

constexpr std::string_view Extension = ".picture";
constexpr std::string_view TemporaryExtension = ".tmp";

// Accepts lower case only, because KeyFor writes its digits that way.
bool IsHexKey(std::string_view name) {
    if (name.size() != 64)
        return false;
    for (char c : name) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// A file this cache made: the key and one of its two extensions.
bool IsCacheFileName(const std::string& name) {
    // Temporary files count too, so Clear also sweeps up those left by an interrupted Write. A
    // name is 72 characters with ".picture" and 68 with ".tmp".
    for (std::string_view extension : {Extension, TemporaryExtension}) {
        if (name.size() == 64 + extension.size() && name.ends_with(extension) &&
            IsHexKey(std::string_view(name).substr(0, 64)))
            return true;
    }
    return false;
}

} // namespace

PictureCache::PictureCache(std::filesystem::path directory) : _directory(std::move(directory)) {
    std::error_code error;
    std::filesystem::create_directories(_directory, error);
    if (error)
        Log::Warning("Picture cache folder cannot be made: " + _directory.string() + ": " + error.message());
}

// Each digest byte gives two digits, high half first: 0x3A becomes "3a". SHA-256 has 32 bytes,
// hence the 64 digits IsHexKey expects.
std::string PictureCache::KeyFor(std::string_view url) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr);
    static const char Hex[] = "0123456789abcdef";
    std::string key;
    key.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        key.push_back(Hex[digest[i] >> 4]);
        key.push_back(Hex[digest[i] & 0xF]);
    }
    return key;
}

std::filesystem::path PictureCache::PathFor(std::string_view url) const {
    return _directory / (KeyFor(url) + std::string(Extension));
}

bool PictureCache::Contains(std::string_view url) const {
    std::error_code error;
    return std::filesystem::is_regular_file(PathFor(url), error);
}

std::optional<std::string> PictureCache::Read(const std::filesystem::path& file, std::uint64_t maxBytes) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > maxBytes)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(size, '\0');
    in.read(bytes.data(), std::streamsize(size));
    // A file that shrank after its size was taken counts as unreadable rather than giving bytes
    // padded with zeros.
    if (std::uintmax_t(in.gcount()) != size)
        return std::nullopt;
    return bytes;
}

bool PictureCache::Write(const std::filesystem::path& file, std::string_view bytes,
                         std::uint64_t generation) {
    std::lock_guard lock(_mutex);
    // Compared under the lock that Clear holds while it raises the number. A download begun at
    // generation 3 is not written once Clear has made it 4, so a cleared picture does not come
    // back.
    if (generation != _generation.load())
        return false;
    std::filesystem::path temporary = file;
    // Gives "<key>.tmp" in the same folder, so the rename below stays within one file system.
    temporary.replace_extension(TemporaryExtension);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            Log::Warning("Picture cache file cannot be written: " + temporary.string());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// Removing a file that is already gone is no error here.
void PictureCache::Remove(const std::filesystem::path& file) {
    std::lock_guard lock(_mutex);
    std::error_code error;
    std::filesystem::remove(file, error);
}

void PictureCache::Clear() {
    std::lock_guard lock(_mutex);
    // Raised before the files go, under the lock: a Write waiting for the mutex then sees the new
    // number and gives up.
    ++_generation;
    std::error_code error;
    std::size_t removed = 0;
    // The error_code forms end the loop on a folder that cannot be read instead of throwing.
    // Subfolders are not entered.
    for (std::filesystem::directory_iterator it(_directory, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && IsCacheFileName(it->path().filename().string())) {
            std::filesystem::remove(it->path(), ignored);
            ++removed;
        }
    }
    Log::Info("Picture cache cleared: " + std::to_string(removed) + " files");
}

} // namespace Zorva
