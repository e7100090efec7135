/*
 * Checks a registry that hands out objects by interface type. The tests register small fakes,
 * fetch them back through the interface, and expect an error naming the interface when nothing is
 * registered. Later tests bring in a runtime, which owns a registry of its own, and a component
 * that asks for a service when it wakes and again when it is destroyed. That shows how long
 * services have to stay reachable.
 */
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ServiceRegistry.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Zorva;

namespace {

constexpr double Frame = 1.0 / 60.0;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class IDoorbell {
public:
    virtual ~IDoorbell() = default;
    virtual void Ring() = 0;
};

class Greeter final : public IGreeter {
public:
    explicit Greeter(std::string word) : Word(std::move(word)) {}
    std::string Greet() const override { return Word; }
    std::string Word;
};

// One object behind two interfaces: each is handed out as itself.
class Porch final : public IGreeter, public IDoorbell {
public:
    std::string Greet() const override { return "porch"; }
    void Ring() override { ++Rings; }
    int Rings = 0;
};

TEST(ServiceRegistry, HandsOutWhatWasRegisteredUnderEachInterface) {
    ServiceRegistry services;
    Porch porch;
    services.Register<IGreeter>(porch);
    services.Register<IDoorbell>(porch);
    // The two bases of Porch sit at different addresses within one object, so the expected pointer
    // is cast to the interface. A registry that lost this adjustment would call through the wrong
    // base.
    EXPECT_EQ(&services.Get<IGreeter>(), static_cast<IGreeter*>(&porch));
    services.Get<IDoorbell>().Ring();
    EXPECT_EQ(porch.Rings, 1);

    // A later registration replaces the earlier one; unregistering leaves none.
    Greeter hello("hello");
    services.Register<IGreeter>(hello);
    EXPECT_EQ(services.Get<IGreeter>().Greet(), "hello");
    services.Unregister<IGreeter>();
    EXPECT_THROW(services.Get<IGreeter>(), MissingServiceError);
    // The same object was registered twice, but each interface has its own entry, so removing one
    // leaves the other.
    EXPECT_EQ(&services.Get<IDoorbell>(), static_cast<IDoorbell*>(&porch));
}

// The interface is the key, so it is always written out: Register(greeter) does not compile.
template <class Service>
concept RegistersUnderItsOwnType = requires(ServiceRegistry& registry, Service& service) {
    registry.Register(service);
};
// Fails the build if an overload is added that deduces the interface from the argument. Greeter
// would then be stored under its concrete type, and Get<IGreeter> would not find it.
static_assert(!RegistersUnderItsOwnType<Greeter>);

TEST(ServiceRegistry, AMissingServiceIsOneErrorThatNamesIt) {
    ServiceRegistry services;
    try {
        services.Get<IDoorbell>();
        FAIL() << "no error";
    } catch (const MissingServiceError& e) {
        // The text holds the full type name, so moving IDoorbell out of the anonymous namespace or
        // renaming it changes this string.
        EXPECT_EQ(std::string(e.what()),
                  "no platform service (anonymous namespace)::IDoorbell is registered with the runtime");
    }
}

TEST(ServiceRegistry, ARegistrationWithAnOwnerEndsWithIt) {
    ServiceRegistry services;
    Greeter hello("hello");
    auto owner = std::make_shared<LifeToken>();
    services.Register<IGreeter>(hello, owner);
    EXPECT_EQ(services.Get<IGreeter>().Greet(), "hello");
    // The greeter itself is still alive; the entry goes because the token's flag is cleared.
    owner->Alive = false;
    EXPECT_THROW(services.Get<IGreeter>(), MissingServiceError);
}

TEST(ServiceRegistry, CodeOutsideComponentsReachesTheCurrentRuntimes) {
    // Relies on no runtime being alive at this point; creating one below is what makes a current
    // registry available.
    EXPECT_THROW(ServiceRegistry::Current(), MissingServiceError);
    Runtime runtime;
    EXPECT_EQ(&ServiceRegistry::Current(), &runtime.Services());
}

// Asks for its greeter when created and again when destroyed.
class Visitor : public Component {
public:
    // Must be set before the component wakes, since both callbacks write through it without a null
    // check.
    std::string* Said = nullptr;

protected:
    void Awake() override { *Said = GetRuntime().Services().Get<IGreeter>().Greet(); }
    void OnDestroy() override { *Said += " bye from " + GetRuntime().Services().Get<IGreeter>().Greet(); }
};

TEST(ServiceRegistry, AComponentMissingAServiceFailsItsStartWithTheServicesName) {
    LogCapture log;
    Runtime runtime;
    std::string said = "nothing";
    auto& object = runtime.CreateObject("Visitor");
    // Keeps Awake from running inside AddComponent, which leaves time to set the pointer;
    // reactivating then triggers it.
    object.SetActive(false);
    object.AddComponent<Visitor>().Said = &said;
    object.SetActive(true);
    // The lookup throws before anything is assigned, so the old text remains. The exception ends
    // up in the log and does not reach this test.
    EXPECT_EQ(said, "nothing");
    EXPECT_EQ(log.Count("Awake of Visitor on Visitor failed: no platform service "
                        "(anonymous namespace)::IGreeter is registered with the runtime"),
              1u);
}

TEST(ServiceRegistry, KeptServicesOutliveTheScenesOfTheirRuntime) {
    // Lives outside the block because the visitor writes to it while the runtime is being
    // destroyed.
    std::string said;
    {
        Runtime runtime;
        auto greeter = std::make_shared<Greeter>("kept");
        runtime.Services().Register<IGreeter>(*greeter);
        runtime.Services().Keep(greeter);
        // Drops the test's own share, so the registry is the remaining owner of the greeter.
        greeter.reset();
        runtime.Scenes().Register(
            "S", [&](Scene& s) { s.CreateRoot("Visitor").AddComponent<Visitor>().Said = &said; });
        runtime.Scenes().LoadScene("S");
        for (int i = 0; i < 5 && !runtime.Scenes().IsLoaded("S"); ++i)
            runtime.Step(Frame);
        ASSERT_TRUE(runtime.Scenes().IsLoaded("S"));
        EXPECT_EQ(said, "kept");
    }
    // The second half is written by OnDestroy as the runtime goes away. Had the kept greeter been
    // released before the scenes, that lookup would have failed and the text would still be
    // "kept".
    EXPECT_EQ(said, "kept bye from kept");
}

} // namespace
