#pragma once

#include "platform/engine/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zorva {

// Delayed and repeating calls against frame time.
class Timers {
public:
    // owner may be null: the call then lives until it fires or is cancelled.
    uint64_t Add(std::function<void()> fn, double dueTime, double repeatSeconds, LifeTokenPtr owner,
                 std::string ownerName);
    void Cancel(uint64_t id);
    void CancelAllOwnedBy(const LifeToken* owner);
    // Fires, in due-time order, every call due at or before now. A call added while firing waits
    // for the next frame even when already due.
    void Step(double now);
    size_t PendingCount() const;
    // The due time of the earliest pending call; infinity when none is pending.
    // With what, names the owner of the call that is due first.
    double NextDueTime(std::string* what = nullptr) const;

private:
    struct Entry {
        uint64_t Id = 0;
        std::function<void()> Fn;
        double Due = 0;
        double Repeat = 0;
        LifeTokenPtr Owner;
        bool HasOwner = false;
        std::string OwnerName;
        bool Cancelled = false;
        bool Fired = false;
    };
    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    bool _stepping = false;
};

} // namespace Zorva
