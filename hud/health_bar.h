#pragma once
// The energy bar: a slider for the value, its fill tinted along a gradient.
// A loss of energy flashes its frame for a moment, so a hit shows on the HUD
// as well as on the hero.
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/ui/gradient.h"

namespace jb {

class ComponentRegistry;
class Image;
class Slider;

class HealthBar : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<Slider> slider;
    Gradient gradient;
    Ref<Image> fill;
    Ref<Image> frame;  // optional: flashed on a loss
    Color hitColor{1, 0.27f, 0.27f, 1};
    float hitSeconds = 0.35f;  // scaled time

    void SetMaxHealth(int health);
    void SetHealth(int health);
    bool flashing() const { return hitLeft_ > 0; }

    void Update() override;

private:
    float hitLeft_ = 0;
    Color frameRest_;
};

}  // namespace jb
