/*
 * Runs timed value changes for a runtime. Value, Rotate and Move build a TweenState and pass it to
 * Add, which stamps the creation time and hands out a weak handle; the runtime's late hook then
 * calls Step to compute and apply the values. Cancelling, from a handle or by owner, only sets
 * IsFinished, and Step alone removes entries from the list. Callbacks may therefore add or cancel
 * tweens while Step is running.
 */
#include "platform/tween/Tweens.h"

#include "platform/base/SafeCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/TweenState.h"

#include <algorithm>

namespace Zorva {

namespace {

// Frame times are sums of many small steps; a tween whose end is this close counts as ended, so it
// does not take one frame more than its duration.
constexpr double EndTolerance = 1e-6;

// The scheduler of each runtime. The runtime's frame hook holds the scheduler, so it goes when the
// runtime goes and a new runtime at the same address finds the entry expired.
struct RegistryEntry {
    const Runtime* Owner;
    std::weak_ptr<Tweens> Scheduler;
};

std::vector<RegistryEntry>& Registry() {
    static std::vector<RegistryEntry> registry;
    return registry;
}

// HasOwner is checked first because Owner is null for a tween without one.
bool IsLive(const TweenState& state) {
    return !state.IsFinished && (!state.HasOwner || state.Owner->Alive);
}

} // namespace

Tweens& Tweens::Of(Runtime& runtime) {
    auto& registry = Registry();
    std::erase_if(registry, [](const RegistryEntry& e) { return e.Scheduler.expired(); });
    for (const auto& entry : registry) {
        if (entry.Owner != &runtime)
            continue;
        if (auto scheduler = entry.Scheduler.lock())
            return *scheduler;
    }
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<Tweens> scheduler(new Tweens(runtime));
    // The hook's shared_ptr owns the scheduler; the registry has only a weak one, since a strong
    // one would keep the scheduler, with a dangling _runtime, after the runtime is gone.
    runtime.AddFrameHook(FramePhase::LateUpdate, [scheduler] { scheduler->Step(); });
    // A running tween moves something in every frame.
    runtime.AddDueTimeSource("tweens",
                             [scheduler] { return scheduler->ActiveCount() > 0 ? 0.0 : Runtime::Never; });
    registry.push_back({&runtime, scheduler});
    return *scheduler;
}

Tweens::Tweens(Runtime& runtime) : _runtime(runtime) {}

Tweens::~Tweens() = default;

TweenHandle Tweens::Value(float from, float to, float seconds, std::function<void(float)> onStep) {
    auto state = std::make_shared<TweenState>();
    state->From = {from, 0};
    state->To = {to, 0};
    if (onStep)
        state->Step = [onStep = std::move(onStep)](Vector2 v) { onStep(v.x); };
    return Add(std::move(state), seconds);
}

TweenHandle Tweens::Value(Vector2 from, Vector2 to, float seconds, std::function<void(Vector2)> onStep) {
    auto state = std::make_shared<TweenState>();
    state->From = from;
    state->To = to;
    state->Step = std::move(onStep);
    return Add(std::move(state), seconds);
}

TweenHandle Tweens::Rotate(GameObject& target, float toDegrees, float seconds) {
    auto state = std::make_shared<TweenState>();
    // The lambdas outlive this call, so they hold a Ref and test it before each use.
    Ref<GameObject> object(target);
    state->To = {toDegrees, 0};
    state->ReadFrom = [object] { return Vector2{object ? object->Transform().LocalRotation() : 0.0f, 0}; };
    state->Step = [object](Vector2 v) {
        if (object)
            object->Transform().SetLocalRotation(v.x);
    };
    TweenHandle handle = Add(std::move(state), seconds);
    handle.SetOwner(target);
    return handle;
}

TweenHandle Tweens::Move(GameObject& target, Vector2 to, float seconds) {
    auto state = std::make_shared<TweenState>();
    Ref<GameObject> object(target);
    state->To = to;
    state->ReadFrom = [object] { return object ? object->Transform().AnchoredPosition() : Vector2{}; };
    state->Step = [object](Vector2 v) {
        if (object)
            object->Transform().SetAnchoredPosition(v);
    };
    TweenHandle handle = Add(std::move(state), seconds);
    handle.SetOwner(target);
    return handle;
}

TweenHandle Tweens::Add(std::shared_ptr<TweenState> state, float seconds) {
    // A negative or NaN duration becomes 0, which ends the tween at its first step.
    state->Duration = std::max(0.0, double(seconds));
    state->CreatedAt = _runtime.Time();
    TweenHandle handle(state);
    _tweens.push_back(std::move(state));
    return handle;
}

void Tweens::CancelAllOwnedByToken(const LifeToken* owner) {
    // Marks only, since Step may be iterating over the list. Tweens without an owner are left
    // alone, even for a null token.
    for (auto& state : _tweens) {
        if (state->HasOwner && state->Owner.get() == owner)
            state->IsFinished = true;
    }
}

// Delayed tweens count as well, so the due-time source keeps reporting 0 while they wait.
std::size_t Tweens::ActiveCount() const {
    return std::size_t(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return IsLive(*s); }));
}

void Tweens::Step() {
    const double now = _runtime.Time();
    // Tweens added by a callback during this step wait for the next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer: a callback that adds a tween can reallocate _tweens, which would
        // invalidate a reference.
        std::shared_ptr<TweenState> state = _tweens[i];
        if (!IsLive(*state)) {
            state->IsFinished = true;
            continue;
        }
        const double local = now - state->CreatedAt - state->Delay;
        if (local < 0)
            continue;
        if (!state->IsStarted) {
            state->IsStarted = true;
            if (state->ReadFrom)
                state->From = state->ReadFrom();
        }
        // A duration of 0 ends here at once, so the division below never sees 0.
        const bool ends = local >= state->Duration - EndTolerance;
        Vector2 value = state->To;
        if (!ends) {
            // With a duration of 0.4 s and 0.1 s gone, progress is 0.25, which OutQuad eases to
            // 0.4375, so a tween from 0 to 8 applies 3.5.
            float eased = EvaluateEase(state->Ease, float(local / state->Duration));
            value = state->From + (state->To - state->From) * eased;
        }
        if (state->Step && !SafeCall("Tween step", [&] { state->Step(value); })) {
            state->IsFinished = true; // a failing step would fail again every frame
            continue;
        }
        if (ends) {
            // Set before the completion runs, so the tween's handle already reads as inactive
            // inside the callback.
            state->IsFinished = true;
            if (state->Complete)
                SafeCall("Tween completion", state->Complete);
        }
    }
    std::erase_if(_tweens, [](const auto& s) { return s->IsFinished; });
}

} // namespace Zorva
