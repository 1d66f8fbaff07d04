// Every button label of the shipped menus sits inside its button with room to spare, in the
// words and languages it shows, drawn in the game's font the way the window draws it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/render/font_lookup.h"
#include "platform/render/sdl_backend.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/title_scene.h"

namespace jb::testing {
namespace {

// The room a label leaves to its button's edges: the frame's rim and bottom shade are in it.
constexpr float kSideRoom = 10;
constexpr float kTopRoom = 6;

class Fonts {
public:
    Fonts() {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return;
        path_ = FindGameFont(&error_);
    }
    ~Fonts() {
        for (auto& [px, f] : fonts_) TTF_CloseFont(f);
    }
    const std::string& error() const { return error_; }
    bool ok() const { return !path_.empty(); }
    // The size of `text` at px pixels broken into lines at its spaces and line breaks to fit
    // `wrap` pixels, as the window's wrapped text is; a word wider than that stands out.
    bool Measure(const std::string& text, int px, int wrap, int* w, int* h) {
        TTF_Font*& font = fonts_[px];
        if (!font) font = TTF_OpenFont(path_.c_str(), px);
        if (!font) return false;
        auto width = [&](const std::string& s) {
            int sw = 0, sh = 0;
            TTF_SizeUTF8(font, s.c_str(), &sw, &sh);
            return sw;
        };
        int lines = 0, widest = 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            std::string para = text.substr(start, end == std::string::npos ? end : end - start);
            std::string line;
            size_t pos = 0;
            while (pos <= para.size()) {
                size_t space = para.find(' ', pos);
                std::string word =
                    para.substr(pos, space == std::string::npos ? space : space - pos);
                std::string longer = line.empty() ? word : line + " " + word;
                if (!line.empty() && width(longer) > wrap) {
                    widest = std::max(widest, width(line));
                    ++lines;
                    line = word;
                } else {
                    line = longer;
                }
                if (space == std::string::npos) break;
                pos = space + 1;
            }
            widest = std::max(widest, width(line));
            ++lines;
            if (end == std::string::npos) break;
            start = end + 1;
        }
        *w = widest;
        *h = lines * TTF_FontLineSkip(font);
        // The height as the window's text renderer lays it out, which may break more lines
        // than the words need (a line break's glyph counts towards the line before it).
        if (SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
                font, text.c_str(), {255, 255, 255, 255}, static_cast<Uint32>(wrap))) {
            *h = std::max(*h, s->h);
            SDL_FreeSurface(s);
        }
        return true;
    }

private:
    std::string path_, error_;
    std::map<int, TTF_Font*> fonts_;
};

struct Label {
    std::string button;
    std::string text;
    Rect buttonRect;
    Rect textRect;  // where the words land on screen
};

// The labels on a button: its own Text and those of its children that are not buttons.
void CollectTexts(GameObject& go, GameObject& button, std::vector<std::pair<Text*, Rect>>& out) {
    if (auto* t = go.GetComponent<Text>(); t && !t->text.empty())
        if (auto* r = go.GetComponent<UiRect>()) out.push_back({t, r->ScreenRect()});
    for (int i = 0; i < go.transform().childCount(); ++i) {
        GameObject& c = go.transform().GetChild(i)->gameObject();
        if (&c != &button && !c.GetComponent<Button>()) CollectTexts(c, button, out);
    }
}

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

std::vector<Label> Labels(Engine& engine, Fonts& fonts) {
    std::vector<Label> out;
    for (GameObject* go : engine.AllObjects()) {
        if (!go->GetComponent<Button>()) continue;
        auto* rect = go->GetComponent<UiRect>();
        if (!rect) continue;
        std::vector<std::pair<Text*, Rect>> texts;
        CollectTexts(*go, *go, texts);
        for (auto& [t, r] : texts) {
            int px = TextPixels(t->fontSize, 1);
            int w = 0, h = 0;
            if (!fonts.Measure(t->text, px, static_cast<int>(std::lround(r.width)), &w, &h))
                continue;
            int col = static_cast<int>(t->alignment) % 3, row = static_cast<int>(t->alignment) / 3;
            float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
            float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - h) / 2 : r.y + r.height - h;
            out.push_back({PathOf(*go),
                           t->text,
                           rect->ScreenRect(),
                           {x, y, static_cast<float>(w), static_cast<float>(h)}});
        }
    }
    return out;
}

std::string Problem(const Label& l) {
    const Rect& b = l.buttonRect;
    const Rect& t = l.textRect;
    if (t.x < b.x + kSideRoom || t.x + t.width > b.x + b.width - kSideRoom)
        return "touches the sides";
    if (t.y < b.y + kTopRoom || t.y + t.height > b.y + b.height - kTopRoom)
        return "touches the top or bottom";
    return "";
}

class ButtonLabels : public TitleScene {
protected:
    ButtonLabels() : TitleScene("labels") {}
    void ExpectAllFit(const char* where) {
        ASSERT_TRUE(fonts.ok()) << fonts.error();
        int checked = 0;
        for (const Label& l : Labels(*engine, fonts)) {
            ++checked;
            std::string problem = Problem(l);
            EXPECT_EQ(problem, "")
                << where << ": " << l.button << " \"" << l.text << "\" at " << l.textRect.x << ","
                << l.textRect.y << " " << l.textRect.width << "x" << l.textRect.height
                << " in a button at " << l.buttonRect.x << "," << l.buttonRect.y << " "
                << l.buttonRect.width << "x" << l.buttonRect.height;
        }
        EXPECT_GT(checked, 0) << where;
    }
    Fonts fonts;
};

TEST_F(ButtonLabels, TitleMenusAndTheirPanels) {
    // The Controls page makes its rows when it opens.
    GameObject* page = engine->FindIncludingInactive("ControlsPage");
    ASSERT_NE(page, nullptr);
    page->SetActive(true);
    engine->Steps(3, 1.0 / 60);
    ExpectAllFit("title");
}

TEST_F(ButtonLabels, GameOverAndARunsPauseMenu) {
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({scenes::GameOver, ""}, &error)) << error;
    engine->Steps(3, 1.0 / 60);
    ExpectAllFit("game over");
    ASSERT_TRUE(engine->LoadSceneNow({scenes::Level1, ""}, &error)) << error;
    engine->Steps(3, 1.0 / 60);
    ExpectAllFit("level 1");
}

}  // namespace
}  // namespace jb::testing
