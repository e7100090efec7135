/*
 * Stores and looks up services as untyped pointers behind the header's templates. The key must be
 * the type the pointer was converted to, since Get casts straight back to it; Register ensures
 * this by using Interface for both. An entry whose owner has died counts as missing, though it
 * stays in the map until it is replaced or unregistered.
 */
#include "platform/engine/ServiceRegistry.h"

#include "platform/engine/Runtime.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Zorva {

namespace {

// "Zorva::IHttpService" rather than the mangled name.
std::string ReadableName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // The demangled name is malloc'ed, so it is copied before being freed; if demangling fails,
    // the raw name serves.
    std::string readable = status == 0 && name ? name : type.name();
    std::free(name);
    return readable;
}

} // namespace

void ServiceRegistry::Put(const std::type_info& type, void* service, LifeTokenPtr owner) {
    _entries.insert_or_assign(std::type_index(type), Entry{service, std::move(owner)});
}

void* ServiceRegistry::Find(const std::type_info& type) const {
    auto found = _entries.find(std::type_index(type));
    if (found == _entries.end() || (found->second.Owner && !found->second.Owner->Alive))
        throw MissingServiceError("no platform service " + ReadableName(type) +
                                  " is registered with the runtime");
    return found->second.Service;
}

ServiceRegistry& ServiceRegistry::Current() {
    Runtime* runtime = Runtime::Current();
    if (!runtime)
        throw MissingServiceError("no runtime is running to hand out platform services");
    return runtime->Services();
}

} // namespace Zorva
