/*
 * Keeps the slider, its fill colour and the hit flash in step with the hero's health. SetHealth
 * starts a flash and Update counts it down. The slider and fill must be set before either setter
 * is called.
 */
#include "hud/health_bar.h"

#include <nlohmann/json.hpp>

#include "platform/core/time.h"
#include "platform/scene/registry.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace jb {

void HealthBar::SetMaxHealth(int health) {
    // The maximum goes first, or a raised value such as 132 would be cut to an old limit of 100.
    slider->setMaxValue(static_cast<float>(health));
    slider->setValue(static_cast<float>(health));
    fill->color = gradient.Evaluate(1);
}

void HealthBar::SetHealth(int health) {
    const float before = slider->value();
    // The slider keeps the value in range, so a hero below 0 shows an empty bar.
    slider->setValue(static_cast<float>(health));
    fill->color = gradient.Evaluate(slider->normalizedValue());
    // Compares values after the slider's limit, so a further hit at 0 doesn't flash, nor does
    // healing.
    if (slider->value() < before && frame) {
        // Saved only when no flash is running; otherwise the hit colour would be kept as the
        // normal one.
        if (!flashing()) frameRest_ = frame->color;
        frame->color = hitColor;
        hitLeft_ = hitSeconds;  // a new hit starts the flash over
    }
}

void HealthBar::Update() {
    if (!flashing()) return;
    hitLeft_ -= time().deltaTime();
    if (hitLeft_ <= 0 && frame) frame->color = frameRest_;
}

void HealthBar::Register(ComponentRegistry& r) {
    r.Add<HealthBar>("HealthBar")
        .Field("slider", &HealthBar::slider)
        .Custom(
            "gradient",
            [](HealthBar& h, const nlohmann::json& j, std::string* e) {
                return GradientFromJson(j, h.gradient, e);
            },
            [](HealthBar& h, nlohmann::json& j) { GradientToJson(h.gradient, j); })
        .Field("fill", &HealthBar::fill)
        .Field("frame", &HealthBar::frame)
        .Field("hitColor", &HealthBar::hitColor)
        .Field("hitSeconds", &HealthBar::hitSeconds);
}

}  // namespace jb
