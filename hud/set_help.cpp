#include "hud/set_help.h"

#include "platform/prefs/prefs_store.h"
#include "platform/scene/registry.h"
#include "vocabulary/pref_keys.h"

namespace jb {

void SetHelp::Start() {
    // Only an explicit "hidden" hides; any other stored value leaves help up.
    if (prefs().GetInt(prefs::Help, prefs::defaults::Help) == prefs::kHelpHidden && help)
        help->SetActive(false);
}

void SetHelp::Register(ComponentRegistry& r) {
    r.Add<SetHelp>("SetHelp").Field("help", &SetHelp::help);
}

}  // namespace jb
