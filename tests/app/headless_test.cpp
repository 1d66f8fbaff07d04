// The headless runner on the sandbox: deterministic dumps, boxes at rest,
// the trigger zone's log lines, and scripts.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/headless.h"
#include "app/script.h"
#include "platform/audio/sound_bank.h"
#include "platform/services/safe_file.h"
#include "progression/save_format/nrbf_writer.h"
#include "progression/save_system.h"
#include "run/manager.h"
#include "tests/support/files.h"

namespace jb {
namespace {
using jb::testing::ReadText;

namespace fs = std::filesystem;
using json = nlohmann::json;

// Reads a dump file, which holds one JSON document per line. An empty or malformed line makes
// json::parse throw, which gtest reports as a failure of the test.
std::vector<json> Lines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

// gtest builds a new fixture for each test, so each gets its own scratch folder, emptied before
// the test and removed after it.
struct HeadlessTest : ::testing::Test {
    fs::path dir = jb::testing::UniqueTestDir("jb-headless");
    std::string sandbox = std::string(JB_SOURCE_ASSETS) + "/scenes/sandbox.tmj";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Calls the runner inside the test process and returns its exit code. Static state therefore
    // carries over from one run to the next unless the runner resets it. The arguments are taken
    // by value, so adding the mode in front does not touch the caller's list.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "--headless");
        return RunHeadless(args);
    }
};

// What an earlier run left in class-wide state (here a pause never resumed)
// does not reach the next run.
TEST_F(HeadlessTest, EveryRunStartsFromAFreshRunState) {
    // Both values are the opposite of a fresh run's, false and 0, so the dump shows whether the
    // runner reset them.
    manager::gameisPaused = true;
    manager::score = 42;
    fs::path out = dir / "boss.jsonl";
    ASSERT_EQ(
        Run({"--scene", std::string(JB_SOURCE_ASSETS) + "/scenes/test/runflow_boss_arena.json",
             "--frames", "1", "--dump", out.string()}),
        0);
    std::vector<json> dumps = Lines(ReadText(out));
    ASSERT_FALSE(dumps.empty());
    // Points into dumps, which has to stay alive and unchanged while it is used. It stays null if
    // no object has a manager, and the ASSERT below stops the test before it is read.
    const json* run = nullptr;
    for (const json& o : dumps.back()["objects"])
        if (o["components"].contains("manager")) run = &o["components"]["manager"];
    ASSERT_NE(run, nullptr);
    EXPECT_EQ((*run)["gameisPaused"], false);
    EXPECT_EQ((*run)["score"], 0);
}

TEST_F(HeadlessTest, SandboxComesToRestAndRunsAreIdentical) {
    fs::path a = dir / "a.jsonl", b = dir / "b.jsonl", script = dir / "s.txt";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the runner opens it. The script mixes both ways of giving a time: frames 30 and
    // 45, and one second, which is frame 60.
    std::ofstream(script) << "30 press Jump\n45 release Jump\n1s axis Horizontal 1\n";
    ASSERT_EQ(Run({"--scene", sandbox, "--seconds", "5", "--script", script.string(), "--dump",
                   a.string()}),
              0);
    ASSERT_EQ(Run({"--scene", sandbox, "--seconds", "5", "--script", script.string(), "--dump",
                   b.string()}),
              0);
    // The two runs differ only in the name of the dump file, so their contents must match byte for
    // byte.
    std::string ta = ReadText(a);
    ASSERT_FALSE(ta.empty());
    EXPECT_EQ(ta, ReadText(b)) << "same inputs, same dump";

    std::vector<json> dumps = Lines(ta);
    // The script asks for no dump, so the only one is made at the end of the run: 5 seconds at 60
    // steps each is frame 300.
    ASSERT_EQ(dumps.size(), 1u);
    const json& d = dumps.back();
    EXPECT_EQ(d["frame"], 300);
    int crates = 0;
    for (const json& o : d["objects"]) {
        // rfind with position 0 tests for a prefix: Crate4 counts, other objects are skipped.
        if (o["name"].get<std::string>().rfind("Crate", 0) != 0) continue;
        ++crates;
        // The sum of both speeds has to be small, so a crate still sliding or still falling is
        // caught either way.
        EXPECT_LT(
            std::abs(o["velocity"][0].get<double>()) + std::abs(o["velocity"][1].get<double>()),
            0.05)
            << o["name"] << " still moving";
        EXPECT_GT(o["position"][1].get<double>(), 2.0) << o["name"] << " fell through the ground";
    }
    // Without the count, a scene with no crates would pass the loop above without checking
    // anything.
    EXPECT_EQ(crates, 5);
    std::vector<std::string> texts;
    for (const json& l : d["log"]) texts.push_back(l["text"]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Zone begin Crate4"), texts.end());
    // The text goes on with a measured value, so only its fixed beginning is compared.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.rfind("Zone end Crate4 after ", 0) == 0;
    }));
}

TEST_F(HeadlessTest, ScriptDumpsAndPreferences) {
    fs::path script = dir / "s.txt", out = dir / "out.jsonl";
    // Events of one frame run in the order of their lines, so each dump already holds the
    // preference set just before it. 0.5 s at 60 steps per second is frame 30. The run itself adds
    // a third dump at its end, frame 60.
    std::ofstream(script) << "# set a key, dump twice\n"
                             "10 pref-int Joystick 1\n"
                             "10 dump\n"
                             "0.5s pref-float BGMVolume -20.5\n"
                             "0.5s dump\n";
    ASSERT_EQ(Run({"--scene", sandbox, "--frames", "60", "--script", script.string(), "--dump",
                   out.string()}),
              0);
    std::vector<json> dumps = Lines(ReadText(out));
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["frame"], 10);
    EXPECT_EQ(dumps[0]["prefs"]["Joystick"], 1);
    EXPECT_EQ(dumps[1]["frame"], 30);
    EXPECT_DOUBLE_EQ(dumps[1]["prefs"]["BGMVolume"].get<double>(), -20.5);
    EXPECT_EQ(dumps[2]["frame"], 60);
}

TEST_F(HeadlessTest, BadInvocationsFailCleanly) {
    fs::path bad = dir / "bad.txt";
    std::ofstream(bad) << "10 jump-around\n";
    // Exit code 2 stands for a run that could not be set up from its arguments: here a script with
    // an unknown command, below a missing scene.
    EXPECT_EQ(Run({"--scene", sandbox, "--script", bad.string()}), 2);
    EXPECT_EQ(Run({"--frames", "3"}), 2);
    // The arguments are well formed, but the scene file does not exist, which has its own code, 3.
    EXPECT_EQ(Run({"--scene", (dir / "nothing.tmj").string(), "--frames", "3"}), 3);
}

// Headless runs hear nothing, so they render no sound: the level plays its
// cues and music on clips that only know their length.
TEST_F(HeadlessTest, ALevelRunRendersNoSound) {
    // The sound bank is shared by the whole process, so an earlier test may have rendered some
    // sounds already. Only those not yet rendered are watched; for the others the check would fail
    // through no fault of this run.
    std::vector<std::string_view> fresh;
    for (std::string_view name : SoundBank::Names())
        if (!SoundBank::Find(name)->rendered()) fresh.push_back(name);
    fs::path out = dir / "level.jsonl";
    ASSERT_EQ(Run({"--scene", "3", "--script",
                   std::string(JB_SOURCE_ASSETS) + "/scripts/levels/level1.txt", "--frames", "600",
                   "--dump", out.string()}),
              0);
    // Proves that the level did play a cue; a silent run would pass the check below without
    // showing anything.
    EXPECT_NE(ReadText(out).find("\"miniJump\""), std::string::npos)
        << "the hero jumped with a cue";
    for (std::string_view name : fresh) EXPECT_FALSE(SoundBank::Find(name)->rendered()) << name;
}

TEST(Script, ParsesFramesTimesAndRejectsBadLines) {
    std::vector<ScriptEvent> ev;
    std::string error;
    // Two events come out of this text: the part after the hash is dropped instead of becoming a
    // third argument of axis, and the blank line is skipped.
    ASSERT_TRUE(ParseScript("5 press Jump\n1.25s axis Horizontal 0.5 # right\n\n", "s", ev, &error))
        << error;
    ASSERT_EQ(ev.size(), 2u);
    // A bare number counts frames; the trailing s makes the time one in seconds.
    EXPECT_FALSE(ev[0].atTime);
    EXPECT_EQ(ev[0].when, 5);
    EXPECT_TRUE(ev[1].atTime);
    EXPECT_EQ(ev[1].args, (std::vector<std::string>{"Horizontal", "0.5"}));
    EXPECT_EQ(FormatScriptEvent(ev[0]), "5 press Jump");
    // Among these are a time that is no number, a missing command, a missing button name, half a
    // frame without the s, an unknown command, a negative frame, and values of the wrong kind for
    // an axis or an integer preference.
    for (const char* bad :
         {"x press Jump", "5", "5 press", "2.5 press Jump", "5 fly Jump", "-1 dump",
          "5 axis Horizontal fast", "5 pref-int Joystick 1.5", "5 joystick 1"}) {
        std::vector<ScriptEvent> e;
        EXPECT_FALSE(ParseScript(bad, "s", e, &error)) << bad;
        // The message begins with the source name passed to ParseScript and the line number,
        // counted from 1.
        EXPECT_EQ(error.rfind("s:1: ", 0), 0u) << error;
    }
}

TEST_F(HeadlessTest, APlaySceneStartedDirectlyPlaysWithTheSaveOfItsDataFolder) {
    fs::create_directories(dir / "data");
    // The braces zero the fields that are not set here. Level 5 is told apart from a hero without
    // a save, who has level 1.
    nrbf::PlayerDataRecord player{};
    player.playerLevel = player.platformLevel = 5;
    std::string why;
    ASSERT_TRUE(
        WriteFileAtomic(dir / "data" / SaveSystem::kFileName, nrbf::WritePlayerData(player), &why))
        << why;
    fs::path out = dir / "d.jsonl";
    ASSERT_EQ(Run({"--scene", "3", "--data-dir", (dir / "data").string(), "--frames", "2", "--dump",
                   out.string()}),
              0);
    std::vector<json> dumps = Lines(ReadText(out));
    ASSERT_FALSE(dumps.empty());
    int heroes = 0, effects = 0;
    for (const json& o : dumps.back()["objects"]) {
        const json& c = o["components"];
        if (c.contains("PlayerMovement")) {
            ++heroes;
            EXPECT_EQ(c["PlayerMovement"]["level"], 5);
        }
        // Whether each effect plays is in the dump, for the damage bands.
        if (c.contains("ParticleSystem")) {
            ++effects;
            EXPECT_TRUE(c["ParticleSystem"]["isPlaying"].is_boolean());
        }
    }
    // The level check above runs only if a hero is found, so exactly one is required here.
    EXPECT_EQ(heroes, 1);
    EXPECT_GT(effects, 0);
}

// A script's frame 0 runs before the first scene loads, so "player-level" gives
// the hero his level as the profile would (clamped to 1..9); later it waits for
// the next hero. A scene file has no data store to set.
TEST_F(HeadlessTest, ScriptSetsThePlayerLevelBeforeTheSceneLoads) {
    struct Case {
        std::string scene, script;
        int level;  // the hero's; -1: refused on stderr
    } cases[] = {
        {"3", "0 player-level 4\n", 4},
        {"3", "0 player-level 40\n", 9},
        {"3", "1 player-level 4\n", 1},
        {sandbox, "0 player-level 4\n", -1},
    };
    // 40 is cut down to 9. Set at frame 1, the level comes too late for the hero already in the
    // scene, who keeps 1.
    for (const Case& c : cases) {
        fs::path script = dir / "s.txt", out = dir / "d.jsonl";
        std::ofstream(script) << c.script;
        ::testing::internal::CaptureStderr();
        // The refused command also ends with 0: a script line that fails while running does not
        // fail the run.
        ASSERT_EQ(Run({"--scene", c.scene, "--frames", "2", "--script", script.string(), "--dump",
                       out.string()}),
                  0);
        std::string err = ::testing::internal::GetCapturedStderr();
        if (c.level < 0) {
            EXPECT_NE(err.find("script line 1: no data store"), std::string::npos) << err;
            continue;
        }
        // 0 lies outside 1..9, so a dump without a hero cannot match an expected level.
        int level = 0;
        std::vector<json> dumps = Lines(ReadText(out));
        for (const json& o : dumps.back()["objects"])
            if (o["components"].contains("PlayerMovement"))
                level = o["components"]["PlayerMovement"]["level"];
        EXPECT_EQ(level, c.level) << c.script;
    }
}

TEST_F(HeadlessTest, ProblemsDuringTheRunAlsoGoToStderr) {
    fs::path script = dir / "s.txt";
    std::ofstream(script) << "2 pointer-down NoSuchButton\n3 load-scene "
                          << (dir / "missing.tmj").string() << "\n";
    ::testing::internal::CaptureStderr();
    int rc = Run({"--scene", sandbox, "--frames", "6", "--script", script.string()});
    std::string err = ::testing::internal::GetCapturedStderr();
    // A scene missing in the middle of a run leaves the exit code at 0, unlike a missing first
    // scene, which gives 3.
    EXPECT_EQ(rc, 0);
    EXPECT_NE(err.find("script line 1: no active object NoSuchButton"), std::string::npos) << err;
    EXPECT_NE(err.find("missing.tmj"), std::string::npos) << err;
}

// Training teaches, then gets out of the way: the help shows at the start unless switched
// off and hides after a while, a checkpoint that grants a move says so in both languages in
// the help's place (the full help would cover what the move is for), and no banner ever covers
// the playfield.
TEST_F(HeadlessTest, TrainingHelpShowsAtStartAndWithEachNewMove) {
    struct Case {
        const char* prefs;
        bool help;
    };
    // An empty prefix leaves the Help preference unset, which has to act like 2, on; 1 switches
    // the help off.
    for (const Case& c :
         {Case{"", true}, Case{"1 pref-int Help 1\n", false}, Case{"1 pref-int Help 2\n", true}}) {
        SCOPED_TRACE(c.prefs);
        fs::path script = dir / "s.txt", out = dir / "d.jsonl";
        // Dumps: the start, after the help's time, just after checkpoint 2, long after it.
        std::ofstream(script) << c.prefs
                              << "2 dump\n14s dump\n15s pref-int CheckPointNumber 2\n"
                                 "15.1s dump\n22s dump\n";
        // The run lasts a little longer than the last scripted dump at 22 s, so that dump is
        // certain to be made. Further dumps are allowed, but only the first four are read.
        ASSERT_EQ(Run({"--scene", "9", "--seconds", "22.2", "--script", script.string(), "--dump",
                       out.string()}),
                  0);
        std::vector<json> dumps = Lines(ReadText(out));
        ASSERT_GE(dumps.size(), 4u);
        struct Seen {
            bool help = false, notice = false, banner = false;
            std::string text;
        };
        // Boils one dump down to what the player would see. An object that is absent counts as
        // hidden, since the flags start as false.
        auto seen = [](const json& dump) {
            Seen s;
            for (const json& o : dump["objects"]) {
                const bool active = o["active"].get<bool>();
                if (o["path"] == "TrainingHelp/Texts") s.help = active;
                if (o["path"] == "TrainingHelp/MoveNotice") s.notice = active;
                if (o["path"] == "TrainingHelp/MoveNotice/Text")
                    s.text = o["components"]["Text"]["text"].get<std::string>();
                // Collects over all objects, so one active banner anywhere is enough.
                s.banner |= o["name"] == "AdBanner" && active;
            }
            return s;
        };
        // Indexed by dump. The help shows at most in the first, at frame 2. The notice shows only
        // in the third, 0.1 s after the checkpoint is set, and is gone 7 s after it.
        const bool help[] = {c.help, false, false, false};
        const bool notice[] = {false, false, true, false};
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            Seen s = seen(dumps[i]);
            EXPECT_EQ(s.help, help[i]);
            EXPECT_EQ(s.notice, notice[i]);
            EXPECT_FALSE(s.banner);
            // The recorded service calls also catch a banner that was asked for but was not on
            // screen at the moment of the dump.
            for (const json& call : dumps[i]["services"])
                EXPECT_NE(call.get<std::string>().rfind("ads.banner show", 0), 0u) << call;
        }
        // English has to come first, at the very start of the text, and Spanish has to start a
        // line of its own.
        EXPECT_EQ(seen(dumps[2]).text.rfind("NEW MOVE: DASH", 0), 0u) << seen(dumps[2]).text;
        EXPECT_NE(seen(dumps[2]).text.find("\nNUEVO MOVIMIENTO: IMPULSO"), std::string::npos);
    }
}

}  // namespace
}  // namespace jb
