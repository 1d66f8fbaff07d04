/*
 * Turns the argument list into an Options value through one table that also yields the usage text.
 * PrepareOptions calls ParseOptions, which looks each argument up, lets the row's setter convert
 * and store the value, and checks the combination once every argument has been read. The setters
 * work on a local Options, so the caller's value changes only when the whole line is accepted. The
 * two number parsers serve the setters and write their result only on success.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>

#include "app_version.h"

namespace jb {
namespace {

// Bits, so a row's modes can be tested with &: kBoth is 1 | 2 and matches either run mode.
enum Mode { kWindow = 1, kHeadless = 2, kBoth = 3 };

using Setter = std::function<bool(Options&, const std::string& value, std::string* why)>;

// One row drives parsing, the mode check and the help line. A non-null value is both the sign that
// an argument follows and the placeholder shown in the help and in the missing-value message.
struct OptionSpec {
    const char* name;
    const char* value;  // nullptr: a switch
    int modes;
    const char* help;
    Setter set;
};

// The setter stores the text unchanged and has no failure case, so an empty argument is accepted
// too.
Setter Text(std::string Options::*field) {
    return [field](Options& o, const std::string& v, std::string*) {
        o.*field = v;
        return true;
    };
}

// The value is ignored: for a switch ParseOptions passes an empty string.
Setter Flag(bool Options::*field) {
    return [field](Options& o, const std::string&, std::string*) {
        o.*field = true;
        return true;
    };
}

constexpr long long kMaxFrames = 100'000'000;  // about 19 days at 60 fps

// Built on first use and then shared by reference, so the pointers that Find returns stay valid.
// The order of the rows is the order of the help lines.
const std::vector<OptionSpec>& Table() {
    static const std::vector<OptionSpec> table = {
        {"--scene", "N|FILE", kBoth, "start in this scene (build index or scene file)",
         Text(&Options::scene)},
        {"--data-dir", "DIR", kBoth, "where the save file and settings live",
         Text(&Options::dataDir)},
        {"--cloud-dir", "DIR", kBoth, "where the local cloud save lives (default: in the data dir)",
         Text(&Options::cloudDir)},
        {"--offline", nullptr, kBoth, "sign-in to the game services fails",
         Flag(&Options::offline)},
        {"--no-ads", nullptr, kBoth, "no ad is ever shown", Flag(&Options::noAds)},
        {"--script", "FILE", kBoth, "play a headless script (in the window: frame for frame)",
         Text(&Options::script)},
        {"--frames", "K", kBoth, "stop after K frames",
         [](Options& o, const std::string& v, std::string* why) {
             if (ParseWhole(v, 1, kMaxFrames, &o.frames)) return true;
             *why = "needs a whole number of frames from 1 to " + std::to_string(kMaxFrames);
             return false;
         }},
        {"--seconds", "T", kHeadless, "stop after T seconds of game time (default 10)",
         [](Options& o, const std::string& v, std::string* why) {
             // The lower bound of ParseReal is inclusive, so 0 passes it and needs the second
             // test. The 0 already stored does no harm, because the failure discards the local
             // Options.
             if (ParseReal(v, 0, 1e6, &o.seconds) && o.seconds > 0) return true;
             *why = "needs a number of seconds above 0 and at most 1000000";
             return false;
         }},
        {"--dt", "SECONDS", kHeadless, "frame length (default 1/60)",
         [](Options& o, const std::string& v, std::string* why) {
             if (ParseReal(v, 0, 1, &o.dt) && o.dt > 0) return true;
             *why = "needs a frame length above 0 and at most 1 second";
             return false;
         }},
        {"--seed", "S", kHeadless, "seed of the random draws (default 1)",
         [](Options& o, const std::string& v, std::string* why) {
             long long s = 0;
             if (!ParseWhole(v, 0, 9'007'199'254'740'991LL, &s)) {
                 *why = "needs a whole number from 0 to 2^53 - 1";
                 return false;
             }
             // The range check rules out negative values, so the cast keeps the number. seedGiven
             // tells an explicit --seed 1 from the default 1.
             o.seed = static_cast<unsigned long long>(s);
             o.seedGiven = true;
             return true;
         }},
        {"--dump", "FILE", kHeadless, "write state dumps as JSON lines", Text(&Options::dump)},
        {"--record", "FILE", kWindow, "write the inputs of this session as a headless script",
         Text(&Options::record)},
        {"--screenshot", "FILE", kWindow, "save a PNG after --frames frames (default 60) and quit",
         Text(&Options::screenshot)},
        {"--fullscreen", nullptr, kWindow, "start in fullscreen this time",
         [](Options& o, const std::string&, std::string*) { return o.fullscreen = true, true; }},
        {"--windowed", nullptr, kWindow, "start in a window this time",
         [](Options& o, const std::string&, std::string*) { return o.fullscreen = false, true; }},
        {"--no-vsync", nullptr, kWindow, "do not wait for the display (frames stay capped)",
         Flag(&Options::noVsync)},
        {"--timing", nullptr, kWindow, "print frame timing when quitting", Flag(&Options::timing)},
        {"--log-level", "LEVEL", kBoth, "error, warning, info (default) or debug",
         [](Options& o, const std::string& v, std::string* why) {
             if (auto level = ParseLogLevel(v)) return o.logLevel = level, true;
             *why = "must be error, warning, info or debug";
             return false;
         }},
        {"--headless", nullptr, kBoth, "run without window or audio (see docs/headless.md)",
         Flag(&Options::headless)},
        {"--version", nullptr, kBoth, "print the version and exit", Flag(&Options::version)},
        {"--help", nullptr, kBoth, "print this help and exit", Flag(&Options::help)},
    };
    return table;
}

// An exact, case-sensitive match; null for an unknown name, and a shortened name such as --head is
// unknown.
const OptionSpec* Find(const std::string& name) {
    for (const OptionSpec& s : Table())
        if (name == s.name) return &s;
    return nullptr;
}

// Checks that need every option: the mode of each, and pairs that exclude each other.
bool CheckCombination(const std::vector<std::string>& given, const Options& o, std::string* error) {
    // The mode comes from the finished options, so --headless may stand anywhere: "--dump f
    // --headless" passes just as the reverse order does.
    int mode = o.headless ? kHeadless : kWindow;
    for (const std::string& name : given) {
        // Not null here, because ParseOptions records only names that Find has already resolved.
        const OptionSpec* s = Find(name);
        if (!(s->modes & mode)) {
            *error = name + (o.headless ? " works only in the window" : " needs --headless");
            return false;
        }
    }
    // Help and version need neither a scene nor usable paths, so the checks below are skipped; the
    // mode check above still applies to them.
    if (o.help || o.version) return true;
    // Both start at -1 and their setters accept only values above 0, so >= 0 means that the option
    // was given.
    if (o.frames >= 0 && o.seconds >= 0) {
        *error = "give --seconds or --frames, not both";
        return false;
    }
    if (o.headless && o.scene.empty()) {
        *error = "--scene is required with --headless";
        return false;
    }
    // With an error_code is_directory returns false instead of throwing, so a path that does not
    // exist passes here and is left to the code that opens it.
    std::error_code ec;
    if (!o.scene.empty() && std::filesystem::is_directory(o.scene, ec)) {
        *error = "--scene " + o.scene + ": is a folder, not a scene file";
        return false;
    }
    for (const std::string* file : {&o.script, &o.dump, &o.record, &o.screenshot})
        if (!file->empty() && std::filesystem::is_directory(*file, ec)) {
            *error = *file + ": is a folder, not a file";
            return false;
        }
    return true;
}

}  // namespace

// With the range 1 to 100, "60" gives 60, while "60x", " 60", "+60" and "0" are refused and leave
// *out untouched.
bool ParseWhole(const std::string& text, long long min, long long max, long long* out) {
    // strtoll alone takes leading blanks, a "+" and stops at the first stray character.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
        return false;
    // strtoll reports overflow through errno and never clears it, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // A lone "-" passes the first test but converts nothing: end stays on the minus, which is not
    // the terminator, and the text is refused.
    if (errno != 0 || *end != '\0' || end == text.c_str() || v < min || v > max) return false;
    *out = v;
    return true;
}

// Looser in form than ParseWhole: a leading "+" and exponents are accepted, so "1e-2" gives 0.01.
bool ParseReal(const std::string& text, double min, double max, double* out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan". The finite test is needed for the latter, since both
    // range comparisons are false for a NaN.
    if (errno != 0 || *end != '\0' || end == text.c_str() || !std::isfinite(v) || v < min ||
        v > max)
        return false;
    *out = v;
    return true;
}

// A repeated option runs its setter again, so the last one wins: "--frames 5 --frames 9" gives 9.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string* error) {
    Options o;
    std::vector<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The short form has no table row, so it is handled before the lookup, which would call it
        // unknown.
        if (a == "-h") {
            o.help = true;
            continue;
        }
        const OptionSpec* s = Find(a);
        if (!s) {
            *error = "unknown option " + a + " (try --help)";
            return false;
        }
        std::string value;
        if (s->value) {
            if (i + 1 >= args.size()) {
                *error = a + " needs a value (" + s->value + ")";
                return false;
            }
            // The next argument is taken whatever it looks like, so in "--dt -1" the setter sees
            // "-1" and refuses it with its own message.
            value = args[++i];
        }
        std::string why;
        if (!s->set(o, value, &why)) {
            *error = a + " " + value + ": " + why;
            return false;
        }
        given.push_back(a);
    }
    if (!CheckCombination(given, o, error)) return false;
    out = o;
    return true;
}

// Errors come first: "--help --bogus" prints the error and returns 2, not the help.
int PrepareOptions(const std::vector<std::string>& args, Options& out) {
    std::string error;
    if (!ParseOptions(args, out, &error)) {
        std::cerr << "jetbolt: " << error << '\n';
        return 2;
    }
    // Tested before version, so giving both prints only the usage text.
    if (out.help) {
        std::cout << UsageText(out.headless);
        return 0;
    }
    if (out.version) {
        std::cout << VersionText("jetbolt");
        return 0;
    }
    return -1;
}

std::string UsageText(bool headless) {
    std::ostringstream s;
    s << (headless ? "usage: jetbolt --headless --scene N|FILE [options]\n"
                   : "usage: jetbolt [options]\n");
    int mode = headless ? kHeadless : kWindow;
    for (const OptionSpec& o : Table()) {
        // --headless is left out of its own list because the usage line already shows it.
        if (!(o.modes & mode) || (headless && std::string(o.name) == "--headless")) continue;
        std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        // Help texts line up after 20 characters: "--frames K" has 10 and gets 10 spaces. A left
        // part of 20 or more still gets one space, which also keeps the unsigned subtraction from
        // wrapping.
        s << "  " << left << std::string(left.size() < 20 ? 20 - left.size() : 1, ' ') << o.help
          << '\n';
    }
    if (!headless) s << "Keys: F11 or Alt+Enter fullscreen, F12 screenshot, F3 frame overlay.\n";
    return s.str();
}

std::string VersionText(const std::string& program) {
    return program + " " + kVersion + "\n" + kLicenceLine + "\n";
}

}  // namespace jb
