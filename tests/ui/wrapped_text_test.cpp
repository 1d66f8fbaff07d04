// A centred or right-aligned label keeps its lines where its alignment puts them: the
// window's text renderer (SDL_ttf 2.20) counts the space a line was broken at as part of
// that line, so a label its box would break at a space is drawn off its centre. Every such
// label of the shipped screens fits its box line by line, with its breaks written out.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/font_lookup.h"
#include "platform/render/sdl_backend.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "tests/support/title_scene.h"

namespace jb::testing {
namespace {

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

class WrappedText : public TitleScene {
protected:
    WrappedText() : TitleScene("wrapped") {}
    void SetUp() override {
        TitleScene::SetUp();
        ASSERT_TRUE(TTF_WasInit() || TTF_Init() == 0);
        std::string error;
        font_ = FindGameFont(&error);
        ASSERT_FALSE(font_.empty()) << error;
    }
    void TearDown() override {
        for (auto& [px, f] : fonts_) TTF_CloseFont(f);
        TitleScene::TearDown();
    }
    int Width(const std::string& line, int px) {
        TTF_Font*& f = fonts_[px];
        if (!f) f = TTF_OpenFont(font_.c_str(), px);
        int w = 0, h = 0;
        if (f) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        return w;
    }
    // The centred and right-aligned labels of every object of the scene, shown or not, that
    // the renderer would break at a space.
    std::vector<std::string> BrokenAtASpace(const char* where) {
        std::vector<std::string> out;
        std::vector<GameObject*> all = engine->AllObjects();
        for (GameObject* go : all) {
            const auto* t = go->GetComponent<Text>();
            const auto* rect = go->GetComponent<UiRect>();
            if (!t || !rect || t->text.empty() || static_cast<int>(t->alignment) % 3 == 0) continue;
            const float wrap = rect->ScreenRect().width;
            const int px = TextPixels(t->fontSize, 1);
            size_t start = 0;
            while (start <= t->text.size()) {
                const size_t end = t->text.find('\n', start);
                const std::string line =
                    t->text.substr(start, end == std::string::npos ? end : end - start);
                if (static_cast<float>(Width(line, px)) > wrap &&
                    line.find(' ') != std::string::npos)
                    out.push_back(std::string(where) + ": " + PathOf(*go) + " \"" + line + "\" " +
                                  std::to_string(Width(line, px)) + " px in " +
                                  std::to_string(static_cast<int>(wrap)));
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }
        return out;
    }

    std::string font_;
    std::map<int, TTF_Font*> fonts_;
};

TEST_F(WrappedText, NoCentredLabelIsBrokenAtASpace) {
    std::vector<std::string> found = BrokenAtASpace("title");
    std::string error;
    const std::pair<int, const char*> scenesShown[] = {{scenes::GameOver, "game over"},
                                                       {scenes::Level1, "level 1"},
                                                       {scenes::LevelZero, "training"},
                                                       {scenes::Arcade, "arcade"},
                                                       {scenes::Boss, "boss"}};
    for (auto [scene, name] : scenesShown) {
        ASSERT_TRUE(engine->LoadSceneNow({scene, ""}, &error)) << error;
        engine->Steps(3, 1.0 / 60);
        for (std::string& f : BrokenAtASpace(name)) found.push_back(std::move(f));
    }
    for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace jb::testing
