/*
 * Checks that secrets are sealed to text which opens only with the same key, and that the key
 * lives in one private file of the data folder. The fixture supplies a temporary folder and a
 * warning log, and tests build several stores over that folder in turn to stand for later runs of
 * the program. Altered texts, racing first starts and unacceptable key files are covered too. One
 * test joins the key store with the SQLite store and scans the database files for the secret, and
 * the last one does without files.
 */
#include "StoreTestSupport.h"
#include "platform/desktop/store/SodiumKeyStore.h"
#include "platform/desktop/store/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace Zorva::StoreTests {
namespace {

namespace fs = std::filesystem;

class SodiumKeyStoreTest : public ::testing::Test {
protected:
    // The fixture does not create this subfolder, so the store has to, which lets the first test
    // check the folder's mode as well as the file's.
    fs::path DataDirectory() const { return Temp.Path() / "data"; }
    fs::path KeyPath() const { return DataDirectory() / SodiumKeyStore::KeyFileName; }

    TempDirectory Temp;
    WarningLog Warnings;
};

TEST_F(SodiumKeyStoreTest, SealsToPrintableTextThatOpensWithTheSameKeyFile) {
    const std::string token = "AppToken-7f3c9a1e5b2d4068";
    std::string sealed;
    {
        SodiumKeyStore keys(DataDirectory(), Warnings.Sink());
        sealed = keys.Seal(token);
        EXPECT_TRUE(keys.HasPersistentKey());
        EXPECT_TRUE(sealed.starts_with("sb1:"));
        EXPECT_EQ(sealed.find(token), std::string::npos);
        // The allowed set is the prefix's characters plus the Base64 alphabet with padding, so a
        // line break, a space or a raw byte in the sealed text fails here.
        EXPECT_EQ(
            sealed.find_first_not_of("sb1:ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
        EXPECT_NE(keys.Seal(token), sealed) << "each seal takes a fresh nonce";
        EXPECT_EQ(keys.Open(sealed), token);
        // An empty secret must come back as an empty string, which differs from the nullopt of a
        // refused text.
        EXPECT_EQ(keys.Open(keys.Seal("")), "");
        const std::string large(1 << 20, '\x01');
        EXPECT_EQ(keys.Open(keys.Seal(large)), large);
    }
    EXPECT_EQ(ModeOf(DataDirectory()), 0700u);
    EXPECT_EQ(ModeOf(KeyPath()), 0600u);
    EXPECT_EQ(fs::file_size(KeyPath()), 32u);
    // The distance between the iterators is the number of entries in the folder; the key file must
    // be the only one.
    EXPECT_EQ(std::distance(fs::directory_iterator(DataDirectory()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // The store that sealed the text is gone, so this one can open it only with the key read back
    // from the file.
    SodiumKeyStore reopened(DataDirectory(), Warnings.Sink());
    EXPECT_EQ(reopened.Open(sealed), token);
    EXPECT_EQ(SodiumKeyStore(Temp.Path() / "other").Open(sealed), std::nullopt) << "another key";
    EXPECT_TRUE(Warnings.Lines().empty());
}

// Every altered, shortened or lengthened text is refused, never opened to something else.
TEST_F(SodiumKeyStoreTest, TamperedTextsDoNotOpen) {
    SodiumKeyStore keys(DataDirectory(), Warnings.Sink());
    const std::string sealed = keys.Seal("AzureServiceKey value");
    ASSERT_EQ(keys.Open(sealed), "AzureServiceKey value");

    // Flips each bit in turn, in the prefix as well as in the encoded part. Bit 0 of the third
    // character, for instance, turns '1' (0x31) into '0' (0x30) and the prefix into "sb0:".
    for (size_t position = 0; position < sealed.size(); ++position) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = sealed;
            flipped[position] = static_cast<char>(flipped[position] ^ (1 << bit));
            EXPECT_EQ(keys.Open(flipped), std::nullopt) << "bit " << bit << " of character " << position;
        }
    }
    // Starts with the empty text and stops one character short of the full one, which would
    // rightly open.
    for (size_t length = 0; length < sealed.size(); ++length)
        EXPECT_EQ(keys.Open(sealed.substr(0, length)), std::nullopt) << "cut to " << length;
    // The substr(4) drops "sb1:" to put another prefix before an intact body. The last text has no
    // prefix at all: it must be refused, not handed back as if it were already open.
    for (const std::string& longer :
         {sealed + "A", sealed + "=", sealed + "\n", sealed + std::string(1, '\0'), " " + sealed,
          "sb2:" + sealed.substr(4), std::string("AzureServiceKey value")})
        EXPECT_EQ(keys.Open(longer), std::nullopt) << longer;
}

// Stores racing to make the first key all end up with the one key file.
TEST_F(SodiumKeyStoreTest, StoresRacingToMakeTheKeyAgreeOnOne) {
    constexpr int StoreCount = 8;
    std::vector<std::string> sealed(StoreCount);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop goes on changing it. Each thread writes only
    // its own element of the presized vector, so no lock is needed.
    for (int i = 0; i < StoreCount; ++i)
        threads.emplace_back(
            [&, i] { sealed[i] = SodiumKeyStore(DataDirectory()).Seal("secret " + std::to_string(i)); });
    for (auto& thread : threads)
        thread.join();

    // Reads the key file that survived the race. Had one thread sealed with a key that was then
    // replaced or dropped, its text would not open here.
    SodiumKeyStore keys(DataDirectory(), Warnings.Sink());
    for (int i = 0; i < StoreCount; ++i)
        EXPECT_EQ(keys.Open(sealed[i]), "secret " + std::to_string(i));
    EXPECT_TRUE(keys.HasPersistentKey());
    EXPECT_TRUE(Warnings.Lines().empty());
}

struct RefusedKeyFileCase {
    const char* Name;
    // Looked for as a part of the warning, so a fragment such as "symbolic link" is enough.
    const char* Reason;
    // Turns the good key file (and its folder) into one the store must refuse.
    void (*Spoil)(const fs::path& keyFile);
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const RefusedKeyFileCase& refused, std::ostream* out) {
    *out << refused.Name;
}

class SodiumKeyStoreKeyFileTest : public SodiumKeyStoreTest,
                                  public ::testing::WithParamInterface<RefusedKeyFileCase> {};

// A doubtful key file is neither used nor replaced: earlier secrets read as absent, new ones work for
// the run, and the file is as it was.
TEST_P(SodiumKeyStoreKeyFileTest, IsLeftAloneAndSecretsLastOnlyForTheRun) {
    // The temporary store makes a good key file and seals with it, then is gone before the file is
    // spoiled. That leaves a text which would open if the spoiled file were used after all.
    const std::string earlier = SodiumKeyStore(DataDirectory()).Seal("earlier secret");
    GetParam().Spoil(KeyPath());
    // Taken after the spoiling, since it is the spoiled state that the store must leave unchanged.
    const std::string keyBytes = ReadBytes(KeyPath());
    const unsigned keyMode = ModeOf(KeyPath());

    SodiumKeyStore keys(DataDirectory(), Warnings.Sink());
    EXPECT_EQ(keys.Open(earlier), std::nullopt);
    const std::string now = keys.Seal("secret of this run");
    EXPECT_EQ(keys.Open(now), "secret of this run");
    EXPECT_FALSE(keys.HasPersistentKey());

    auto lines = Warnings.Lines();
    // Has to be an ASSERT because lines[0] is read next. One warning is expected for the whole
    // run, not one for each Open or Seal.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not using " + KeyPath().string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().Reason), std::string::npos) << lines[0];
    EXPECT_EQ(ReadBytes(KeyPath()), keyBytes);
    EXPECT_EQ(ModeOf(KeyPath()), keyMode);
    // A fresh store refuses the same file again and has no access to the earlier run's key, so the
    // text sealed a moment ago is lost to it.
    EXPECT_EQ(SodiumKeyStore(DataDirectory()).Open(now), std::nullopt) << "the run's key was not kept";
}

// The mode cases each open the owner-only file to someone else: 0640 and 0644 to readers, 0620 to
// a writer. The two size cases lie on either side of the 32 bytes, with 0 and 33.
INSTANTIATE_TEST_SUITE_P(
    KeyFiles, SodiumKeyStoreKeyFileTest,
    ::testing::Values(RefusedKeyFileCase{"GroupReadable", "group or others may access it (mode 0640)",
                                         [](const fs::path& key) { fs::permissions(key, fs::perms(0640)); }},
                      RefusedKeyFileCase{"WorldReadable", "group or others may access it (mode 0644)",
                                         [](const fs::path& key) { fs::permissions(key, fs::perms(0644)); }},
                      RefusedKeyFileCase{"GroupWritable", "group or others may access it (mode 0620)",
                                         [](const fs::path& key) { fs::permissions(key, fs::perms(0620)); }},
                      RefusedKeyFileCase{"Empty", "does not hold a key of 32 bytes",
                                         [](const fs::path& key) { WriteBytes(key, ""); }},
                      RefusedKeyFileCase{"TooLong", "does not hold a key of 32 bytes",
                                         [](const fs::path& key) { WriteBytes(key, ReadBytes(key) + "x"); }},
                      RefusedKeyFileCase{
                          "OtherOwner", "belongs to another user",
                          [](const fs::path& key) { (void)!::chown(key.c_str(), 12345, 12345); }},
                      RefusedKeyFileCase{"SymbolicLink", "symbolic link",
                                         [](const fs::path& key) {
                                             // The good key moves aside and a link takes its name,
                                             // so the bytes reached through the link are still a
                                             // valid key. The link itself is then the only ground
                                             // for refusal.
                                             fs::rename(key, fs::path(key) += ".real");
                                             fs::create_symlink(fs::path(key) += ".real", key);
                                         }},
                      RefusedKeyFileCase{"Folder", "not a regular file",
                                         [](const fs::path& key) {
                                             // The file has to go first, as a folder cannot be
                                             // made under a name that is taken.
                                             fs::remove(key);
                                             fs::create_directory(key);
                                         }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A token written sealed never reaches the database or its WAL in the clear; the same scan finds a
// value written plainly, so it would see a leak.
TEST_F(SodiumKeyStoreTest, SealedEntriesLeaveNoPlaintextInTheDatabaseFiles) {
    const std::string token = "zorva-token-c4a1f09e77b34d2a";
    const std::string plain = "plain-marker-5e0b93d1";
    // Reads both files anew at each call. A committed write may still sit in the WAL alone, so
    // scanning only the database could miss it.
    auto fileBytes = [&] {
        return ReadBytes(DataDirectory() / "preferences.db") +
               ReadBytes(DataDirectory() / "preferences.db-wal");
    };
    {
        SqliteKeyValueStore store(DataDirectory(), Warnings.Sink());
        SodiumKeyStore keys(DataDirectory(), Warnings.Sink());
        // The key-value store is handed text that is already sealed; in this test the sealing is
        // the caller's job.
        store.Set("AccessToken", keys.Seal(token));
        store.Set("Email", plain);

        auto stored = store.Get("AccessToken");
        ASSERT_TRUE(stored);
        EXPECT_EQ(keys.Open(*stored), token);
        std::string bytes = fileBytes();
        EXPECT_NE(bytes.find(plain), std::string::npos);
        EXPECT_EQ(bytes.find(token), std::string::npos);
    }
    std::string bytes = fileBytes(); // after the closing checkpoint
    EXPECT_NE(bytes.find(plain), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos);
    EXPECT_TRUE(Warnings.Lines().empty());
}

TEST(SodiumKeyStoreInMemoryTest, SealsWithoutFilesAndOnlyForItself) {
    auto keys = SodiumKeyStore::WithKeyInMemory();
    const std::string sealed = keys->Seal("TempAccountCode value");
    EXPECT_EQ(keys->Open(sealed), "TempAccountCode value");
    EXPECT_FALSE(keys->HasPersistentKey());
    // Each call draws a key of its own, so a second in-memory store cannot open what the first one
    // sealed.
    EXPECT_EQ(SodiumKeyStore::WithKeyInMemory()->Open(sealed), std::nullopt);
}

} // namespace
} // namespace Zorva::StoreTests
