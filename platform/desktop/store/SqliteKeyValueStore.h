#pragma once

#include "platform/services/IKeyValueStore.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Zorva {

// Key-value store in one SQLite file in the data directory, one row per key. The file is in WAL mode with
// synchronous=NORMAL: a change is in the write-ahead log when Set returns, so it survives a crash of the
// app (a power loss may drop the last changes, never corrupt the file). Checkpoints, which carry most of
// the file syncs, run on a background thread so that writes rarely stall a frame.
//
// Failures never reach the caller; each is reported in one line to the warning sink (never with a key
// or a value in it):
// - a file that is not a database, or fails its integrity check when opened, is moved aside with its
//   WAL as "preferences.db.corrupt-<UTC time>" and the store starts empty in a new file;
// - a file that cannot be opened, or only for reading, is left alone and the store keeps its entries in
//   memory for this run, starting empty;
// - a read that fails reads as absent; a write that fails leaves the old value.
//
// Safe to call from several threads; meant for the main thread. The warning sink is called on the
// calling thread, inside the call, and must not call back into the store. Several stores, in this or
// other processes, may have the same file open; none caches, so each sees the others' writes.
class SqliteKeyValueStore final : public IKeyValueStore {
public:
    static constexpr const char* FileName = "preferences.db";

    // Creates the data directory (mode 0700) when missing; the database file is made with mode 0600.
    explicit SqliteKeyValueStore(const std::filesystem::path& dataDirectory,
                                 std::function<void(std::string_view)> onWarning = {});
    ~SqliteKeyValueStore() override;

    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::optional<std::string> Get(std::string_view key) const override;
    bool Has(std::string_view key) const override;
    void Set(std::string_view key, std::string_view value) override;
    void Delete(std::string_view key) override;
    std::vector<std::string> Keys() const override;

    // False when the file could not be used and the store lives in memory for this run.
    bool IsPersistent() const;
    std::filesystem::path FilePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Zorva
