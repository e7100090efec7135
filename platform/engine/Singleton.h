#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Zorva {

// The class-wide Instance of a long-lived component. The first one that claims it wins; a later
// one destroys its own object. Instance() reads as null once the holder is destroyed.
template <class T>
class Singleton {
public:
    static T* Instance() { return Slot().Get(); }

protected:
    // Call from Awake. Returns false when another instance already holds the slot; this object
    // is then destroyed and the caller should do nothing more.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        T* current = Slot().Get();
        if (current && current != self) {
            self->Owner().Destroy();
            return false;
        }
        Slot() = Ref<T>(self);
        return true;
    }

private:
    static Ref<T>& Slot() {
        static Ref<T> slot;
        return slot;
    }
};

} // namespace Zorva
