// The start of the arcade run as a new player meets it: a "RUN!" banner in both
// languages that goes after two seconds of play, and a flat run-up before the first
// obstacle, so holding Right for the first seconds costs nothing. A pause menu covers
// the banner. The results count the markers the run has.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "hero/player_movement.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/ui/text.h"
#include "run/marcadores_arcade.h"
#include "tests/support/game_atlas.h"
#include "vocabulary/input_names.h"
#include "vocabulary/scenes.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 60;

// The scene is loaded but no frame has run yet, so tests that look at running objects step once
// first. A failed load is reported, and the engine is returned all the same.
std::unique_ptr<Engine> StartArcade() {
    GameSetup setup;
    setup.assets = JB_SOURCE_ASSETS;
    auto engine = CreateGameEngine(setup);
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow({scenes::Arcade, ""}, &error)) << error;
    return engine;
}

// Gives an empty list when the banner is gone. Texts less than half opaque are left out, so a
// banner that has faded but still exists does not count as shown.
std::vector<std::string> BannerTexts(Engine& engine) {
    std::vector<std::string> out;
    GameObject* banner = engine.Find("RunBanner");
    if (!banner) return out;
    for (Transform* child : banner->transform().children())
        if (auto* t = child->gameObject().GetComponent<Text>(); t && t->color.a > 0.5f)
            out.push_back(t->text);
    return out;
}

TEST(ArcadeStart, RunBannerShowsAtOnceAndGoesAfterTwoSecondsOfPlay) {
    auto engine = StartArcade();
    engine->Step(kDt);
    const std::vector<std::string> both{"RUN!", "¡CORRE!"};
    EXPECT_EQ(BannerTexts(*engine), both);
    engine->time().setTimeScale(0);  // a pause holds it
    // Four seconds of frames, twice the banner's life, pass with time stopped; a banner counting
    // real frames would be gone.
    engine->Steps(4 * 60, kDt);
    EXPECT_EQ(BannerTexts(*engine), both);
    engine->time().setTimeScale(1);
    // 90 frames are 1.5 s of play and the 60 after them bring it to 2.5 s, half a second on either
    // side of the two-second mark.
    engine->Steps(90, kDt);
    EXPECT_EQ(BannerTexts(*engine), both) << "still there 1.5 s in";
    engine->Steps(60, kDt);
    EXPECT_EQ(engine->Find("RunBanner"), nullptr) << "gone 2.5 s in";
}

// The pause menu opened over the banner hides it: the banner draws before the HUD.
TEST(ArcadeStart, PauseMenuCoversTheRunBanner) {
    auto engine = StartArcade();
    engine->Step(kDt);
    // The menu is inactive at the start, so it takes the search that includes inactive objects.
    GameObject* menu = engine->FindIncludingInactive("PauseMenu");
    ASSERT_NE(menu, nullptr);
    menu->SetActive(true);
    std::vector<std::string> menuTexts;
    std::function<void(Transform&)> collect = [&](Transform& t) {
        if (auto* text = t.gameObject().GetComponent<Text>()) menuTexts.push_back(text->text);
        for (Transform* c : t.children()) collect(*c);
    };
    collect(menu->transform());
    const DrawList list = BuildDrawList(*engine, jb::testing::GameAtlas(), {});
    // 0 stands for "not found" in both, which is why the two asserts below demand more than 0
    // before the order is compared.
    size_t banner = 0, firstOfMenu = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
        const std::string& t = list.items[i].text;
        if (t == "RUN!") banner = i;
        // The banner keeps its last index and the menu its first, so every "RUN!" must come before
        // any of the menu's texts.
        if (!firstOfMenu && std::find(menuTexts.begin(), menuTexts.end(), t) != menuTexts.end() &&
            !t.empty())
            firstOfMenu = i;
    }
    ASSERT_GT(banner, 0u);
    ASSERT_GT(firstOfMenu, 0u);
    EXPECT_LT(banner, firstOfMenu);
}

TEST(ArcadeStart, HoldingRightRunsFourSecondsUnhurt) {
    auto engine = StartArcade();
    engine->Step(kDt);
    auto* hero = engine->FindObjectOfType<PlayerMovement>();
    ASSERT_NE(hero, nullptr);
    const float startX = hero->transform().position().x;
    const float startY = hero->transform().position().y;
    // The axis is set once and stays held for all the frames of the loop.
    engine->input().SetAxis(input::Horizontal, AxisSource::Script, 1);
    for (int f = 0; f < 4 * 60; ++f) {
        engine->Step(kDt);
        ASSERT_EQ(hero->currentHealth, hero->maxHealth) << "hurt after " << f * kDt << " s";
        // Half a unit of give allows for settling on the ground; anything lower means that he fell
        // into a gap.
        ASSERT_GT(hero->transform().position().y, startY - 0.5f)
            << "fell after " << f * kDt << " s";
    }
    // Without this a hero who never moved would pass the checks above. 25 units in four seconds is
    // a little over 6 a second.
    EXPECT_GT(hero->transform().position().x - startX, 25.f) << "he ran";
}

TEST(ArcadeStart, ResultsCountTheMarkersTheRunHas) {
    auto engine = StartArcade();
    const auto markers = static_cast<int>(engine->FindObjectsOfType<MarcadoresArcade>().size());
    // The results scene is read as plain data, not loaded, so its number is compared as it was
    // written.
    std::ifstream in(std::string(JB_SOURCE_ASSETS) + "/scenes/game_over.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    // Stays -1 if no RunSummary is found, and becomes -1 if it has no markers field; neither can
    // equal a real count.
    int counted = -1;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c["type"] == "RunSummary") counted = c["fields"].value("markers", -1);
        for (const auto& child : o.value("children", nlohmann::json::array())) walk(child);
    };
    for (const auto& o : scene["objects"]) walk(o);
    EXPECT_EQ(counted, markers);
}

}  // namespace
}  // namespace jb
