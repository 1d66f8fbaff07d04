// One physics step (scene sync, Box2D, write-back, contacts) of a busy level.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include "platform/core/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace jb {
namespace {

// Piles of boxes and balls on a floor, a trigger zone across them, and
// sleeping off so every body is simulated in every step.
void BM_PhysicsStep(benchmark::State& state) {
    const int bodies = static_cast<int>(state.range(0));
    Engine e;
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
    for (int i = 0; i < bodies; ++i) {
        GameObject& go = e.CreateObject("crate");
        go.transform().setPosition(
            {-50.f + static_cast<float>(i % 50) * 2.f, 1.f + static_cast<float>(i / 50) * 1.2f, 0});
        e.AddComponent<Rigidbody2D>(go);
        if (i % 3 == 0)
            e.AddComponent<CircleCollider2D>(go).radius = 0.5f;
        else
            e.AddComponent<BoxCollider2D>(go);
        e.Activate(go);
    }
    PhysicsWorld& physics = e.physics();
    physics.world().SetAllowSleeping(false);
    for (int i = 0; i < 100; ++i) {  // let the piles settle first
        physics.Step(Time::kFixedDeltaTime);
        physics.DispatchContacts();
    }
    for (auto _ : state) {
        physics.Step(Time::kFixedDeltaTime);
        physics.DispatchContacts();
    }
    state.SetItemsProcessed(state.iterations() * bodies);
}
BENCHMARK(BM_PhysicsStep)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace jb
