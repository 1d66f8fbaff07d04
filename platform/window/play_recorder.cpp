/*
 * Turns input actions into script lines, one apiece, through the formatter it was given, and
 * writes them to the stream. Record keeps the order of the actions and stamps them all with the
 * frame passed in; kinds without a command are skipped and not counted.
 */
#include "platform/window/play_recorder.h"

#include <cstdio>

namespace jb {
namespace {

// 1.5 prints as 1.500 and becomes 1.5; 100 loses its zeros only back to the point, then the point
// itself; -0.0001 rounds to -0.000 and ends as 0.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    // Shortest form that reads back the same at three decimals.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

void PlayRecorder::Record(long long frame, const std::vector<InputAction>& actions) {
    for (const InputAction& a : actions) {
        std::string command;
        std::vector<std::string> args;
        switch (a.kind) {
            case InputActionKind::Press:
                command = "press", args = {a.name};
                break;
            case InputActionKind::Release:
                command = "release", args = {a.name};
                break;
            case InputActionKind::Axis:
                command = "axis", args = {a.name, Num(a.value)};
                break;
            case InputActionKind::PointerDown:
                command = "pointer-down-at";
                break;
            case InputActionKind::PointerMove:
                command = "pointer-move-at";
                break;
            case InputActionKind::PointerUp:
                command = "pointer-up-at";
                break;
            default:
                continue;
        }
        // Only the pointer kinds arrive here with args still empty.
        if (args.empty()) args = {Num(a.screen.x), Num(a.screen.y), std::to_string(a.pointer)};
        out_ << format_(frame, command, args) << '\n';
        ++lines_;
    }
    out_.flush();
}

}  // namespace jb
