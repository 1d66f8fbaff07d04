// The picture between scenes: the old one darkens, the new one brightens, all
// counted in frames.
#include "platform/window/scene_fade.h"

#include <gtest/gtest.h>

namespace jb {
namespace {

TEST(SceneFade, OldPictureDarkensThenTheNewSceneBrightens) {
    struct Case {
        long long frame;
        bool oldPicture;
        float black;
    };
    SceneFade fade;
    fade.SceneChanged(100, true);
    const Case cases[] = {
        {100, true, 1.f / 12},  // the switch frame already shows the old picture a shade darker
        {105, true, 0.5f},      {111, true, 1},  {112, false, 1}, {121, false, 0.5f},
        {129, false, 1.f / 18}, {130, false, 0}, {400, false, 0},
    };
    for (const Case& c : cases) {
        SceneFade::Look l = fade.At(c.frame);
        EXPECT_EQ(l.oldPicture, c.oldPicture) << c.frame;
        EXPECT_NEAR(l.black, c.black, 1e-6) << c.frame;
    }
}

TEST(SceneFade, FirstSceneOnlyFadesInAndAQuickSecondSwitchKeepsDarkening) {
    SceneFade first;
    first.SceneChanged(1, false);  // nothing was drawn before it
    EXPECT_FALSE(first.At(1).oldPicture);
    EXPECT_FLOAT_EQ(first.At(1).black, 1);
    EXPECT_FLOAT_EQ(first.At(19).black, 0);

    SceneFade quick;
    quick.SceneChanged(50, true);
    quick.SceneChanged(53, true);  // a scene that passes on at once
    EXPECT_TRUE(quick.At(61).oldPicture);
    EXPECT_FLOAT_EQ(quick.At(61).black, 1);
    EXPECT_FALSE(quick.At(62).oldPicture);
    // After the fade is through, the next switch starts a fade of its own.
    quick.SceneChanged(200, true);
    EXPECT_TRUE(quick.At(200).oldPicture);
}

}  // namespace
}  // namespace jb
