// Behaviour every key-value store shares, checked on the in-memory store and on SQLite.
#include "StoreTestSupport.h"
#include "platform/desktop/store/SqliteKeyValueStore.h"
#include "platform/fakes/MemoryKeyValueStore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <type_traits>

namespace Zorva::StoreTests {
namespace {

// Takes the log only so that both makers share one Make signature for the typed tests. The
// in-memory store gets no sink, so this log stays empty.
struct MemoryStoreMaker {
    std::unique_ptr<IKeyValueStore> Make(WarningLog&) { return std::make_unique<MemoryKeyValueStore>(); }
};

struct SqliteStoreMaker {
    // A member rather than a local of Make, so the folder object outlives the store: the store is
    // a local of the test body and is gone before the fixture is destroyed.
    TempDirectory Directory;
    std::unique_ptr<IKeyValueStore> Make(WarningLog& warnings) {
        return std::make_unique<SqliteKeyValueStore>(Directory.Path(), warnings.Sink());
    }
};

template <typename Maker>
class KeyValueStoreContract : public ::testing::Test {
protected:
    // Runs after the test body, when its local store has already been destroyed, so a warning
    // raised on closing counts too. The message calls front() only on failure, when the list
    // cannot be empty.
    void TearDown() override { EXPECT_TRUE(Warnings.Lines().empty()) << Warnings.Lines().front(); }

    Maker StoreMaker;
    WarningLog Warnings;
};

struct StoreMakerNames {
    template <typename Maker>
    static std::string GetName(int) {
        // Whatever is not the memory maker is named "Sqlite", so a third maker needs a branch of
        // its own here.
        return std::is_same_v<Maker, MemoryStoreMaker> ? "Memory" : "Sqlite";
    }
};

using StoreMakers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(KeyValueStoreContract, StoreMakers, StoreMakerNames);

TYPED_TEST(KeyValueStoreContract, ReadsReflectTheLastWriteAtOnce) {
    auto store = this->StoreMaker.Make(this->Warnings);
    EXPECT_EQ(store->Get("MasterAudio"), std::nullopt);
    EXPECT_FALSE(store->Has("MasterAudio"));
    store->Delete("MasterAudio"); // nothing to delete

    store->Set("MasterAudio", "0");
    EXPECT_EQ(store->Get("MasterAudio"), "0");
    EXPECT_TRUE(store->Has("MasterAudio"));
    store->Set("MasterAudio", "1");
    EXPECT_EQ(store->Get("MasterAudio"), "1");

    store->Set("Version", "");
    EXPECT_EQ(store->Get("Version"), ""); // empty, not absent
    EXPECT_TRUE(store->Has("Version"));

    store->Delete("MasterAudio");
    EXPECT_EQ(store->Get("MasterAudio"), std::nullopt);
    EXPECT_FALSE(store->Has("MasterAudio"));
    // Compares the whole list: the deleted key must be gone, while the key with the empty value
    // must still be listed.
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"Version"});
}

// Keys and values are bytes: nothing is interpreted, cut at a zero byte or confused with a neighbour.
TYPED_TEST(KeyValueStoreContract, OddKeysAndValuesRoundTripExactly) {
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes.push_back(static_cast<char>(byte));
    std::string megabyte(1 << 20, '\0');
    for (size_t i = 0; i < megabyte.size(); ++i)
        megabyte[i] = static_cast<char>('a' + i % 26);

    // The two texts with a zero byte need their explicit lengths, 10 and 3. Built from the bare
    // literal, the key would stop at the zero and become "nul", the very neighbour it has to be
    // told apart from.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"", "value of the empty key"},
        {"plain", ""},
        {"it's \"quoted\"", "'; DROP TABLE kv; --"},
        {"'; DROP TABLE kv; --", "it's \"quoted\""},
        {"Zürich 東京 🎟", "Zürich 東京 🎟"},
        {"%_*?[", "wildcards"},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"nul", "shorter neighbour"},
        {"\xff\xfe not utf-8", allBytes},
        {"  spaced  ", "{\"Token\":null}"},
        {"large", megabyte},
    };
    // All entries are written before the first read, so a key that overwrote another one shows up
    // as a wrong value.
    auto store = this->StoreMaker.Make(this->Warnings);
    for (const auto& [key, value] : entries)
        store->Set(key, value);

    std::vector<std::string> expectedKeys;
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(store->Get(key), value) << "key of " << key.size() << " bytes";
        expectedKeys.push_back(key);
    }
    // std::string orders by unsigned byte, so the empty key comes first and the one starting with
    // 0xff last. Keys() has to return exactly this order.
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(store->Keys(), expectedKeys);
}

} // namespace
} // namespace Zorva::StoreTests
