/*
 * Reads input scripts into events and writes events back as script lines. LoadScript fetches the
 * file and passes its text to ParseScript, which checks each line against the command table before
 * it appends an event. Argument counts and number ranges are settled there, so ScriptNumber
 * converts later without checking again.
 */
#include "app/script.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/services/safe_file.h"

namespace jb {
namespace {
// Command name -> argument kinds: s a word, n a number, i a whole number;
// upper case marks an optional last argument.
const std::map<std::string, std::string>& Commands() {
    // The length of the string is the largest argument count and its lower case letters are the
    // smallest: "nnI" takes two or three arguments, "" none.
    static const std::map<std::string, std::string> c = {
        {"press", "s"},           {"release", "s"},           {"tap", "s"},
        {"axis", "sn"},           {"joystick", "nn"},         {"pointer-down", "sI"},
        {"pointer-up", "sI"},     {"pointer-down-at", "nnI"}, {"pointer-move-at", "nnI"},
        {"pointer-up-at", "nnI"}, {"pref-int", "si"},         {"pref-float", "sn"},
        {"load-scene", "s"},      {"place", "snn"},           {"dump", ""},
        {"player-level", "i"},
    };
    return c;
}

// Numbers in scripts are world positions, screen pixels, axis values and preferences: whole
// text, finite, and within these bounds, so nothing later converts them out of range.
constexpr double kMaxValue = 1e7;
constexpr double kMaxFrame = 1e9;  // about six months at 60 frames a second
constexpr double kMaxSeconds = 1e7;

// May write out even when it returns false, so the value counts only after success. Comparing end
// with the full size refuses trailing characters as well as an embedded zero byte.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);  // overflow gives infinity, refused below
    return end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

// Events are appended to out without clearing it, and those from lines before a bad one stay
// there.
bool ParseScript(const std::string& text, const std::string& file, std::vector<ScriptEvent>& out,
                 std::string* error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Returns false so that each check can report and leave in one statement.
    auto fail = [&](const std::string& why) {
        if (error) *error = file + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A # starts a comment even inside a word, and the split below knows no quotes, so an
        // argument can hold neither a # nor a blank.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        if (w.size() < 2) return fail("expected \"<when> <command> [arguments]\"");
        ScriptEvent e;
        e.line = lineNo;
        std::string when = w[0];
        // "2.5s" becomes the time 2.5. A lone "s" leaves an empty text, which ParseNumber refuses.
        if (!when.empty() && when.back() == 's') {
            e.atTime = true;
            when.pop_back();
        }
        if (!ParseNumber(when, e.when) || e.when < 0)
            return fail("bad time or frame '" + w[0] + "'");
        if (!e.atTime && std::floor(e.when) != e.when)
            return fail("a frame number is a whole number");
        if (e.when > (e.atTime ? kMaxSeconds : kMaxFrame))
            return fail("'" + w[0] + "' is too far ahead (at most " +
                        (e.atTime ? "10000000 seconds" : "frame 1000000000") + ")");
        e.command = w[1];
        e.args.assign(w.begin() + 2, w.end());
        auto it = Commands().find(e.command);
        if (it == Commands().end()) return fail("unknown command '" + e.command + "'");
        const std::string& kinds = it->second;
        size_t required = 0;
        for (char k : kinds)
            if (std::islower(static_cast<unsigned char>(k))) ++required;
        if (e.args.size() < required || e.args.size() > kinds.size())
            return fail("wrong number of arguments for '" + e.command + "'");
        // The count check above keeps i within kinds. Lower-casing the letter makes an optional
        // argument, once given, obey the same rule as a required one.
        for (size_t i = 0; i < e.args.size(); ++i) {
            char k = static_cast<char>(std::tolower(static_cast<unsigned char>(kinds[i])));
            double v = 0;
            if (k == 's') continue;
            if (!ParseNumber(e.args[i], v)) return fail("'" + e.args[i] + "' is not a number");
            // ParseNumber yields a double, so the 32-bit limits are tested here, before
            // ScriptPlayer casts the value to int.
            if (k == 'i' && (std::floor(v) != v || v < INT32_MIN || v > INT32_MAX))
                return fail("'" + e.args[i] + "' is not a whole number within 32 bits");
            if (k == 'n' && std::fabs(v) > kMaxValue)
                return fail("'" + e.args[i] + "' is out of range (at most 1e7 either way)");
        }
        out.push_back(std::move(e));
    }
    return true;
}

bool LoadScript(const std::string& file, std::vector<ScriptEvent>& out, std::string* error) {
    std::string why;
    auto bytes = ReadWholeFile(file, &why, kMaxScriptBytes);
    if (!bytes) {
        if (error) *error = file + ": cannot open the script (" + why + ")";
        return false;
    }
    return ParseScript(std::string(bytes->begin(), bytes->end()), file, out, error);
}

double ScriptNumber(const std::string& s) {
    return std::strtod(s.c_str(), nullptr);
}

std::string FormatScriptEvent(const ScriptEvent& e) {
    std::ostringstream o;
    // Fixed notation avoids exponents: 2.5 becomes "2.500000s", which ParseScript reads back as a
    // time.
    if (e.atTime) {
        o.precision(6);
        o << std::fixed << e.when << "s";
    } else {
        // Printed as an integer, because a stream would by default write the double 1000000 as
        // 1e+06.
        o << static_cast<long long>(e.when);
    }
    o << ' ' << e.command;
    for (const std::string& a : e.args) o << ' ' << a;
    return o.str();
}

}  // namespace jb
