/*
 * Keeps delayed calls in one list and fires the due ones from Step. Cancelling only marks an
 * entry, and Step erases marked entries after its firing loop, so a callback can cancel calls, its
 * own included, without shifting the list under the loop. Ids grow with each Add and also tell
 * Step which calls were added while it was firing.
 */
#include "platform/engine/Timers.h"

#include "platform/base/SafeCall.h"

#include <algorithm>
#include <limits>

namespace Zorva {

uint64_t Timers::Add(std::function<void()> fn, double dueTime, double repeatSeconds, LifeTokenPtr owner,
                     std::string ownerName) {
    Entry e;
    e.Id = _nextId++;
    e.Fn = std::move(fn);
    e.Due = dueTime;
    e.Repeat = repeatSeconds;
    // Noted before owner is moved from, and kept apart so that a call that never had an owner is
    // not taken for one whose owner is gone.
    e.HasOwner = owner != nullptr;
    e.Owner = std::move(owner);
    e.OwnerName = std::move(ownerName);
    _entries.push_back(std::move(e));
    return _entries.back().Id;
}

void Timers::Cancel(uint64_t id) {
    for (auto& e : _entries) {
        if (e.Id == id)
            e.Cancelled = true;
    }
}

void Timers::CancelAllOwnedBy(const LifeToken* owner) {
    for (auto& e : _entries) {
        if (e.Owner.get() == owner)
            e.Cancelled = true;
    }
}

void Timers::Step(double now) {
    // A callback that calls Step again returns here; the outer loop goes on firing.
    if (_stepping)
        return;
    _stepping = true;
    const uint64_t lastId = _nextId; // calls added while firing wait for the next frame
    for (auto& e : _entries)
        e.Fired = false;
    for (;;) {
        // The earliest due call, ties in the order they were added.
        Entry* next = nullptr;
        for (auto& e : _entries) {
            if (e.Cancelled || e.Fired || e.Id >= lastId || e.Due > now)
                continue;
            // Only calls that are due get this far, so a later call of a dead owner stays in the
            // list until its time comes.
            if (e.HasOwner && (!e.Owner || !e.Owner->Alive)) {
                e.Cancelled = true;
                continue;
            }
            if (!next || e.Due < next->Due)
                next = &e;
        }
        if (!next)
            break;
        auto fn = next->Fn;
        std::string name = next->OwnerName;
        next->Fired = true; // a repeating call fires at most once a frame
        // The next time counts from the old due time, not from now, so late frames do not shift
        // the rhythm: due at 1.0, repeating every 0.5 and stepped at 1.7, the call is next due at
        // 1.5 and fires again on the next Step.
        if (next->Repeat > 0)
            next->Due += next->Repeat;
        else
            next->Cancelled = true;
        // fn may add entries (invalidating next) or cancel others.
        SafeCall([&] { return name.empty() ? std::string("Delayed call") : "Delayed call of " + name; }, fn);
    }
    std::erase_if(_entries, [](const Entry& e) { return e.Cancelled; });
    _stepping = false;
}

// Passes over calls of dead owners that Step has not marked yet. With nothing pending, what is
// left untouched.
double Timers::NextDueTime(std::string* what) const {
    double due = std::numeric_limits<double>::infinity();
    const Entry* first = nullptr;
    for (const auto& e : _entries) {
        if (!e.Cancelled && (!e.HasOwner || (e.Owner && e.Owner->Alive)) && e.Due < due) {
            due = e.Due;
            first = &e;
        }
    }
    if (what && first)
        *what =
            first->OwnerName.empty() ? std::string("delayed call") : "delayed call of " + first->OwnerName;
    return due;
}

// Unlike NextDueTime, this still counts a dead owner's call until Step marks it.
size_t Timers::PendingCount() const {
    return std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.Cancelled; });
}

} // namespace Zorva
