/*
 * Turns a validated way through a map into a headless script by playing it on a real session and
 * keeping the inputs given. WriteReplay validates the map, has DriveBoss or DriveLevel fill the
 * list of script lines, and writes them below a short header. DriveLevel loads the map, follows
 * the report's stages in order, each with the envelope of its own player level, then runs on past
 * the end and adds a dump. The output file is not opened until a drive has succeeded, so a failed
 * one leaves an earlier replay as it was.
 */
#include "app/levels/replay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/levels/boss_replay.h"
#include "app/levels/driver.h"
#include "app/levels/session.h"
#include "hero/character_controller_2d.h"
#include "hero/player_movement.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "props/platform_movement.h"
#include "props/switch_on_off.h"

namespace jb::levels {

bool DriveLevel(const std::filesystem::path& assets, const std::filesystem::path& map,
                const LevelReport& report, Envelopes& envelopes, std::vector<ScriptLine>& out,
                std::string* error) {
    // At the map's player level, which the script sets first.
    Session s(assets, report.playerLevel);
    s.feetBelowOrigin = 1;
    std::filesystem::path rel = std::filesystem::absolute(map);
    if (!s.Load({-1, rel.generic_string()}, error)) return false;
    LevelMap lm;
    if (!ReadLevelMap(map, lm, error)) return false;
    Driver d(s, out);
    auto fail = [&](const std::string& why) {
        if (error)
            *error = report.map + ": " + why + " (frame " + std::to_string(s.frame()) +
                     ", energy " + std::to_string(d.health) + ", last at " + At(d.last) + ")";
        return false;
    };
    // Set after the load but before the first frame, which is where the written script has it too,
    // on frame 1.
    if (report.levelCharged) s.engine().prefs().SetInt("LevelCharged", report.levelCharged);
    for (int i = 0; i < 40; ++i) d.Frame();  // the controller's rate limits
    {
        const Envelope* env = envelopes.Get(report.playerLevel, error);
        if (!env) return false;
        // The assumed 1 gives way to the measured distance before a stage is followed, since
        // Feet() subtracts it from the hero's height.
        s.feetBelowOrigin = env->feetBelowOrigin;
    }
    int index = 0;
    for (const Stage& stage : report.stages) {
        const Envelope* env = envelopes.Get(stage.playerLevel, error);
        if (!env) return false;
        std::string why;
        if (!FollowWay(d, *env, stage.steps, stage.goal.object, index, &why)) return fail(why);
        if (stage.settle) d.Axis(0);
        for (int k = 0; k < stage.settle; ++k)
            if (!d.Frame()) return fail("the hero died at " + stage.goal.object);
    }
    // Through the door (or past the marker): let the scene finish.
    d.Axis(0);
    const SceneRef scene = s.engine().activeScene();
    // Waits at most 600 frames, 10 seconds, and leaves early after 30 frames in another scene: if
    // the 100th frame is the first one there, the 129th is the last.
    for (int i = 0, after = 0; i < 600 && after < 30; ++i) {
        d.Frame();
        if (s.engine().activeScene().path != scene.path ||
            s.engine().activeScene().buildIndex != scene.buildIndex)
            ++after;
    }
    // A script's dump is written after its frame, so the number of the last frame run makes it
    // show the state this drive ended in.
    out.push_back({s.frame(), "dump"});
    return true;
}

bool WriteReplay(const std::filesystem::path& assets, const std::filesystem::path& map,
                 const std::filesystem::path& outFile, std::string* error) {
    Envelopes envelopes(assets);
    LevelReport r = ValidateLevel(assets, map, envelopes);
    if (!r.ok()) {
        if (error) *error = r.errors.front();
        return false;
    }
    std::vector<ScriptLine> lines;
    std::string why;
    if (r.stageMarker) {
        // The boss level: played until its fifth stage.
        if (!DriveBoss(assets, map, r.playerLevel, 5, lines, error)) return false;
    } else if (!DriveLevel(assets, map, r, envelopes, lines, &why)) {
        Envelopes ground(assets, true);
        LevelReport onFoot = ValidateLevel(assets, map, ground);
        // The failed drive's inputs have to go, or they would mix with those of the way on foot.
        lines.clear();
        if (!onFoot.ok() || !DriveLevel(assets, map, onFoot, ground, lines, error)) {
            if (error)
                *error = why + "; on foot: " + (onFoot.ok() ? *error : onFoot.errors.front());
            return false;
        }
    }
    std::ofstream out(outFile);
    if (!out) {
        if (error) *error = "cannot write " + outFile.string();
        return false;
    }
    out << "# " << r.map << ", player level " << r.playerLevel
        << ": written by jetbolt-levels replay "
        << (r.stageMarker ? "playing the boss fight to the fifth stage;\n"
                          : "from the way the validator found;\n")
        << "# run it again after the hero's movement changes.\n";
    // The hero reads his level when he is created: before the scene loads.
    if (r.playerLevel > 1) out << "0 player-level " << r.playerLevel << "\n";
    // As the menu sets it: it picks where the door leads.
    if (r.levelCharged) out << "1 pref-int LevelCharged " << r.levelCharged << "\n";
    // ScriptPlayer sorts stably by frame, so lines that share a frame act in the order written
    // here, the header's before the driver's.
    for (const ScriptLine& l : lines) out << l.frame << " " << l.text << "\n";
    return true;
}

}  // namespace jb::levels
