// The level select offers BOSS from player level 6, the level its fight is
// built for: below it the button is dimmed, says so, and a click starts
// nothing; every other level stays open.
#include <gtest/gtest.h>

#include "menus/level_lock.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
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
    // The note is read at a glance: full size, under the button it explains, on
    // screen and over no button of the level select.
    void ExpectNoteReadsUnder(GameObject& note, Button& boss) {
        EXPECT_GE(note.GetComponent<Text>()->fontSize, 22);
        const Rect n = note.GetComponent<UiRect>()->ScreenRect();
        const Rect b = boss.GetComponent<UiRect>()->ScreenRect();
        EXPECT_GE(n.y, b.max().y) << "under the button";
        EXPECT_LE(n.x, b.center().x);
        EXPECT_GE(n.max().x, b.center().x);
        EXPECT_LE(n.max().x, 1280);
        Transform* select = note.transform().parent();
        ASSERT_NE(select, nullptr);
        for (int i = 0; i < select->childCount(); ++i) {
            GameObject* go = &select->GetChild(i)->gameObject();
            if (!go->activeInHierarchy() || !go->GetComponent<Button>()) continue;
            const Rect o = go->GetComponent<UiRect>()->ScreenRect();
            const bool apart =
                o.x >= n.max().x || o.max().x <= n.x || o.y >= n.max().y || o.max().y <= n.y;
            EXPECT_TRUE(apart) << "the note lies over " << go->name();
        }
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
        EXPECT_EQ(note->GetComponent<Text>()->text, "FROM LEVEL 6\nDESDE NIVEL 6");
        if (!c.open) ExpectNoteReadsUnder(*note, *boss);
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
