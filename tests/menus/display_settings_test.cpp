// The desktop settings as a player reaches them: Settings, then DISPLAY, each choice
// stored and lit; camera shake OFF; and the results of a slowed run saying so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/headless.h"
#include "tests/support/temp_dir.h"
#include "vocabulary/pref_keys.h"

namespace jb {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// Drives the whole app headless with scripted pointer and preference commands, then checks the
// state it leaves in a JSON dump. Run writes the script, launches the app and returns the last
// line of the dump; Object then picks one scene object out of that line by its path. Since the
// tests see just this end state, a script needs some frames left over after its last command for
// the effect to show.
struct DisplaySettings : ::testing::Test {
    fs::path dir = jb::testing::UniqueTestDir("jb-display");
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    json Run(const std::string& scene, const std::string& script, int frames) {
        fs::path s = dir / "s.txt", out = dir / "d.jsonl";
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the app opens it.
        std::ofstream(s) << script;
        EXPECT_EQ(RunHeadless({"--headless", "--scene", scene, "--script", s.string(), "--frames",
                               std::to_string(frames), "--dump", out.string()}),
                  0);
        std::ifstream in(out);
        std::string line, last;
        while (std::getline(in, line)) last = line;
        return json::parse(last);
    }
    // The result points into the dump passed in, so the caller must keep that dump alive; nullptr
    // means no object has the path.
    static const json* Object(const json& dump, const std::string& path) {
        for (const json& o : dump["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
};

TEST_F(DisplaySettings, ChoicesAreStoredAndShown) {
    // A click is a press and a release one frame apart: click(20, ...) presses on frame 20 and
    // releases on 21.
    auto click = [](int frame, const char* name) {
        return std::to_string(frame) + " pointer-down " + name + "\n" + std::to_string(frame + 1) +
               " pointer-up " + name + "\n";
    };
    json d = Run("0",
                 click(20, "NewUserButton") + click(60, "SettingsButton") + click(90, "Shake0") +
                     click(110, "DisplayButton") + click(130, "FullscreenOn") +
                     click(140, "VsyncOff") + click(150, "Speed60"),
                 170);
    const json& p = d["prefs"];
    EXPECT_EQ(p[prefs::CSMultiplier], 0) << "shake off";
    EXPECT_EQ(p[prefs::Fullscreen], 1);
    EXPECT_EQ(p[prefs::Vsync], 0);
    EXPECT_EQ(p[prefs::GameSpeed], 60);
    const json* speed = Object(d, "Menu/DisplaySettings/Speed60");
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE((*speed)["active"].get<bool>());
    const json* settings = Object(d, "Menu/Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE((*settings)["active"].get<bool>()) << "the display page replaces Settings";
}

TEST_F(DisplaySettings, ResultsOfASlowedRunSaySo) {
    // At 100 the note must exist but stay inactive; at 75 it is active and names the speed.
    for (int speed : {100, 75}) {
        json d = Run("2", "1 pref-int GameSpeed " + std::to_string(speed) + "\n", 10);
        const json* note = Object(d, "Canvas/AssistNote");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ((*note)["active"].get<bool>(), speed < 100) << speed;
        if (speed < 100) {
            std::string text = (*note)["components"]["Text"]["text"];
            EXPECT_NE(text.find("75 %"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace jb
