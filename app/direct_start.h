#pragma once
// A play scene started straight from the command line is a new game of its
// level, as the menu's Play starts one: the checkpoint, time and results an
// earlier run left in the preferences must not carry over or be paid again.
// Preferences a replay script sets at its first frame come after, so a script
// can still resume a level at a checkpoint. The arcade run started so is one the
// level select opens: past a level's last checkpoint, not yet won.

namespace jb {

class PrefsStore;

// The "LevelCharged" value that loads a play scene, or -1 for a scene that is
// no platform level (title, arcade run, game over, scene files) or that any
// other level number loads.
int LevelForPlayScene(int buildIndex);

void StartFreshRun(PrefsStore& prefs, int buildIndex, int playerLevel);

}  // namespace jb
