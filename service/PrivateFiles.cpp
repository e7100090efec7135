/*
 * Gives the state folder and the database files owner-only modes before the database is used. Both
 * functions return false with a message in `error` at the first step that fails. PrepareFolder
 * belongs before PrepareDatabase, which creates the file but not the folder around it.
 */
#include "service/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorva::Service {

namespace {

std::string Reason(const std::filesystem::path& path, const char* what) {
    return std::string("cannot ") + what + " " + path.string() + ": " + std::strerror(errno);
}

} // namespace

bool PrivateFiles::PrepareFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot create " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder.string() + " is not a directory";
        return false;
    }
    // Owner and sticky bit are tested before the chmod, so a folder that is refused keeps the mode
    // it had.
    if (info.st_uid != ::geteuid()) {
        error = folder.string() + " belongs to another user; the state folder must be the service's own";
        return false;
    }
    if (info.st_mode & S_ISVTX) {
        error = folder.string() + " is a shared folder; name a folder of the service's own inside it";
        return false;
    }
    if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
        error = Reason(folder, "make private");
        return false;
    }
    return true;
}

bool PrivateFiles::PrepareDatabase(const std::filesystem::path& file, std::string& error) {
    // O_NOFOLLOW refuses a symbolic link in place of the file. The mode given here applies only to
    // a file created now, so the fchmod is what narrows one that existed with a wider mode.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason(file, "open");
        return false;
    }
    const bool isPrivate = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!isPrivate) {
        error = Reason(file, "make private");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        // Either companion may be absent, which is no error.
        if (::chmod(companion.c_str(), 0600) != 0 && errno != ENOENT) {
            error = Reason(companion, "make private");
            return false;
        }
    }
    return true;
}

} // namespace Zorva::Service
