#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zorva {

// Steps the routines of all components once per frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it at once until its first wait. owner may be null (no owner).
    RoutineHandle Start(Routine routine, LifeTokenPtr owner, std::string ownerName, uint64_t frame,
                        double now);

    // Resumes every routine whose wait is over.
    void Step(uint64_t frame, double now);

    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const LifeToken* owner);

    size_t RunningCount() const;
    // The earliest frame time at which a routine resumes: now for one waiting for the next frame
    // or for a condition (checked every frame), its due time for one waiting seconds; infinity
    // when none waits. A routine waiting for another one follows that one.
    // With what, names the owner of the routine that is due first.
    double NextDueTime(double now, std::string* what = nullptr) const;

private:
    struct Task {
        std::vector<Routine::Handle> Stack; // innermost routine last
        LifeTokenPtr Owner;
        bool HasOwner = false;
        std::string OwnerName;
        std::shared_ptr<RoutineState> State;
        uint64_t WaitFrame = 0; // frame in which the current wait began
        double DueTime = 0;     // for Seconds waits
        bool Running = false;
    };

    // Resumes the task until it waits again or ends.
    void Run(Task& task, uint64_t frame, double now);
    bool IsWaitOver(Task& task, uint64_t frame, double now);
    static void DestroyStack(Task& task);
    void Compact();

    std::vector<std::unique_ptr<Task>> _tasks;
    int _stepping = 0;
};

} // namespace Zorva
