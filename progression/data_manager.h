#pragma once
// The one in-memory holder of the player's lasting progress, on the object
// tagged DataManager in the title scene; lives for the whole run. Filled from
// the save file at creation and after every sign-in, reconciled with the
// cloud copy (newest save wins).
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/saved_games.h"
#include "progression/save_format/date_time.h"

namespace jb {

class ComponentRegistry;
class MySaveManager;

class DataManager : public Component {
public:
    static void Register(ComponentRegistry& r);
    static DataManager* instance;

    int32_t scenesLoaded = 0;
    nrbf::DateTime saveDate;
    int32_t coins = 0;
    int32_t exp = 0;
    int32_t playerLevel = 1;
    int32_t platformLevel = 1;
    int32_t bestTime1 = 1000;
    int32_t bestTime2 = 1000;
    int32_t bestTime3 = 1000;
    int32_t bestTime4 = 1000;
    int32_t bestTime5 = 1000;
    int32_t bestTime6 = 1000;
    int32_t highScore1 = 0;
    int32_t highScore2 = 0;
    int32_t highScore3 = 0;
    int32_t highScore4 = 0;
    int32_t highScore5 = 0;
    int32_t highScore6 = 0;

    DataManager();

    void Awake() override;
    void OnDestroy() override;

    void LoadPlayer();
    void SavePlayer();
    void AfterLoadFromCloud(SavedGameRequestStatus status);
    void CompareLoads();
    void IncrementSceneLoad(int scene, int mode);

    MySaveManager* mySaveManager() const { return mySaveManager_.get(); }

private:
    bool SignedIn() const;
    Ref<MySaveManager> mySaveManager_;
};

}  // namespace jb
