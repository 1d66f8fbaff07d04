#pragma once
// The class-wide state that outlives scenes on purpose (the score and pause
// flag, the stage counters, the game-over figures, the run-long instances and
// the menu's app hooks), back to how a fresh start finds it. The runner calls
// it before every run and the tests before every test, so nothing one run
// leaves behind reaches the next.

namespace jb {

void ResetRunState();

}  // namespace jb
