#pragma once

#include "platform/base/LifeToken.h"

#include <memory>

namespace Zorva {

// A non-owning reference to a game object or component that reads as absent once its target is
// destroyed: a destroyed target compares equal to none.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _token(target ? target->LifeTokenOf() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _target(other.Get()), _token(other.Get() ? other.Token() : nullptr) {}

    T* Get() const { return _token && _token->Alive ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        _target = nullptr;
        _token.reset();
    }
    const LifeTokenPtr& Token() const { return _token; }

private:
    T* _target = nullptr;
    LifeTokenPtr _token;
};

} // namespace Zorva
