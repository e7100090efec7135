// One frame of a busy scene, and the life of a screen's worth of components (built, started,
// destroyed), each against the same work done through plain virtual calls.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

using namespace Zorva;

namespace {

// The per-update work both sides do.
inline void Work(float& value, float dt) {
    value = value * 0.999f + dt;
}

class Spinner : public Component {
public:
    float Value = 0;

protected:
    void Update() override { Work(Value, GetRuntime().DeltaTime()); }
};

class Marker : public Component {}; // never updates

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update(float dt) = 0;
};
struct PlainSpinner : PlainBase {
    float Value = 0;
    void Update(float dt) override { Work(Value, dt); }
};

void Frame(benchmark::State& state) {
    const int objects = int(state.range(0));
    const int updating = int(state.range(1));
    Runtime runtime;
    Scene& scene = *runtime.Scenes().GetActiveScene();
    // Twenty roots with a few levels below each, as screens are built.
    std::vector<GameObject*> all;
    for (int r = 0; r < 20; ++r)
        all.push_back(&scene.CreateRoot("Root" + std::to_string(r)));
    for (int i = int(all.size()); i < objects; ++i)
        all.push_back(&all[size_t(i / 4)]->CreateChild("Object" + std::to_string(i)));
    for (int i = 0; i < objects; ++i) {
        if (i % (objects / updating) == 0 && i / (objects / updating) < updating)
            all[size_t(i)]->AddComponent<Spinner>();
        else
            all[size_t(i)]->AddComponent<Marker>();
    }
    runtime.Step(1.0 / 60); // starts, and the one-off first updates
    for (auto _ : state)
        runtime.Step(1.0 / 60);
    state.counters["updates/frame"] = updating;
}
BENCHMARK(Frame)->Args({2000, 500});

void Frame_Baseline(benchmark::State& state) {
    const int updating = int(state.range(1));
    std::vector<std::unique_ptr<PlainBase>> spinners;
    for (int i = 0; i < updating; ++i)
        spinners.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state) {
        for (auto& s : spinners)
            s->Update(1.0f / 60);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Frame_Baseline)->Args({2000, 500});

// Lifecycle ---------------------------------------------------------------------------------------

// Counts its lifecycle calls so none of them is optimised away.
class Counted : public Component {
public:
    static inline int Calls = 0;

protected:
    void Awake() override { ++Calls; }
    void OnEnable() override { ++Calls; }
    void Start() override { ++Calls; }
    void OnDisable() override { ++Calls; }
    void OnDestroy() override { ++Calls; }
};

// Twenty roots with four children below each object, one component on every object; started by a
// frame, destroyed by the next.
void Lifecycle(benchmark::State& state) {
    const int objects = int(state.range(0));
    Runtime runtime;
    Scene& scene = *runtime.Scenes().GetActiveScene();
    std::vector<GameObject*> all;
    for (auto _ : state) {
        all.clear();
        for (int r = 0; r < 20; ++r)
            all.push_back(&scene.CreateRoot("Root" + std::to_string(r)));
        for (int i = int(all.size()); i < objects; ++i)
            all.push_back(&all[size_t(i / 4)]->CreateChild("Object" + std::to_string(i)));
        for (GameObject* object : all)
            object->AddComponent<Counted>();
        runtime.Step(1.0 / 60);
        for (int r = 0; r < 20; ++r)
            all[size_t(r)]->Destroy();
        runtime.Step(1.0 / 60);
    }
    benchmark::DoNotOptimize(Counted::Calls);
    state.counters["components"] = objects;
}
BENCHMARK(Lifecycle)->Arg(2000)->Unit(benchmark::kMicrosecond);

struct PlainComponent {
    virtual ~PlainComponent() = default;
    virtual void Awake() = 0;
    virtual void OnEnable() = 0;
    virtual void Start() = 0;
    virtual void OnDisable() = 0;
    virtual void OnDestroy() = 0;
};
struct PlainCounted : PlainComponent {
    explicit PlainCounted(std::string name) : Name(std::move(name)) {}
    std::string Name;
    void Awake() override { ++Counted::Calls; }
    void OnEnable() override { ++Counted::Calls; }
    void Start() override { ++Counted::Calls; }
    void OnDisable() override { ++Counted::Calls; }
    void OnDestroy() override { ++Counted::Calls; }
};

// The same calls on named objects made and freed by hand.
void Lifecycle_Baseline(benchmark::State& state) {
    const int objects = int(state.range(0));
    std::vector<std::unique_ptr<PlainComponent>> all;
    for (auto _ : state) {
        for (int i = 0; i < objects; ++i) {
            all.push_back(std::make_unique<PlainCounted>("Object" + std::to_string(i)));
            all.back()->Awake();
            all.back()->OnEnable();
        }
        for (auto& c : all)
            c->Start();
        for (auto& c : all) {
            c->OnDisable();
            c->OnDestroy();
        }
        all.clear();
    }
    benchmark::DoNotOptimize(Counted::Calls);
}
BENCHMARK(Lifecycle_Baseline)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
