#include "hud/register_hud.h"

#include "hud/bullet_counter.h"
#include "hud/health_bar.h"
#include "hud/set_help.h"
#include "hud/timer.h"
#include "platform/ui/gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace jb {

void RegisterHudComponents(ComponentRegistry& r) {
    r.Add<HealthBar>("HealthBar")
        .Field("slider", &HealthBar::slider)
        .Custom(
            "gradient",
            [](HealthBar& h, const nlohmann::json& j, std::string* e) {
                return GradientFromJson(j, h.gradient, e);
            },
            [](HealthBar& h, nlohmann::json& j) { GradientToJson(h.gradient, j); })
        .Field("fill", &HealthBar::fill);
    r.Add<BulletCounter>("BulletCounter")
        .Field("bullet1", &BulletCounter::bullet1)
        .Field("bullet2", &BulletCounter::bullet2)
        .Field("bullet3", &BulletCounter::bullet3);
    r.Add<Timer>("Timer")
        .Field("number", &Timer::number)
        .Field("time", &Timer::time)
        .Field("time2text", &Timer::time2text)
        .Field("timerText", &Timer::timerText);
    r.Add<SetHelp>("SetHelp").Field("help", &SetHelp::help);
}

}  // namespace jb
