#pragma once

#include "service/Institution.h"
#include "service/MembershipContentRecord.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Zorva::Service {

class SeedData;

// The service's SQLite database. Safe to use from several request threads at once.
class ServiceStore {
public:
    // The schema version this build writes (SQLite's user_version).
    static constexpr int SchemaVersion = 6;

    ~ServiceStore();
    ServiceStore(const ServiceStore&) = delete;
    ServiceStore& operator=(const ServiceStore&) = delete;

    // Opens (creating if needed) and brings the schema up to date. Null on failure, with `error` set.
    static std::unique_ptr<ServiceStore> Open(const std::filesystem::path& file, std::string& error);

    // Adds the institutions and settings of the seed that are not stored yet; stored rows are left as
    // they are, so applying the same seed again changes nothing.
    bool ApplySeed(const SeedData& seed, std::string& error);

    std::optional<Institution> FindInstitution(int id) const;
    std::vector<Institution> Institutions() const;
    // True when `code` is the initial access code of some institution (constant time per institution).
    bool IsAnyInitialAccessCode(const std::string& code) const;
    // The institution whose service key is `key`.
    std::optional<Institution> FindByServiceKey(const std::string& key) const;
    // Stored settings of an institution, in their stored order.
    std::vector<std::pair<std::string, std::string>> Settings(int institutionId) const;

    // What an institution tells about one membership level (by its type id), or about every level.
    std::vector<MembershipContentRecord> MembershipContent(int institutionId,
                                                           std::optional<int> typeId) const;

    int UserVersion() const;

private:
    struct Impl;
    explicit ServiceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva::Service
