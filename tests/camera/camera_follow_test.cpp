// The shipped camera rig following a hero on the way down: the ground below him stays in view
// above the key-prompt strip, and the view settles soon after he lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/game_setup.h"
#include "platform/core/engine.h"
#include "platform/looks/camera.h"
#include "platform/looks/virtual_camera.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr float kGravity = 9.81f * 3;  // the hero's gravity scale
constexpr float kFeet = 1;             // hero pivot to soles
constexpr float kPromptStrip = 0.9f;   // the bottom row of key prompts, in world units

struct CameraFollow : ::testing::Test {
    std::shared_ptr<AssetContent> content =
        std::make_shared<AssetContent>(JB_SOURCE_ASSETS, CreateGameRegistry());
    Engine engine{[this] {
        EngineConfig c;
        c.content = content;
        return c;
    }()};
    GameObject& hero = engine.CreateObject("Player");
    Camera* cam = nullptr;
    VirtualCamera* vcam = nullptr;
    float vy = 0;

    void SetUp() override {
        hero.transform().setPosition({0, 10, 0});
        engine.Activate(hero);
        std::string error;
        Template rig = content->PrefabTemplate("player/camera_rig", &error);
        ASSERT_TRUE(rig) << error;
        GameObject* go = engine.Instantiate(rig);
        ASSERT_NE(go, nullptr);
        for (Transform* child : go->transform().children()) {
            GameObject& c = child->gameObject();
            if (!cam) cam = c.GetComponent<Camera>();
            if (!vcam) vcam = c.GetComponent<VirtualCamera>();
        }
        ASSERT_TRUE(cam && vcam);
        vcam->follow = &hero.transform();
        engine.Step(kDt);
    }
    float y() const { return hero.transform().position().y; }
    float camY() const { return cam->transform().position().y; }
    // World units between the hero's soles and the top of the prompt strip.
    float groundInView() const {
        return y() - kFeet - (camY() - cam->orthographicSize + kPromptStrip);
    }
    // One frame of a body under gravity (or at a held speed) that stops on the floor.
    void Move(float floor, float heldSpeed = NAN) {
        vy = std::isnan(heldSpeed) ? vy - kGravity * static_cast<float>(kDt) : heldSpeed;
        float next = std::max(floor, y() + vy * static_cast<float>(kDt));
        if (next == floor) vy = 0;
        hero.transform().setPosition({0, next, 0});
        engine.Step(kDt);
    }
    // Seconds after landing until the view sits on the hero again.
    float SettleAfterLanding(float floor) {
        float t = 0;
        while (t < 3 && std::fabs(camY() - (floor + vcam->offset.y)) > 0.1f) {
            Move(floor);
            t += static_cast<float>(kDt);
        }
        return t;
    }
};

TEST_F(CameraFollow, DropsKeepTheGroundInViewAndSettleQuickly) {
    struct Case {
        const char* what;
        float depth;
    };
    const Case cases[] = {{"a step down", 2}, {"a ledge", 6}, {"a deep shaft", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float floor = y() - c.depth;
        float least = 100;
        while (y() > floor) {
            Move(floor);
            least = std::min(least, groundInView());
        }
        EXPECT_GT(least, 1.f) << "the ground below the hero shows above the prompts all the way";
        EXPECT_LT(SettleAfterLanding(floor), 0.6f);
    }
}

TEST_F(CameraFollow, AFlightLandsIntoACentredView) {
    const float floor = y();
    for (int i = 0; i < 60; ++i) Move(floor, 5);  // up for a second
    for (int i = 0; i < 60; ++i) Move(floor, 0);  // hovering
    EXPECT_NEAR(camY(), y() + vcam->offset.y, 0.3f) << "a hovering hero is centred too";
    float least = 100;
    while (y() > floor) {
        Move(floor, -3);  // a slow descent under the jetpack
        least = std::min(least, groundInView());
    }
    EXPECT_GT(least, 1.f);
    EXPECT_LT(SettleAfterLanding(floor), 0.6f) << "no long offset after the landing";

    // A mini-jump (about a unit up and down) leaves the view where it is.
    for (int i = 0; i < 60; ++i) Move(floor);
    const float still = camY();
    float most = 0;
    vy = 7;
    do {
        Move(floor);
        most = std::max(most, std::fabs(camY() - still));
    } while (y() > floor);
    EXPECT_LT(most, 1e-3f) << "a hop does not bob the view";
}

}  // namespace
}  // namespace jb
