/*
 * Checks how the two switches are read from and written to the key-value store of the running
 * runtime. Settings is used through static calls without being given a store, so the tests write
 * raw strings on one side and compare them with what Settings reports on the other.
 */
#include "game/view/Settings.h"
#include "platform/engine/Runtime.h"
#include "platform/fakes/FakeServices.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace Kolvar;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Declared before the store, whose initialiser installs the fake services into it.
    Zorva::Runtime runtime;
    Zorva::MemoryKeyValueStore& store = Zorva::FakeServices::Install(runtime).Store;
};

TEST_F(SettingsTest, StoredValuesReadAsOnOnlyWhenOneOrAbsent) {
    struct Case {
        std::optional<std::string> stored;
        bool on;
    };
    for (const Case& c :
         {Case{std::nullopt, true}, Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"-1", false},
          Case{"", false}, Case{"on", false}, Case{"1x", false}, Case{" 1", false}}) {
        const std::string shown = c.stored ? "\"" + *c.stored + "\"" : "absent";
        // Both keys get the same value, so each switch is tried with each case. Deleting for the
        // absent case clears what an earlier case left behind.
        for (std::string_view key : {Settings::MusicEnabledKey, Settings::ScreenButtonsEnabledKey}) {
            if (c.stored)
                store.Set(key, *c.stored);
            else
                store.Delete(key);
        }
        EXPECT_EQ(Settings::MusicEnabled(), c.on) << shown;
        EXPECT_EQ(Settings::ScreenButonsEnabled(), c.on) << shown;
    }
}

TEST_F(SettingsTest, EverySetIsWrittenAtOnceAndAnnounced) {
    int changes = 0;
    // The event belongs to Settings, not to this fixture, and the handler refers to a local
    // counter. It must therefore be unsubscribed before the function ends.
    auto subscription = Settings::ChangedEvent.Subscribe([&changes] { ++changes; });

    Settings::SetMusicEnabled(false);
    EXPECT_EQ(store.Get(Settings::MusicEnabledKey), "0");
    EXPECT_FALSE(store.Has(Settings::ScreenButtonsEnabledKey));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Settings::MusicEnabled());
    EXPECT_TRUE(Settings::ScreenButonsEnabled());

    Settings::SetScreenButonsEnabled(false);
    Settings::SetScreenButonsEnabled(true);
    EXPECT_EQ(store.Get(Settings::ScreenButtonsEnabledKey), "1");
    // One change from before plus two from the sets above; switching off and on again is not
    // merged into one.
    EXPECT_EQ(changes, 3);

    // A set to the value already stored still writes and announces.
    Settings::SetMusicEnabled(false);
    EXPECT_EQ(changes, 4);
    Settings::ChangedEvent.Unsubscribe(subscription);
}

TEST_F(SettingsTest, TheSwitchesAreThoseOfTheRunningRuntimesStore) {
    Settings::SetMusicEnabled(false);
    {
        // A runtime of its own, with a store of its own, sees its own switches.
        Zorva::Runtime other;
        Zorva::MemoryKeyValueStore& otherStore = Zorva::FakeServices::Install(other).Store;
        // Still on, although the outer store says off: the newer runtime is the one consulted.
        EXPECT_TRUE(Settings::MusicEnabled());
        Settings::SetScreenButonsEnabled(false);
        EXPECT_EQ(otherStore.Get(Settings::ScreenButtonsEnabledKey), "0");
        // Without a store the read throws; it does not fall back to the default of on.
        other.Services().Unregister<Zorva::IKeyValueStore>();
        EXPECT_THROW(Settings::MusicEnabled(), Zorva::MissingServiceError);
    }
    // Once the inner runtime is gone the first one counts again, with its own value intact and
    // nothing written by the inner set.
    EXPECT_FALSE(Settings::MusicEnabled());
    EXPECT_FALSE(store.Has(Settings::ScreenButtonsEnabledKey));
}

} // namespace
