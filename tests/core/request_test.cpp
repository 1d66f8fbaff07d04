// Requests that game code makes through the engine (cues, the run's end):
// who answers, and what happens when nobody can.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/cue_player.h"
#include "platform/services/run_end.h"

namespace jb {
namespace {

constexpr double kDt = 1.0 / 60.0;

// Takes the cue request on creation and writes down what it is asked.
class Listener : public Component {
public:
    std::vector<std::string> heard;
    void Awake() override {
        ServiceOf<CuePlayer>(engine()).play.Answer(
            *this, [this](std::string_view cue) { heard.emplace_back(cue); });
    }
};

struct RequestTest : ::testing::Test {
    Engine engine;
    Listener& Add(const char* name) {
        GameObject& go = engine.CreateObject(name);
        auto& l = engine.AddComponent<Listener>(go);
        engine.Activate(go);
        return l;
    }
};

TEST_F(RequestTest, NobodyToAnswerIsQuiet) {
    EXPECT_FALSE(PlayCue(engine, "Jump"));  // no service yet
    ServiceOf<CuePlayer>(engine);
    EXPECT_FALSE(PlayCue(engine, "Jump"));  // a service nobody answers
    EndRun(engine);
}

// The first listener alive, active and enabled answers, once; a disabled,
// inactive or destroyed one is passed over, as a look-up by type would.
TEST_F(RequestTest, FirstLiveActiveEnabledListenerAnswers) {
    enum class Off { Disabled, Inactive, Destroyed };
    for (Off off : {Off::Disabled, Off::Inactive, Off::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(off));
        Engine e;
        auto add = [&](const char* name) -> Listener& {
            GameObject& go = e.CreateObject(name);
            auto& l = e.AddComponent<Listener>(go);
            e.Activate(go);
            return l;
        };
        Listener& first = add("first");
        Listener& second = add("second");
        ASSERT_TRUE(PlayCue(e, "Jump"));
        EXPECT_EQ(first.heard, std::vector<std::string>{"Jump"});
        EXPECT_TRUE(second.heard.empty());

        if (off == Off::Disabled) first.setEnabled(false);
        if (off == Off::Inactive) first.gameObject().SetActive(false);
        if (off == Off::Destroyed) {
            e.Destroy(&first.gameObject());
            e.Step(kDt);
        }
        ASSERT_TRUE(PlayCue(e, "Dash"));
        EXPECT_EQ(second.heard, std::vector<std::string>{"Dash"});

        if (off == Off::Destroyed) {
            e.Destroy(&second.gameObject());
            e.Step(kDt);
            EXPECT_FALSE(PlayCue(e, "Push"));
        } else {
            first.setEnabled(true);
            first.gameObject().SetActive(true);
            ASSERT_TRUE(PlayCue(e, "Push"));
            EXPECT_EQ(first.heard.back(), "Push");
            EXPECT_EQ(second.heard.size(), 1u);
        }
    }
}

// An answer that takes the request for others (growing the list being
// walked) finishes safely, and the newcomers wait for the next call.
TEST_F(RequestTest, AnswerMayAddAnswers) {
    Listener& first = Add("first");
    Listener& later = Add("later");
    Request<> ended;
    int calls = 0, laterCalls = 0;
    ended.Answer(first, [&] {
        ++calls;
        for (int i = 0; i < 8; ++i) ended.Answer(later, [&] { ++laterCalls; });
    });
    EXPECT_TRUE(ended());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(laterCalls, 0);
    first.setEnabled(false);
    EXPECT_TRUE(ended());
    EXPECT_EQ(laterCalls, 1);
}

}  // namespace
}  // namespace jb
