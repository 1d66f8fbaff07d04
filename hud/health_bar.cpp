#include "hud/health_bar.h"

#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace jb {

void HealthBar::SetMaxHealth(int health) {
    slider->setMaxValue(static_cast<float>(health));
    slider->setValue(static_cast<float>(health));
    fill->color = gradient.Evaluate(1);
}

void HealthBar::SetHealth(int health) {
    // The slider keeps the value in range, so a hero below 0 shows an empty bar.
    slider->setValue(static_cast<float>(health));
    fill->color = gradient.Evaluate(slider->normalizedValue());
}

}  // namespace jb
