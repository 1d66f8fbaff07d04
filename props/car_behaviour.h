#pragma once
// The car: once its body has fallen out of the level it removes itself and,
// 10 s later, re-arms the run manager's car countdown.
#include "platform/core/component.h"

namespace jb {

class ComponentRegistry;
class manager;

class carBehaviour : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> carBody;
    bool done = false;
    Ref<manager> man;

    void Start() override;
    void Update() override;

    void DestroyCar();
    void CallLaunch();
    // The re-arming itself; also run by the timer that outlives the car.
    static void Relaunch(Engine& engine, const Ref<GameObject>& car);
};

// Holds the 10-s call on an object of its own, since the car is gone by then.
class carRelaunch : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<GameObject> car;

    void Awake() override;
    void CallLaunch();
};

}  // namespace jb
