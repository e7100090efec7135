/*
 * Runs two text helpers over tables of inputs and expected results: MemberNameLines, which breaks
 * a name with a dash at a blank, and FormatMemberType, which cuts the shown type out of a
 * membership's description.
 */
#include "entities/account/MembershipEntity.h"
#include "mainview/MainViewManagerScript.h"
#include "membership/MemberNameLines.h"

#include <gtest/gtest.h>

using namespace Zorva;

namespace {

TEST(MemberNameLines, OnlyDoubleBarrelledNamesBreak) {
    // The row with "Dr. Mary Ann" is the one that tells the two functions apart. "Dr. Maya Okafor
    // Jr." has blanks but no dash and stays whole.
    const struct {
        const char* Name;
        const char* AtFirst;
        const char* AtLast;
    } cases[] = {
        {"Mary Smith-Jones", "Mary\nSmith-Jones", "Mary\nSmith-Jones"},
        {"Dr. Mary Ann Smith-Jones", "Dr.\nMary Ann Smith-Jones", "Dr. Mary Ann\nSmith-Jones"},
        {"Ines Silva-Reyes", "Ines\nSilva-Reyes", "Ines\nSilva-Reyes"},
        {"Maya Okafor", "Maya Okafor", "Maya Okafor"},
        {"Dr. Maya Okafor Jr.", "Dr. Maya Okafor Jr.", "Dr. Maya Okafor Jr."},
        // A dash but no blank: nowhere to break.
        {"Smith-Jones", "Smith-Jones", "Smith-Jones"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MemberNameLines::BreakAtFirstBlank(c.Name), c.AtFirst) << c.Name;
        EXPECT_EQ(MemberNameLines::BreakAtLastBlank(c.Name), c.AtLast) << c.Name;
    }
}

TEST(FormatMemberType, TheLastPieceAfterADashTrimmed) {
    // Nothing after the last dash gives an empty text, while "None" is kept for a null
    // description, a missing type and a null membership.
    const struct {
        const char* Description; // null: the type has none
        const char* Shown;
    } cases[] = {
        {"Family - Premium", "Premium"},
        {"Dual - Plus ", "Plus"},
        {"Individual", "Individual"},
        {"A-B-C", "C"},
        {"Trailing -", ""},
        {nullptr, "None"},
    };
    for (const auto& c : cases) {
        MembershipEntity membership;
        membership.MembershipType = std::make_shared<MembershipTypeEntity>();
        // A default NullableString is null, which is not the same as empty.
        membership.MembershipType->Description =
            c.Description ? NullableString(c.Description) : NullableString();
        EXPECT_EQ(MainViewManagerScript::FormatMemberType(&membership), c.Shown)
            << (c.Description ? c.Description : "(null)");
    }
    MembershipEntity untyped;
    EXPECT_EQ(MainViewManagerScript::FormatMemberType(&untyped), "None");
    EXPECT_EQ(MainViewManagerScript::FormatMemberType(nullptr), "None");
}

} // namespace
