/*
 * Watches the height of the car's body, removes the car once it has dropped far enough, and later
 * resets the run manager's car state. Update triggers DestroyCar once, DestroyCar leaves the
 * waiting to a separate CarRelaunch object, and that object's delayed call ends in the static
 * Relaunch before it removes itself.
 */
#include "props/car_behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/math/random.h"
#include "platform/scene/registry.h"
#include "run/manager.h"
#include "vocabulary/delayed_calls.h"

namespace jb {

void carBehaviour::Start() {
    done = false;
}

void carBehaviour::Update() {
    // The height is read from the body rather than from this object. At y = -12.9 the car stays;
    // at -13 or lower it goes.
    if (done || !carBody || carBody->transform().position().y > -13.f) return;
    Log::Info("Aquí coche debe empezar desaparecer en 10s");
    DestroyCar();
    done = true;
}

void carBehaviour::DestroyCar() {
    Log::Info("Ahora coche debe desparecer");
    engine().Destroy(&gameObject());
    GameObject& holder = engine().CreateObject("CarRelaunch");
    engine().AddComponent<carRelaunch>(holder).car = &gameObject();
    engine().Activate(holder);
    // Invoke comes last because it uses the name that carRelaunch registers in Awake.
    holder.GetComponent<carRelaunch>()->Invoke(calls::CallLaunch, calls::kCallLaunchDelay);
}

void carBehaviour::CallLaunch() {
    Relaunch(engine(), &gameObject());
}

void carBehaviour::Relaunch(Engine& engine, const Ref<GameObject>& car) {
    if (manager* m = engine.FindObjectOfType<manager>()) {
        m->carLaunched = false;
        m->timeCar = GameRandom().Range(25.f, 40.f);
    }
    Log::Info("El coche saldrá en breves");
    // DestroyCar has already asked for the car's removal, so the reference can be empty by now.
    if (car) engine.Destroy(car.get());
}

void carRelaunch::Awake() {
    RegisterMethod(calls::CallLaunch, [this] { CallLaunch(); });
}

void carRelaunch::CallLaunch() {
    carBehaviour::Relaunch(engine(), car);
    engine().Destroy(&gameObject());
}

void carBehaviour::Register(ComponentRegistry& r) {
    r.Add<carBehaviour>("carBehaviour")
        .Field("carBody", &carBehaviour::carBody)
        .Field("done", &carBehaviour::done)
        .Field("man", &carBehaviour::man);
}

void carRelaunch::Register(ComponentRegistry& r) {
    r.Add<carRelaunch>("carRelaunch").Field("car", &carRelaunch::car);
}

}  // namespace jb
