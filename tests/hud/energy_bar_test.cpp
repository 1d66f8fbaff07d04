// A hit shows on the HUD too: a loss of energy flashes the energy bar's frame
// for a moment; healing does not.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "hero/player_movement.h"
#include "hud/health_bar.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 60;

TEST(EnergyBar, ALossFlashesTheFrameForAMomentAndAHealDoesNot) {
    GameSetup setup;
    setup.storesInMemory = true;
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({scenes::Level1, ""}, &error)) << error;
    engine->Steps(10, kDt);
    auto* hero = engine->FindObjectsOfType<PlayerMovement>().front();
    auto* bar = engine->FindObjectsOfType<HealthBar>().front();
    ASSERT_TRUE(hero && bar && bar->frame);
    const Color rest = bar->frame->color;

    hero->TakeDamage(20);
    EXPECT_EQ(bar->frame->color, bar->hitColor);
    engine->Steps(static_cast<int>(bar->hitSeconds / kDt) - 2, kDt);
    EXPECT_EQ(bar->frame->color, bar->hitColor) << "it lasts its moment";
    engine->Steps(4, kDt);
    EXPECT_EQ(bar->frame->color, rest);

    hero->TakeDamage(-15);
    engine->Step(kDt);
    EXPECT_EQ(bar->frame->color, rest) << "a heal is no hit";
}

}  // namespace
}  // namespace jb
