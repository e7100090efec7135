#pragma once

#include "platform/base/LifeToken.h"
#include "platform/base/SafeCall.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Zorva {

class Component;

// Identifies one listener of one event, for removing it again.
struct Subscription {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

// A multicast event. Listeners run synchronously in subscription order inside Raise. A listener
// removed during a raise is not called afterwards; one added during a raise first hears the next
// raise. A listener subscribed with an owner ends when the owner is destroyed. An exception from
// a listener is logged and the remaining listeners still run.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }

    // The subscription ends when owner (a component or game object) is destroyed.
    template <class Owner>
    Subscription Subscribe(Owner* owner, Handler handler) {
        return Add(std::move(handler), owner ? owner->LifeTokenOf() : nullptr, owner != nullptr);
    }

    void Unsubscribe(Subscription subscription) {
        for (auto& l : _state->Listeners) {
            if (l.Id == subscription.Id)
                l.Removed = true;
        }
        Compact(*_state);
    }

    void Clear() {
        for (auto& l : _state->Listeners)
            l.Removed = true;
        Compact(*_state);
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& l : _state->Listeners)
            n += l.IsLive() ? 1 : 0;
        return n;
    }

    void Raise(Args... args) const {
        auto state = _state; // keeps the listeners alive even if the event goes away meanwhile
        ++state->Depth;
        const size_t count = state->Listeners.size();
        for (size_t i = 0; i < count; ++i) {
            auto& l = state->Listeners[i];
            if (!l.IsLive())
                continue;
            Handler handler = l.Fn; // the vector may grow while this listener runs
            SafeCall("Event listener", [&] { handler(args...); });
        }
        --state->Depth;
        Compact(*state);
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Listener {
        uint64_t Id = 0;
        Handler Fn;
        LifeTokenPtr Owner;
        bool HasOwner = false;
        bool Removed = false;
        bool IsLive() const { return !Removed && (!HasOwner || (Owner && Owner->Alive)); }
    };
    struct State {
        std::vector<Listener> Listeners;
        int Depth = 0;
        uint64_t NextId = 1;
    };

    Subscription Add(Handler handler, LifeTokenPtr owner, bool hasOwner = false) {
        Listener l;
        l.Id = _state->NextId++;
        l.Fn = std::move(handler);
        l.Owner = std::move(owner);
        l.HasOwner = hasOwner;
        _state->Listeners.push_back(std::move(l));
        return Subscription{_state->Listeners.back().Id};
    }

    static void Compact(State& state) {
        if (state.Depth > 0)
            return;
        std::erase_if(state.Listeners, [](const Listener& l) { return !l.IsLive(); });
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Zorva
