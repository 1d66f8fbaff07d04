// The Controls page reads at the window's full size: every word on it is drawn at two
// font pixels or more, on one line inside its box, on screen, and no caption runs into
// another one or into a key cell, the focus ring's room around the cells included.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/controls_page.h"
#include "platform/render/font_lookup.h"
#include "platform/render/sdl_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/title_scene.h"

namespace jb::testing {
namespace {

constexpr int kReadablePixels = 32;
constexpr float kFocusRing = 10;  // how far the focus outline stands out of a cell

struct Words {
    std::string text;
    Rect box;     // where the letters land
    bool inCell;  // a key cell's own label
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

class ControlsPageLayout : public TitleScene {
protected:
    ControlsPageLayout() : TitleScene("controls-layout") {}
};

TEST_F(ControlsPageLayout, EveryCaptionReadsInItsPlace) {
    ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
    std::string fontError;
    const std::string font = FindGameFont(&fontError);
    ASSERT_FALSE(font.empty()) << fontError;
    GameObject* page = engine->FindIncludingInactive("ControlsPage");
    ASSERT_NE(page, nullptr);
    page->SetActive(true);
    engine->Steps(3, 1.0 / 60);
    // The longest message the page shows while it waits.
    page->GetComponent<ControlsPage>()->Choose(BindAction::Crouch, 0, true);
    engine->Steps(1, 1.0 / 60);

    std::vector<Words> words;
    std::vector<Rect> cells;
    std::vector<GameObject*> todo{page};
    while (!todo.empty()) {
        GameObject* go = todo.back();
        todo.pop_back();
        for (Transform* c : go->transform().children()) todo.push_back(&c->gameObject());
        if (!go->activeInHierarchy()) continue;
        const Rect r = go->GetComponent<UiRect>()->ScreenRect();
        const bool cell = go->GetComponent<Button>() != nullptr;
        if (cell) cells.push_back(r);
        const auto* t = go->GetComponent<Text>();
        if (!t || t->text.empty()) continue;
        const int px = TextPixels(t->fontSize, 1);
        EXPECT_GE(px, kReadablePixels) << "\"" << t->text << "\"";
        TTF_Font* f = TTF_OpenFont(font.c_str(), px);
        ASSERT_NE(f, nullptr) << TTF_GetError();
        int w = 0, h = 0;
        TTF_SizeUTF8(f, t->text.c_str(), &w, &h);
        TTF_CloseFont(f);
        EXPECT_LE(static_cast<float>(w), r.width) << "\"" << t->text << "\" breaks into lines";
        const int col = static_cast<int>(t->alignment) % 3;
        const float x = col == 0   ? r.x
                        : col == 1 ? r.x + (r.width - static_cast<float>(w)) / 2
                                   : r.x + r.width - static_cast<float>(w);
        const float y = r.y + (r.height - static_cast<float>(h)) / 2;
        words.push_back({t->text, {x, y, static_cast<float>(w), static_cast<float>(h)}, cell});
    }
    ASSERT_GT(cells.size(), 20u) << "the page made its key cells";
    for (const Words& a : words) {
        EXPECT_TRUE(a.box.x >= 0 && a.box.y >= 0 && a.box.x + a.box.width <= 1280 &&
                    a.box.y + a.box.height <= 720)
            << "\"" << a.text << "\" off screen";
        if (a.inCell) continue;
        for (const Rect& c : cells) {
            const Rect ring{c.x - kFocusRing, c.y - kFocusRing, c.width + 2 * kFocusRing,
                            c.height + 2 * kFocusRing};
            EXPECT_FALSE(Overlap(a.box, ring)) << "\"" << a.text << "\" runs into a cell";
        }
        for (const Words& b : words) {
            if (&a == &b || b.inCell) continue;
            EXPECT_FALSE(Overlap(a.box, b.box)) << "\"" << a.text << "\" / \"" << b.text << "\"";
        }
    }
}

}  // namespace
}  // namespace jb::testing
