// Drawn positions between the 0.02 s physics steps at a 60 Hz frame rate.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/motion_interpolator.h"

namespace jb {
namespace {

struct Mover {
    Engine engine;
    MotionInterpolator motion;
    GameObject* body = nullptr;
    Rigidbody2D* rb = nullptr;

    Mover() {
        body = &engine.CreateObject("Body");
        rb = &engine.AddComponent<Rigidbody2D>(*body);
        rb->gravityScale = 0;
        engine.Activate(*body);
        engine.onRender = [this] { motion.Update(engine); };
    }
    float drawnX() const { return body->transform().position().x + motion.Offset(*body).x; }
};

TEST(WindowInterpolation, SteadyMotionDrawsEvenlyBetweenSteps) {
    Mover m;
    m.engine.Step(1.0 / 60);
    m.rb->setVelocity({3, 0});
    for (int i = 0; i < 6; ++i) m.engine.Step(1.0 / 60);
    float last = m.drawnX();
    const float perFrame = 3.f / 60;
    for (int i = 0; i < 30; ++i) {
        m.engine.Step(1.0 / 60);
        float x = m.drawnX();
        // Raw positions advance 0, 1 or 2 steps a frame; the drawn one a steady frame's worth.
        EXPECT_NEAR(x - last, perFrame, perFrame * 0.05f) << "frame " << i;
        // One step behind at most, never ahead of the simulation.
        float raw = m.body->transform().position().x;
        EXPECT_LE(x, raw + 1e-4f);
        EXPECT_GE(x, raw - 3.f * Time::kFixedDeltaTime - 1e-4f);
        last = x;
    }
    EXPECT_GE(m.motion.alpha(), 0);
    EXPECT_LT(m.motion.alpha(), 1);
}

TEST(WindowInterpolation, ChildrenFollowTheirBodyAndStillObjectsAreUntouched) {
    Mover m;
    GameObject& child = m.engine.CreateObject("Gun", &m.body->transform());
    GameObject& post = m.engine.CreateObject("Post");
    m.engine.Activate(child);
    m.engine.Activate(post);
    m.engine.Step(1.0 / 60);
    m.rb->setVelocity({0, -2});
    for (int i = 0; i < 10; ++i) m.engine.Step(1.0 / 60);
    EXPECT_EQ(m.motion.Offset(child), m.motion.Offset(*m.body));
    EXPECT_EQ(m.motion.Offset(post), (Vector2{}));
}

}  // namespace
}  // namespace jb
