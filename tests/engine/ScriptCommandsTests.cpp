/*
 * Checks a table that maps command names to a usage text and a handler. Handlers here return a
 * known error text, which tells the tests whose registration answered. A name can be taken by one
 * owner at a time and becomes free when it is unregistered or when its owner's life token goes
 * dead.
 */
#include "platform/engine/ScriptCommands.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace Zorva;

namespace {

// The text is captured by copy, because the handler is called after this function has returned.
ScriptHandler Answer(std::string error) {
    return [error](const ScriptLine&) { return ScriptResult::Fail(error); };
}

TEST(ScriptCommands, FindsWhatWasRegisteredByName) {
    ScriptCommands commands;
    commands.Register("beacon", "beacon UUID DISTANCE", Answer("ranged"));
    const ScriptCommands::Command* beacon = commands.Find("beacon");
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(beacon->Usage, "beacon UUID DISTANCE");
    EXPECT_EQ(beacon->Run(ScriptLine{1, "beacon", {"beacon"}}).Error, "ranged");
    // Lookup is case sensitive, so a different capital is a different name.
    EXPECT_EQ(commands.Find("Beacon"), nullptr);
    EXPECT_EQ(commands.Find("qr"), nullptr);
    commands.Unregister("beacon");
    EXPECT_EQ(commands.Find("beacon"), nullptr);
}

TEST(ScriptCommands, ANameHasOneOwnerAtATime) {
    ScriptCommands commands;
    auto owner = std::make_shared<LifeToken>();
    commands.Register("qr", "qr TEXT", Answer("first"), owner);
    try {
        // Caught by hand instead of with EXPECT_THROW so that the message, which names the
        // command, can be compared too.
        commands.Register("qr", "qr TEXT", Answer("second"));
        FAIL() << "a second registration was taken";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the automation command 'qr' is registered twice");
    }
    EXPECT_EQ(commands.Find("qr")->Run({}).Error, "first");

    // Once its owner is gone the command is too, and the name is free again.
    owner->Alive = false;
    EXPECT_EQ(commands.Find("qr"), nullptr);
    commands.Register("qr", "qr TEXT", Answer("second"));
    EXPECT_EQ(commands.Find("qr")->Run({}).Error, "second");
}

} // namespace
