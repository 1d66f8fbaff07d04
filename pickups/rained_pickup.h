#pragma once
// What the rained pickups share: a lifetime while rained (placed copies,
// bossLevel off, stay), "DestroyDrop" by name, and one pick-up per touch of
// the hero however many of his colliders meet it in a step.
#include "platform/core/component.h"
#include "platform/scene/registry.h"

namespace jb {

class RainedPickup : public Component {
public:
    float startTimeDrop;
    float timeDrop = 0;
    bool bossLevel = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    void DestroyDrop();

protected:
    // lifetime: seconds a rained copy lasts; maxTilt: degrees either way it
    // lands turned (0: upright, and no random draw).
    RainedPickup(float lifetime, float maxTilt) : startTimeDrop(lifetime), maxTilt_(maxTilt) {}
    // The hero took it; it is already on its way out.
    virtual void PickedUp() = 0;

private:
    float maxTilt_;
};

// The fields every rained pickup has, for each pickup type's own registration.
template <class T>
TypeBuilder<T> RegisterRainedPickup(ComponentRegistry& r, const char* name) {
    TypeBuilder<T> b = r.Add<T>(name);
    b.Field("startTimeDrop", &T::startTimeDrop)
        .Field("timeDrop", &T::timeDrop)
        .Field("bossLevel", &T::bossLevel);
    return b;
}

}  // namespace jb
