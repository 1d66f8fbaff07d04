// The engine's physics step against bare Box2D stepping the same world, and
// the engine's teardown against deleting a bare b2World with the same bodies.
// Each engine case has its baseline beside it in this binary; tools/bench.sh
// divides the two.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;

// Rows of crates and balls, 50 to a row, on a wide floor, with a trigger zone
// across the lowest rows.
struct Crate {
    Vector2 pos;
    bool ball;
};
std::vector<Crate> Crates(int n) {
    std::vector<Crate> out;
    for (int i = 0; i < n; ++i)
        out.push_back(
            {{-50.f + static_cast<float>(i % 50) * 2.f, 1.f + static_cast<float>(i / 50) * 1.2f},
             i % 3 == 0});
    return out;
}

// One step of the engine as a frame makes it: the world, then the contacts it found.
void EngineStep(PhysicsWorld& physics) {
    physics.Step(kStep);
    physics.DispatchContacts();
}

void BuildEngineWorld(Engine& e, int n) {
    GameObject& ground = e.CreateObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    e.AddComponent<BoxCollider2D>(ground).size = {200, 1};
    e.Activate(ground);
    GameObject& zone = e.CreateObject("zone");
    zone.transform().setPosition({0, 2, 0});
    auto& zoneBox = e.AddComponent<BoxCollider2D>(zone);
    zoneBox.size = {200, 1};
    zoneBox.isTrigger = true;
    e.Activate(zone);
    for (const Crate& c : Crates(n)) {
        GameObject& go = e.CreateObject("crate");
        go.transform().setPosition({c.pos.x, c.pos.y, 0});
        e.AddComponent<Rigidbody2D>(go);
        if (c.ball)
            e.AddComponent<CircleCollider2D>(go).radius = 0.5f;
        else
            e.AddComponent<BoxCollider2D>(go);
        e.Activate(go);
    }
}

// The same bodies and shapes straight in Box2D, with the same mass (1 per body).
void BuildBareWorld(b2World& w, int n) {
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2PolygonShape floor;
    floor.SetAsBox(100, 0.5f);
    w.CreateBody(&gd)->CreateFixture(&floor, 0);
    b2BodyDef zd;
    zd.position.Set(0, 2);
    b2PolygonShape zoneShape;
    zoneShape.SetAsBox(100, 0.5f);
    b2FixtureDef zf;
    zf.shape = &zoneShape;
    zf.isSensor = true;
    w.CreateBody(&zd)->CreateFixture(&zf);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2CircleShape ball;
    ball.m_radius = 0.5f;
    for (const Crate& c : Crates(n)) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(c.pos.x, c.pos.y);
        bd.angularDamping = 0.05f;
        b2Body* b = w.CreateBody(&bd);
        b2FixtureDef fd;
        fd.shape = c.ball ? static_cast<b2Shape*>(&ball) : &box;
        fd.friction = 0.4f;
        fd.density = c.ball ? 1.f / (b2_pi * 0.25f) : 1.f;
        b->CreateFixture(&fd);
    }
}

// Stepping with sleeping off: every body is simulated in every step.
void BM_EngineStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    BuildEngineWorld(e, n);
    PhysicsWorld& physics = e.physics();
    physics.world().SetAllowSleeping(false);
    for (int i = 0; i < 100; ++i) EngineStep(physics);  // let the piles settle first
    for (auto _ : state) EngineStep(physics);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineStep)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    b2World w(b2Vec2(0, -9.81f));
    BuildBareWorld(w, n);
    w.SetAllowSleeping(false);
    for (int i = 0; i < 100; ++i) w.Step(kStep, 8, 3);
    for (auto _ : state) w.Step(kStep, 8, 3);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareBox2DStep)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

// Both worlds in one loop, a step of each in turn (which goes first alternates),
// each timed on its own: a load that comes and goes on the machine falls on both
// alike, so the ratio holds where the two cases above, run apart, swing by more
// than the margin. Reported as the counter "ratio", ours over bare Box2D.
void BM_StepSideBySide(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int n = static_cast<int>(state.range(0));
    Engine e;
    BuildEngineWorld(e, n);
    PhysicsWorld& physics = e.physics();
    physics.world().SetAllowSleeping(false);
    b2World w(b2Vec2(0, -9.81f));
    BuildBareWorld(w, n);
    w.SetAllowSleeping(false);
    for (int i = 0; i < 100; ++i) {
        EngineStep(physics);
        w.Step(kStep, 8, 3);
    }
    Clock::duration ours{}, bare{};
    auto engineStep = [&] {
        auto t = Clock::now();
        EngineStep(physics);
        ours += Clock::now() - t;
    };
    auto bareStep = [&] {
        auto t = Clock::now();
        w.Step(kStep, 8, 3);
        bare += Clock::now() - t;
    };
    bool engineFirst = true;
    for (auto _ : state) {
        if (engineFirst) {
            engineStep();
            bareStep();
        } else {
            bareStep();
            engineStep();
        }
        engineFirst = !engineFirst;
    }
    state.counters["ratio"] = std::chrono::duration<double>(ours).count() /
                              std::max(1e-12, std::chrono::duration<double>(bare).count());
}
BENCHMARK(BM_StepSideBySide)
    ->Arg(10)
    ->Arg(50)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

// Sleeping allowed, as in the game: 600 steps from the drop, the piles come to rest.
void BM_EngineSettle600(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        BuildEngineWorld(*e, n);
        state.ResumeTiming();
        for (int i = 0; i < 600; ++i) EngineStep(e->physics());
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EngineSettle600)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BareBox2DSettle600(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        BuildBareWorld(*w, n);
        state.ResumeTiming();
        for (int i = 0; i < 600; ++i) w->Step(kStep, 8, 3);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareBox2DSettle600)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// Stepping once everything lies still: after the drop has settled every body
// sleeps, and a step costs what looking at the sleeping world costs.
void BM_EngineRestingStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    BuildEngineWorld(e, n);
    PhysicsWorld& physics = e.physics();
    for (int i = 0; i < 600; ++i) EngineStep(physics);
    for (auto _ : state) EngineStep(physics);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EngineRestingStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DRestingStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    b2World w(b2Vec2(0, -9.81f));
    BuildBareWorld(w, n);
    for (int i = 0; i < 600; ++i) w.Step(kStep, 8, 3);
    for (auto _ : state) w.Step(kStep, 8, 3);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareBox2DRestingStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One step's awake dynamic bodies added to the tally; allAsleep keeps the step
// from which none has woken again (0 while some are awake).
void TallyAwake(b2World& w, int step, double& awakeSteps, double& allAsleep) {
    int awake = 0;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        awake += b->GetType() == b2_dynamicBody && b->IsAwake();
    awakeSteps += awake;
    if (awake == 0 && allAsleep == 0) allAsleep = step;
    if (awake > 0) allAsleep = 0;
}

// Not a timing: how much simulating the drop takes, counted as the awake bodies
// summed over the 600 steps, and the step by which every body sleeps (0 if
// some never do). The Godot comparison counts the same on its side.
void BM_BareBox2DAwakeSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double awakeSteps = 0, allAsleep = 0;
    for (auto _ : state) {
        b2World w(b2Vec2(0, -9.81f));
        BuildBareWorld(w, n);
        awakeSteps = 0;
        allAsleep = 0;
        for (int i = 1; i <= 600; ++i) {
            w.Step(kStep, 8, 3);
            TallyAwake(w, i, awakeSteps, allAsleep);
        }
    }
    state.counters["awake_body_steps"] = awakeSteps;
    state.counters["all_asleep_at_step"] = allAsleep;
}
// The same count through the engine: its step should let exactly as many sleep.
void BM_EngineAwakeSteps(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    double awakeSteps = 0, allAsleep = 0;
    for (auto _ : state) {
        Engine e;
        BuildEngineWorld(e, n);
        awakeSteps = 0;
        allAsleep = 0;
        for (int i = 1; i <= 600; ++i) {
            e.physics().Step(kStep);
            e.physics().DispatchContacts();
            TallyAwake(e.physics().world(), i, awakeSteps, allAsleep);
        }
    }
    state.counters["awake_body_steps"] = awakeSteps;
    state.counters["all_asleep_at_step"] = allAsleep;
}
BENCHMARK(BM_EngineAwakeSteps)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BareBox2DAwakeSteps)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Teardown: the whole engine with its scene goes, against deleting the bare world.
void BM_EngineTeardown(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        BuildEngineWorld(*e, n);
        for (int i = 0; i < 10; ++i) e->Step(kStep);  // contacts made
        state.ResumeTiming();
        e.reset();
    }
}
// A fixed count: each iteration builds its world untimed, which costs far more
// than what is timed.
BENCHMARK(BM_EngineTeardown)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

void BM_BareWorldDelete(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        BuildBareWorld(*w, n);
        for (int i = 0; i < 10; ++i) w->Step(kStep, 8, 3);
        state.ResumeTiming();
        w.reset();
    }
}
BENCHMARK(BM_BareWorldDelete)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// Both teardowns in one loop, each world built untimed and then deleted timed,
// in turns: which is built first and which goes first alternate, so that giving
// memory back to the system (a trim of the heap or an unmap, which lands on
// whichever delete frees the top) falls on each side as often. Reported as the
// counter "ratio": the engine's summed time over the bare world's.
void BM_TeardownSideBySide(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int n = static_cast<int>(state.range(0));
    Clock::duration ours{}, bare{};
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Engine> e;
        std::unique_ptr<b2World> w;
        auto buildEngine = [&] {
            e = std::make_unique<Engine>();
            BuildEngineWorld(*e, n);
            for (int i = 0; i < 10; ++i) e->Step(kStep);
        };
        auto buildBare = [&] {
            w = std::make_unique<b2World>(b2Vec2(0, -9.81f));
            BuildBareWorld(*w, n);
            for (int i = 0; i < 10; ++i) w->Step(kStep, 8, 3);
        };
        const bool engineBuiltFirst = turn & 1, engineGoesFirst = turn & 2;
        ++turn;
        if (engineBuiltFirst) {
            buildEngine();
            buildBare();
        } else {
            buildBare();
            buildEngine();
        }
        auto deleteEngine = [&] {
            auto t = Clock::now();
            e.reset();
            ours += Clock::now() - t;
        };
        auto deleteBare = [&] {
            auto t = Clock::now();
            w.reset();
            bare += Clock::now() - t;
        };
        state.ResumeTiming();
        if (engineGoesFirst) {
            deleteEngine();
            deleteBare();
        } else {
            deleteBare();
            deleteEngine();
        }
    }
    state.counters["ratio"] = std::chrono::duration<double>(ours).count() /
                              std::max(1e-12, std::chrono::duration<double>(bare).count());
}
// A multiple of the four turns.
BENCHMARK(BM_TeardownSideBySide)
    ->Arg(1000)
    ->Arg(8000)
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace jb
