/*
 * Runs coroutines as tasks, each a stack of frames with the innermost routine last. Start runs a
 * new task up to its first wait; Step then checks each unfinished task once per frame and resumes
 * those whose wait is over. A frame says what it waits for through the Wait in its promise, which
 * Run reads after every resume. Stopping is a request followed by destruction: a coroutine that is
 * executing cannot be destroyed, so its task is only marked and Run cleans up once it suspends.
 */
#include "platform/engine/RoutineScheduler.h"

#include "platform/base/SafeCall.h"

#include <algorithm>
#include <limits>

namespace Zorva {

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : _tasks) {
        t->State->Stopped = true;
        DestroyStack(*t);
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, LifeTokenPtr owner, std::string ownerName,
                                      uint64_t frame, double now) {
    auto state = std::make_shared<RoutineState>();
    // An empty routine yields a handle that is already done, so awaiting it does not suspend.
    if (!routine.IsValid()) {
        state->Done = true;
        return RoutineHandle(state);
    }
    auto task = std::make_unique<Task>();
    task->Stack.push_back(routine.Release());
    // Remembered separately so that Step can tell a task that had an owner from one started
    // without.
    task->HasOwner = owner != nullptr;
    task->Owner = std::move(owner);
    task->OwnerName = std::move(ownerName);
    task->State = state;
    // The reference survives growth of _tasks, since the vector holds pointers; the routine may
    // itself start others while it runs.
    Task& ref = *task;
    _tasks.push_back(std::move(task));
    Run(ref, frame, now);
    return RoutineHandle(state);
}

void RoutineScheduler::Run(Task& task, uint64_t frame, double now) {
    task.Running = true;
    while (!task.Stack.empty() && !task.State->Stopped) {
        auto h = task.Stack.back();
        // Cleared first, so a wait left from the previous suspension is not read again.
        h.promise().Wait = {};
        h.resume();
        // An exception ends the whole task: the frames awaiting this one are destroyed without
        // being resumed.
        if (auto error = h.promise().Error) {
            ReportEscapedException("Routine of " + task.OwnerName, error);
            task.State->Stopped = true;
            break;
        }
        if (h.done()) {
            h.destroy();
            task.Stack.pop_back();
            continue; // the parent resumes at once
        }
        auto& wait = h.promise().Wait;
        if (wait.Type == RoutineWait::Kind::Child) {
            task.Stack.push_back(Routine::Handle::from_address(wait.ChildHandle.address()));
            continue; // the child starts at once
        }
        task.WaitFrame = frame;
        // The due time counts from the frame time at which the wait began: 0.5 s begun at 10.0 is
        // due at 10.5, so with frames at 10.48 and 10.51 it resumes in the latter.
        if (wait.Type == RoutineWait::Kind::Seconds)
            task.DueTime = now + wait.Value;
        break;
    }
    task.Running = false;
    if (task.Stack.empty())
        task.State->Done = true;
    if (task.State->Stopped) {
        DestroyStack(task);
        task.State->Done = true;
    }
}

// The frame check makes NextFrame, Seconds and Until waits last at least until the next frame,
// even WaitSeconds(0) or a condition that already holds.
bool RoutineScheduler::IsWaitOver(Task& task, uint64_t frame, double now) {
    auto& wait = task.Stack.back().promise().Wait;
    switch (wait.Type) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
        return frame > task.WaitFrame;
    case RoutineWait::Kind::Seconds:
        return frame > task.WaitFrame && now >= task.DueTime;
    case RoutineWait::Kind::Until: {
        if (frame <= task.WaitFrame)
            return false;
        bool over = false;
        if (!SafeCall([&] { return "Wait condition of " + task.OwnerName; },
                      [&] { over = wait.Predicate(); }))
            task.State->Stopped = true;
        return over;
    }
    case RoutineWait::Kind::Other:
        return !wait.OtherState || wait.OtherState->Done;
    case RoutineWait::Kind::Child:
        // Run pushes the child at once, so a parent's Child wait is never on top of the stack
        // between frames.
        return false;
    }
    return false;
}

void RoutineScheduler::Step(uint64_t frame, double now) {
    // While this is above zero Compact does nothing, which keeps the indices below valid when a
    // routine stops others.
    ++_stepping;
    const size_t count = _tasks.size(); // routines started during this step wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Task& task = *_tasks[i];
        if (task.State->Done)
            continue;
        // Catches owners that died without their routines being stopped; the routine is not
        // resumed again.
        if (task.HasOwner && (!task.Owner || !task.Owner->Alive))
            task.State->Stopped = true;
        if (!task.State->Stopped && IsWaitOver(task, frame, now))
            Run(task, frame, now);
        if (task.State->Stopped) {
            DestroyStack(task);
            task.State->Done = true;
        }
    }
    --_stepping;
    Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto& state = handle.State();
    if (!state || state->Done)
        return;
    state->Stopped = true;
    for (auto& t : _tasks) {
        if (t->State == state && !t->Running) {
            DestroyStack(*t);
            t->State->Done = true;
        }
    }
    Compact();
}

void RoutineScheduler::StopAllOwnedBy(const LifeToken* owner) {
    for (auto& t : _tasks) {
        if (t->Owner.get() == owner && !t->State->Done) {
            t->State->Stopped = true;
            if (!t->Running) {
                DestroyStack(*t);
                t->State->Done = true;
            }
        }
    }
    Compact();
}

double RoutineScheduler::NextDueTime(double now, std::string* what) const {
    double due = std::numeric_limits<double>::infinity();
    const Task* first = nullptr;
    for (const auto& t : _tasks) {
        if (t->State->Done || t->State->Stopped || t->Stack.empty())
            continue;
        // Only the innermost frame counts, because the ones below it wait for it.
        const RoutineWait& wait = t->Stack.back().promise().Wait;
        double at = now;
        if (wait.Type == RoutineWait::Kind::Seconds)
            at = t->DueTime;
        else if (wait.Type == RoutineWait::Kind::Other && wait.OtherState && !wait.OtherState->Done)
            continue; // resumes when the other routine ends
        if (at < due) {
            due = at;
            first = t.get();
        }
        // Nothing can be due sooner than the current frame time, so the search ends here.
        if (due <= now)
            break;
    }
    if (what && first)
        *what = "routine of " + first->OwnerName;
    return due;
}

size_t RoutineScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& t : _tasks)
        n += t->State->Done ? 0 : 1;
    return n;
}

void RoutineScheduler::DestroyStack(Task& task) {
    if (task.Running)
        return;
    // Innermost first: a child frame never outlives its parent.
    while (!task.Stack.empty()) {
        task.Stack.back().destroy();
        task.Stack.pop_back();
    }
}

void RoutineScheduler::Compact() {
    if (_stepping > 0)
        return;
    // Running tasks are kept even when done, because Run still holds a reference to them.
    std::erase_if(_tasks, [](const std::unique_ptr<Task>& t) { return t->State->Done && !t->Running; });
}

} // namespace Zorva
