#pragma once

#include <filesystem>
#include <string>

namespace Zorva::Service {

// The service's state holds keys, tokens' hashes and the outbox's codes: its folder is the owner's
// alone (0700) and its database files are the owner's alone (0600), whatever the umask or the folder.
class PrivateFiles {
public:
    // Creates the folder (and its parents) when missing and makes it 0700. A folder that belongs to
    // another user, or that several users share (sticky, like /tmp), is refused.
    static bool PrepareFolder(const std::filesystem::path& folder, std::string& error);

    // Makes the SQLite database (created empty when missing) and the WAL and shared-memory files beside
    // it 0600 before SQLite opens them; SQLite gives the files it creates later the database's mode.
    static bool PrepareDatabase(const std::filesystem::path& file, std::string& error);
};

} // namespace Zorva::Service
