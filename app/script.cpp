#include "app/script.h"

#include <cmath>
#include <map>
#include <sstream>

namespace jb {
namespace {
// Command name -> (min args, max args).
const std::map<std::string, std::pair<size_t, size_t>>& Commands() {
    static const std::map<std::string, std::pair<size_t, size_t>> c = {
        {"press", {1, 1}},
        {"release", {1, 1}},
        {"tap", {1, 1}},
        {"axis", {2, 2}},
        {"joystick", {2, 2}},
        {"pointer-down", {1, 2}},
        {"pointer-up", {1, 2}},
        {"pointer-down-at", {2, 3}},
        {"pointer-move-at", {2, 3}},
        {"pointer-up-at", {2, 3}},
        {"pref-int", {2, 2}},
        {"pref-float", {2, 2}},
        {"load-scene", {1, 1}},
        {"dump", {0, 0}},
    };
    return c;
}

bool ParseNumber(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}
}  // namespace

bool ParseScript(const std::string& text, const std::string& file, std::vector<ScriptEvent>& out,
                 std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = file + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w.size() < 2) return fail("expected \"<when> <command> [arguments]\"");
        ScriptEvent e;
        e.line = lineNo;
        std::string when = w[0];
        if (!when.empty() && when.back() == 's') {
            e.atTime = true;
            when.pop_back();
        }
        if (!ParseNumber(when, e.when) || e.when < 0)
            return fail("bad time or frame '" + w[0] + "'");
        if (!e.atTime && std::floor(e.when) != e.when)
            return fail("a frame number is a whole number");
        e.command = w[1];
        e.args.assign(w.begin() + 2, w.end());
        auto it = Commands().find(e.command);
        if (it == Commands().end()) return fail("unknown command '" + e.command + "'");
        if (e.args.size() < it->second.first || e.args.size() > it->second.second)
            return fail("wrong number of arguments for '" + e.command + "'");
        out.push_back(std::move(e));
    }
    return true;
}

std::string FormatScriptEvent(const ScriptEvent& e) {
    std::ostringstream o;
    if (e.atTime) {
        o.precision(6);
        o << std::fixed << e.when << "s";
    } else {
        o << static_cast<long long>(e.when);
    }
    o << ' ' << e.command;
    for (const std::string& a : e.args) o << ' ' << a;
    return o.str();
}

}  // namespace jb
