#include "hud/set_help.h"

#include "platform/prefs/prefs_store.h"
#include "vocabulary/pref_keys.h"

namespace jb {

void SetHelp::Start() {
    // Only an explicit "hidden" hides; any other stored value leaves help up.
    if (prefs().GetInt(prefs::Help, prefs::defaults::Help) == prefs::kHelpHidden && help)
        help->SetActive(false);
}

}  // namespace jb
