/*
 * Creates private directories level by level, syncs a directory to disk and turns errno values
 * into text. A directory that cannot be made is reported through the error string, while
 * SyncDirectory is a best effort that reports nothing.
 */
#include "platform/desktop/store/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorva {

bool CreatePrivateDirectory(const std::filesystem::path& directory, std::string& error) {
    if (directory.empty()) {
        error = "no directory given";
        return false;
    }
    std::filesystem::path partial;
    // Walks from the top down, so "/a/b/" tries "/a" and then "/a/b"; the empty last part left by
    // the closing slash is skipped.
    for (const auto& part : directory.lexically_normal()) {
        partial /= part;
        if (part.empty() || part == "/" || part == "." || part == "..")
            continue;
        if (::mkdir(partial.c_str(), 0700) == 0)
            continue;
        // Kept before stat can overwrite errno. stat follows links, so a link to a directory is
        // accepted as one.
        int mkdirError = errno;
        struct stat info {};
        if (mkdirError == EEXIST && ::stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            continue;
        error = partial.string() + ": " +
                (mkdirError == EEXIST ? "exists and is not a directory" : ErrorText(mkdirError));
        return false;
    }
    return true;
}

void SyncDirectory(const std::filesystem::path& directory) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string ErrorText(int error) {
    char buffer[256] = {};
    // GNU strerror_r may return a static string instead of filling the buffer.
    const char* text = ::strerror_r(error, buffer, sizeof buffer);
    return text ? text : "unknown error";
}

} // namespace Zorva
