#pragma once

#include "platform/engine/Ref.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Zorva {

// Asking for a platform service that nobody registered: a fault in the wiring of the app or a test,
// never a state a feature handles. The message names the service.
class MissingServiceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The platform services of one runtime, one per interface. The app (or a test) registers each
// before the first scene loads; features ask for them by interface and get a reference:
//   runtime.Services().Register<IHttpService>(curl);
//   IHttpService& http = GetRuntime().Services().Get<IHttpService>();
// A new kind of service needs nothing here: its interface is the key.
class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    // Hands out service under Interface from now on, replacing an earlier one. The service must
    // outlive its registration: with an owner the registration ends when the owner's token dies,
    // else it lasts as long as the registry. Interface is always written out: it is the key, and
    // is never taken from the implementation's type.
    template <class Interface>
    void Register(std::type_identity_t<Interface>& service, LifeTokenPtr owner = nullptr) {
        Put(typeid(Interface), &service, std::move(owner));
    }
    template <class Interface>
    void Unregister() {
        _entries.erase(std::type_index(typeid(Interface)));
    }

    // The service registered under Interface; throws MissingServiceError naming it when there is none.
    template <class Interface>
    Interface& Get() const {
        return *static_cast<Interface*>(Find(typeid(Interface)));
    }

    // Keeps an object alive as long as the registry, such as the services it was given.
    void Keep(std::shared_ptr<void> owned) { _kept.push_back(std::move(owned)); }

    // The registry of the current runtime (Runtime::Current()), for code that runs outside any
    // component; throws MissingServiceError when no runtime is running.
    static ServiceRegistry& Current();

private:
    struct Entry {
        void* Service;
        LifeTokenPtr Owner;
    };

    void Put(const std::type_info& type, void* service, LifeTokenPtr owner);
    void* Find(const std::type_info& type) const;

    std::unordered_map<std::type_index, Entry> _entries;
    std::vector<std::shared_ptr<void>> _kept;
};

} // namespace Zorva
