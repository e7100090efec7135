// House checks on the shipped term tables: every language says everything English says.
#include "platform/json/Json.h"
#include "platform/json/OrderedMap.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

using namespace Zorva;
namespace fs = std::filesystem;

namespace {

using Table = OrderedMap<std::string, std::string>;

const fs::path Folder = fs::path(ZORVA_SOURCE_DIR) / "assets" / "localisation";

// A non-void function cannot use ASSERT, so a failed read is reported and the table is returned
// anyway, possibly empty. Callers that depend on its content must check. A file that cannot be
// opened fails on the stream state before FromJson is tried.
Table ReadTable(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    Table table;
    EXPECT_TRUE(in && FromJson(text.str(), table)) << path << " is not a JSON object of texts";
    return table;
}

// The placeholders of a text ("{Destination}", "{0}"), which a translation must keep as they are.
std::multiset<std::string> Placeholders(const std::string& text) {
    // Static, so the expression is compiled once and not for every text.
    static const std::regex placeholder(R"(\{[A-Za-z0-9_]+\})");
    // A multiset ignores order but counts repeats: a translation may move "{0}" to another place,
    // yet using it once where English has it twice is a difference.
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

// Directory order is unspecified, so callers must not rely on which language comes first.
std::vector<fs::path> OtherLanguages() {
    std::vector<fs::path> tables;
    for (const auto& entry : fs::directory_iterator(Folder)) {
        if (entry.path().extension() == ".json" && entry.path().stem() != "English")
            tables.push_back(entry.path());
    }
    return tables;
}

TEST(LocalisationTables, EveryLanguageHasEveryEnglishTermWithItsPlaceholders) {
    Table english = ReadTable(Folder / "English.json");
    // An empty English table would let the loops below pass without checking a single term.
    ASSERT_FALSE(english.Empty());
    std::vector<fs::path> others = OtherLanguages();
    ASSERT_FALSE(others.empty()) << "no table but English";
    bool sawSpanish = false;
    for (const fs::path& path : others) {
        sawSpanish |= path.stem() == "Spanish";
        Table table = ReadTable(path);
        for (const auto& [term, text] : english) {
            EXPECT_FALSE(text.empty()) << "English \"" << term << "\" is empty";
            const std::string* translated = table.Find(term);
            if (!translated) {
                ADD_FAILURE() << path.stem() << " lacks \"" << term << "\"";
                // There is no text to compare, but going on lets one run list every missing term.
                continue;
            }
            EXPECT_FALSE(translated->empty()) << path.stem() << " \"" << term << "\" is empty";
            EXPECT_EQ(Placeholders(*translated), Placeholders(text))
                << path.stem() << " \"" << term << "\" changes the placeholders";
        }
        // The reverse direction finds terms left behind in a translation after English dropped or
        // renamed them.
        for (const auto& [term, text] : table)
            EXPECT_TRUE(english.Contains(term)) << path.stem() << " has \"" << term << "\", English has not";
    }
    // Without this, a lost Spanish table would go unnoticed as long as another language remained.
    EXPECT_TRUE(sawSpanish);
}

TEST(LocalisationTables, EverySignInAnswerCodeHasItsText) {
    Table english = ReadTable(Folder / "English.json");
    const char* families[] = {"LoginView SubmitEmailForValidation RC", "LoginView SendValidation Email RC",
                              "LoginView SendValidation Text RC", "LoginView SubmitCode RC"};
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 20};
    for (const char* family : families) {
        // The key is the family with the number appended, so "LoginView SubmitCode RC" and 20 give
        // "LoginView SubmitCode RC20".
        for (int code : codes)
            EXPECT_TRUE(english.Contains(family + std::to_string(code))) << family << code;
    }
}

} // namespace
