// The banners shown over a level in both languages (level complete, training complete,
// the arcade run's start) read in both: the Spanish line is big enough to read at the
// window's full size, in proportion to the English one, and each line sits inside the
// banner's frame drawn in the game's font the way the window draws it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/render/font_lookup.h"
#include "platform/render/sdl_backend.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "tests/run/run_fixture.h"

namespace jb::testing {
namespace {

// Three of the pixel font's pixels, as the run banner's Spanish line has.
constexpr int kLegiblePixels = 48;
// The frame's rim, which the words must clear.
constexpr float kFrameRoom = 12;

class BannerLines : public RunflowTest {};

TEST_F(BannerLines, SpanishLineReadsAndBothLinesFitTheFrame) {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    std::string fontError;
    const std::string font = FindGameFont(&fontError);
    ASSERT_FALSE(font.empty()) << fontError;
    for (const char* prefab : {"hud/level_complete", "hud/training_complete", "hud/run_banner"}) {
        GameObject* banner = Spawn(prefab, {});
        ASSERT_NE(banner, nullptr) << prefab;
        engine->Step(kFrame);
        const Rect frame = banner->GetComponent<UiRect>()->ScreenRect();
        int english = 0, spanish = 0;
        for (Transform* child : banner->transform().children()) {
            const GameObject& line = child->gameObject();
            const auto* text = line.GetComponent<Text>();
            if (!text) continue;
            const int px = TextPixels(text->fontSize, 1);
            (text->languages == TextLanguages::Spanish ? spanish : english) = px;
            TTF_Font* f = TTF_OpenFont(font.c_str(), px);
            ASSERT_NE(f, nullptr) << TTF_GetError();
            int w = 0, h = 0;
            TTF_SizeUTF8(f, text->text.c_str(), &w, &h);
            TTF_CloseFont(f);
            const Rect r = line.GetComponent<UiRect>()->ScreenRect();
            const float x = r.x + (r.width - static_cast<float>(w)) / 2;
            const float y = r.y + (r.height - static_cast<float>(h)) / 2;
            const std::string where = std::string(prefab) + " \"" + text->text + "\"";
            EXPECT_GE(x, frame.x + kFrameRoom) << where;
            EXPECT_LE(x + static_cast<float>(w), frame.x + frame.width - kFrameRoom) << where;
            // The font's line box has room above and below the letters: half of it may overhang.
            EXPECT_GE(y + static_cast<float>(h) / 4, frame.y + kFrameRoom) << where;
            EXPECT_LE(y + static_cast<float>(h) * 3 / 4, frame.y + frame.height - kFrameRoom)
                << where;
        }
        EXPECT_GE(spanish, kLegiblePixels) << prefab;
        EXPECT_GE(2 * spanish, english) << prefab << ": half the English line at least";
        engine->Destroy(banner);
        engine->Step(kFrame);
    }
}

}  // namespace
}  // namespace jb::testing
