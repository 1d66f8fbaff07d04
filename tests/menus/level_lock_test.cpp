// The level select offers BOSS from player level 6, the level its fight is
// built for: below it the button is dimmed, says so, and a click starts
// nothing; every other level stays open.
#include <gtest/gtest.h>

#include "menus/level_lock.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progression/data_manager.h"
#include "tests/support/title_scene.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/tags.h"

namespace jb {
namespace {

class LevelSelectLock : public testing::TitleScene {
protected:
    LevelSelectLock() : TitleScene("jb-level-lock") {}

    // Opens the level select as its menu button does, at this player level.
    void Open(int playerLevel) {
        GameObject* store = engine->FindWithTag(tags::DataManager);
        ASSERT_NE(store, nullptr);
        store->GetComponent<DataManager>()->playerLevel = playerLevel;
        GameObject* panel = engine->FindIncludingInactive("LevelSelect");
        ASSERT_NE(panel, nullptr);
        panel->SetActive(false);
        panel->SetActive(true);
        engine->Step(1.0 / 60);
    }
    Button* ButtonOf(const char* name) {
        GameObject* go = engine->Find(name);
        return go ? go->GetComponent<Button>() : nullptr;
    }
};

TEST_F(LevelSelectLock, BossWaitsForPlayerLevelSix) {
    struct Case {
        int playerLevel;
        bool open;
    };
    for (Case c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{9, true}}) {
        Open(c.playerLevel);
        Button* boss = ButtonOf("Level7");
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->interactable, c.open) << "player level " << c.playerLevel;
        GameObject* note = engine->FindIncludingInactive("Locked");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->activeInHierarchy(), !c.open) << "player level " << c.playerLevel;
        EXPECT_EQ(note->GetComponent<Text>()->text, "FROM LEVEL 6");
        for (const char* other : {"Level1", "Level6"})
            EXPECT_TRUE(ButtonOf(other)->interactable) << other << " at " << c.playerLevel;
    }
}

TEST_F(LevelSelectLock, ALockedBossClickStartsNothing) {
    Open(1);
    engine->prefs().SetInt(prefs::LevelCharged, 3);
    GameObject* boss = engine->Find("Level7");
    ASSERT_NE(boss, nullptr);
    engine->QueuePointerOnObject(*boss, 0, true);
    engine->Step(1.0 / 60);
    engine->QueuePointerOnObject(*boss, 0, false);
    engine->Steps(3, 1.0 / 60);
    EXPECT_EQ(engine->prefs().GetInt(prefs::LevelCharged, 0), 3);
    EXPECT_FALSE(engine->FindIncludingInactive("LoadingScreen")->activeSelf());
}

}  // namespace
}  // namespace jb
