// A recorded play reads back as a headless script with the same events.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script.h"
#include "platform/window/play_recorder.h"
#include "vocabulary/input_names.h"

namespace jb {
namespace {

TEST(WindowRecorder, ActionsBecomeScriptLinesThatParseBack) {
    std::ostringstream out;
    // The line format reaches the recorder through this callback, so the text checked below comes
    // from the same FormatScriptEvent whose output ParseScript has to accept.
    PlayRecorder rec(out,
                     [](long long frame, const std::string& c, const std::vector<std::string>& a) {
                         ScriptEvent e;
                         // The frame becomes a double here, yet has to print as a bare 3 or 9.
                         e.when = static_cast<double>(frame);
                         e.command = c;
                         e.args = a;
                         return FormatScriptEvent(e);
                     });
    rec.Record(3, {{InputActionKind::Press, input::Jump, {}, 0, 0, {}, 0},
                   {InputActionKind::Axis, input::Horizontal, AxisSource::Keyboard, -1, 0, {}, 0}});
    // 100.25 is exact in a float, so its text can be compared digit for digit.
    rec.Record(9, {{InputActionKind::PointerDown, {}, {}, 0, 2, {100.25f, 600}, 0},
                   {InputActionKind::OpenGamepad, {}, {}, 0, 0, {}, 1},  // not a game input
                   {InputActionKind::Release, input::Jump, {}, 0, 0, {}, 0}});
    // Five actions went in; the gamepad one leaves no line, so 2 + 2 remain.
    EXPECT_EQ(rec.lines(), 4);
    // Actions of one frame keep their order, and the axis line carries no trace of its Keyboard
    // source.
    EXPECT_EQ(
        out.str(),
        "3 press Jump\n3 axis Horizontal -1\n9 pointer-down-at 100.25 600 2\n9 release Jump\n");
    std::vector<ScriptEvent> events;
    std::string error;
    ASSERT_TRUE(ParseScript(out.str(), "rec.txt", events, &error)) << error;
    // Fatal on a mismatch, since events[2], the first line of frame 9, is indexed next.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2].command, "pointer-down-at");
    EXPECT_EQ(events[2].when, 9);
}

}  // namespace
}  // namespace jb
