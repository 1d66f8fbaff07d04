// Gradient evaluation and its JSON form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/gradient.h"

namespace jb {
namespace {

using json = nlohmann::json;

// Checks colour blending between timed keys and the reading and writing of those keys as JSON. The
// first test evaluates gradients built in code against worked colours. The second parses a
// gradient, evaluates it, writes it out and reads it back, then feeds the reader input it must
// refuse. Both compare colours here, channel by channel with a small tolerance, because blended
// floats rarely land on the exact decimal.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

TEST(UiGradient, EvaluateBlendsLinearlyAndClamps) {
    // An energy bar: red when empty, yellow at a third, green when full; fading in.
    Gradient g({{{0, 1, 0}, 1}, {{1, 0, 0}, 0}, {{1, 1, 0}, 1.f / 3}},  // given out of order
               {{0.5f, 0}, {1, 0.5f}});
    struct Case {
        const char* what;
        float t;
        Color want;
    };
    // Colour and alpha blend over their own keys. At 1/6 the colour is halfway from red to yellow,
    // while alpha is a third of the way from 0.5 to 1, so 0.5 + 0.5/3.
    const Case cases[] = {
        {"start", 0, {1, 0, 0, 0.5f}},
        {"below clamps", -3, {1, 0, 0, 0.5f}},
        {"between red and yellow", 1.f / 6, {1, 0.5f, 0, 0.5f + 0.5f / 3}},
        {"on a key", 1.f / 3, {1, 1, 0, 0.5f + 1.f / 3}},
        {"between yellow and green", 2.f / 3, {0.5f, 1, 0, 1}},
        {"end", 1, {0, 1, 0, 1}},
        {"above clamps", 7, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) ExpectColor(g.Evaluate(c.t), c.want, c.what);

    ExpectColor(Gradient().Evaluate(0.3f), Color::white(), "no keys");
    ExpectColor(Gradient({{{0.2f, 0.4f, 0.6f}, 0.7f}}, {}).Evaluate(0.1f), {0.2f, 0.4f, 0.6f, 1},
                "one key is flat");
}

TEST(UiGradient, ReadsAndWritesJson) {
    Gradient g;
    std::string error;
    ASSERT_TRUE(GradientFromJson(json::parse(R"({
        "colorKeys": [{"color": "#ff0000", "time": 0}, {"color": [0, 0, 1], "time": 1}],
        "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0.25, "time": 1}]})"),
                                 g, &error))
        << error;
    // Halfway between the keys, alpha is (1 + 0.25) / 2 = 0.625.
    ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.625f}, "read");
    json j;
    GradientToJson(g, j);
    Gradient back;
    ASSERT_TRUE(GradientFromJson(j, back, &error)) << error;
    EXPECT_EQ(back, g);

    // In order: not an object, a colour name, a key without a time, a number given as a string,
    // and an unknown member.
    const char* bad[] = {
        R"([1, 2])",
        R"({"colorKeys": [{"color": "red", "time": 0}]})",
        R"({"colorKeys": [{"color": [1, 0, 0]}]})",
        R"({"alphaKeys": [{"alpha": "1", "time": 0}]})",
        R"({"colourKeys": []})",
    };
    for (const char* b : bad) EXPECT_FALSE(GradientFromJson(json::parse(b), g, &error)) << b;
}

}  // namespace
}  // namespace jb
