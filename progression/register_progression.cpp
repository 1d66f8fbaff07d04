/*
 * Passes one registry to the static Register of nine progression components, so a single call
 * covers the whole folder. Nothing else happens here, and a component left out of this list is not
 * registered by this call.
 */
#include "progression/register_progression.h"

#include "progression/cloud_save.h"
#include "progression/cloud_save_test_panel.h"
#include "progression/coins_manager.h"
#include "progression/data_manager.h"
#include "progression/load_data_panel.h"
#include "progression/profile_manager.h"
#include "progression/reward_button_order.h"
#include "progression/save_notice.h"

namespace jb {

void RegisterProgressionComponents(ComponentRegistry& r) {
    RewardButtonOrder::Register(r);
    DataManager::Register(r);
    MySaveManager::Register(r);
    PlayService::Register(r);
    SaveNotice::Register(r);
    CoinsManager::Register(r);
    LoadDataPanel::Register(r);
    CloudSaveTest::Register(r);
    ProfileManager::Register(r);
}

}  // namespace jb
