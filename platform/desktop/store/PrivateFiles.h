#pragma once

#include <filesystem>
#include <string>

namespace Zorva {

// Creates the directory and any missing parents with mode 0700; directories that exist are left as they
// are. On failure returns false with the reason in error.
bool CreatePrivateDirectory(const std::filesystem::path& directory, std::string& error);

// Flushes the directory entry list, so a file just created or renamed in it survives a power loss.
void SyncDirectory(const std::filesystem::path& directory);

// The system's text for an errno value.
std::string ErrorText(int error);

} // namespace Zorva
