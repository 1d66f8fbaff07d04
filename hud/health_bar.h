#pragma once
// The energy bar: a slider for the value, its fill tinted along a gradient.
#include "platform/core/component.h"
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

    void SetMaxHealth(int health);
    void SetHealth(int health);
};

}  // namespace jb
