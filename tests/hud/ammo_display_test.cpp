// The ammunition display reads at any count: the three places stay drawn as
// dim empty slots, so an empty gun shows as "0 of 3", not as nothing.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "hud/bullet_counter.h"
#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/game_atlas.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

TEST(AmmoDisplay, EmptyPlacesStayDrawnDimUnderTheShotsLeft) {
    GameSetup setup;
    setup.storesInMemory = true;
    auto engine = CreateGameEngine(setup);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({scenes::Level1, ""}, &error)) << error;
    engine->Steps(10, 1.0 / 60);
    BulletCounter* counter = nullptr;
    for (GameObject* go : engine->AllObjects())
        if (auto* c = go->GetComponent<BulletCounter>(); c && go->activeInHierarchy()) counter = c;
    ASSERT_NE(counter, nullptr);
    const Rect area = counter->GetComponent<UiRect>()->ScreenRect();

    for (int bullets : {0, 1, 3}) {
        counter->setBullets(bullets);
        const DrawList list = BuildDrawList(*engine, jb::testing::GameAtlas(), {});
        int bright = 0, dim = 0;
        // The ground tiles come first, under everything; the map's wall may stand behind.
        for (size_t i = list.backdropItems; i < list.items.size(); ++i) {
            const DrawItem& d = list.items[i];
            if (d.kind != DrawKind::Sprite) continue;
            const float cx = d.x + d.w / 2, cy = d.y + d.h / 2;
            if (cx < area.x || cx > area.max().x || cy < area.y || cy > area.max().y) continue;
            const bool full = d.color.a > 0.95f && d.color.r > 0.95f;
            (full ? bright : dim) += 1;
            if (!full) {
                EXPECT_LT(d.color.a, 0.9f) << "an empty place lets the play show through";
            }
        }
        EXPECT_EQ(bright, bullets) << bullets << " shots left";
        EXPECT_EQ(dim, 3) << "the three places show at " << bullets << " shots";
    }
}

}  // namespace
}  // namespace jb
