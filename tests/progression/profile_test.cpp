// The profile window: the level table, buying the next level with points and
// coins, selling points, gifts and videos, the ability texts, and a save on
// every refresh.
#include <filesystem>

#include "app/game_setup.h"
#include "platform/services/ads.h"
#include "platform/ui/focus_navigator.h"
#include "progression/coins_manager.h"
#include "progression/profile_manager.h"
#include "sound/audio_manager.h"
#include "tests/progression/progression_fixture.h"
#include "vocabulary/sound_cues.h"

namespace jb::testing {
namespace {

constexpr const char* kComingSoonEN = "THERE ARE MORE HABILITIES COMING SOON IN FUTURE UPDATES";

class ProfileTest : public ProgressionTest {
protected:
    // The base SetUp only prepares folders and logs. MakeScene then creates the engine and the
    // store, so it has to run before the first CreateObject here; until then engine_ is null. The
    // coin counter gets its text before it is activated, and it exists before a window is opened
    // because Open hands it to each one.
    void SetUp() override {
        ProgressionTest::SetUp();
        MakeScene();
        GameObject& a = engine_->CreateObject("Audio");
        engine_->AddComponent<AudioManager>(a).defaultSounds = true;
        engine_->Activate(a);
        GameObject& c = engine_->CreateObject("Coins");
        coinsText_ = &engine_->AddComponent<Text>(c);
        coins_ = &engine_->AddComponent<CoinsManager>(c);
        coins_->coinsText = coinsText_;
        engine_->Activate(c);
    }

    // Plain pointers into one window's objects, so a test can read what the window wrote. The
    // engine owns the objects, and the pointers are good only until the window is destroyed or the
    // fixture drops the engine.
    struct Window {
        ProfileManager* pm;
        Text *points, *level, *next, *cost, *hint, *en, *es, *descEn, *descEs, *gP, *gC;
        Button* button;
        Slider* slider;
        ParticleSystem* burst;
        GameObject *levelUpBox, *descBox, *giftBox;
    };

    Text* NewText(GameObject& parent, const char* name) {
        GameObject& g = engine_->CreateObject(name, &parent.transform());
        return &engine_->AddComponent<Text>(g);
    }
    // Starts inactive, so a later activeSelf() of true proves that the window opened the box.
    GameObject* Box(GameObject& parent, const char* name) {
        GameObject& g = engine_->CreateObject(name, &parent.transform());
        g.SetActive(false);
        return &g;
    }

    // The store's progress, then a window on it after its first frame.
    Window Open(int level, int exp, int coins, bool buttonOn = false, bool profile = true) {
        // The store is filled before the window exists, because the window's first refresh reads
        // these values, shows them and saves them. Setting them afterwards would leave the texts
        // and the button at the old numbers until another refresh.
        store_->playerLevel = level;
        store_->exp = exp;
        store_->coins = coins;
        coins_->UpdateInfo();
        // Every call builds a new window and leaves earlier ones alive in the same engine. Tests
        // that loop over cases therefore have several windows on one store, and must look at the
        // Window they got back last.
        GameObject& go = engine_->CreateObject("Profile");
        Window w{};
        w.pm = &engine_->AddComponent<ProfileManager>(go);
        ProfileManager& p = *w.pm;
        p.profile = profile;
        p.pointsText = w.points = NewText(go, "Points");
        p.levelText = w.level = NewText(go, "Level");
        p.nextLevelText = w.next = NewText(go, "Next");
        p.requiredCoinsText = w.cost = NewText(go, "Cost");
        p.upgradeHint = w.hint = NewText(go, "Hint");
        p.lvlEN = w.en = NewText(go, "LvlEN");
        p.lvlES = w.es = NewText(go, "LvlES");
        p.descEN = w.descEn = NewText(go, "DescEN");
        p.descES = w.descEs = NewText(go, "DescES");
        p.pointsGift = w.gP = NewText(go, "PointsGift");
        p.coinsGift = w.gC = NewText(go, "CoinsGift");
        GameObject& b = engine_->CreateObject("Upgrade", &go.transform());
        p.upgradeButton = w.button = &engine_->AddComponent<Button>(b);
        // Off by default, so finding it on means that a refresh enabled it. A test passes true to
        // see what happens to a button that was already on.
        w.button->interactable = buttonOn;
        GameObject& s = engine_->CreateObject("Slider", &go.transform());
        p.slider = w.slider = &engine_->AddComponent<Slider>(s);
        GameObject& fx = engine_->CreateObject("Burst", &go.transform());
        p.levelUp = w.burst = &engine_->AddComponent<ParticleSystem>(fx);
        // Without this the burst could already be playing when the window opens, and isPlaying()
        // would say nothing about the level-up.
        w.burst->playOnAwake = false;
        p.levelUpBox = w.levelUpBox = Box(go, "LevelUpBox");
        p.descBox = w.descBox = Box(go, "DescBox");
        p.giftBox = w.giftBox = Box(go, "GiftBox");
        // Points at the window's eight reference fields, so that one loop can give each its own
        // image. Index 0 is the badge of level 2 and index 7 that of level 9.
        Ref<Image>* badges[] = {&p.level2Image, &p.level3Image, &p.level4Image, &p.level5Image,
                                &p.level6Image, &p.level7Image, &p.level8Image, &p.level9Image};
        for (Ref<Image>* r : badges) {
            GameObject& g = engine_->CreateObject("Badge", &go.transform());
            *r = &engine_->AddComponent<Image>(g);
        }
        p.coinsManager = coins_;
        // Activation comes last, when all the references are set, since the first refresh writes
        // through them. The frame lets that refresh happen, and clearing the trace drops whatever
        // opening recorded, so Cues() holds only what the test itself causes.
        engine_->Activate(go);
        Frames(1);
        Trace::Clear();
        return w;
    }
    static std::vector<std::string> Cues() { return Trace::Cues(); }

    CoinsManager* coins_ = nullptr;
    Text* coinsText_ = nullptr;
};

// Each row holds exactly the price of the next level, which pins the comparison as "at least": 20
// points and 20 coins at level 1 are enough, and the slider is exactly full. Level 9 has a price
// and an enabled button as well, although buying there is refused.
TEST_F(ProfileTest, EachLevelShowsItsCostAndEnablesTheButtonWhenAffordable) {
    struct Row {
        int level, points, coins;
    };
    const Row table[] = {{1, 20, 20},   {2, 30, 35},   {3, 50, 75},    {4, 80, 140},  {5, 130, 290},
                         {6, 210, 390}, {7, 330, 700}, {8, 500, 1250}, {9, 900, 2000}};
    for (const Row& r : table) {
        Window w = Open(r.level, r.points, r.coins);
        EXPECT_EQ(w.pm->requiredPoints, r.points) << r.level;
        EXPECT_EQ(w.pm->requiredCoins, r.coins) << r.level;
        EXPECT_EQ(w.points->text, std::to_string(r.points) + "/" + std::to_string(r.points));
        EXPECT_EQ(w.level->text, "LEVEL: " + std::to_string(r.level));
        EXPECT_EQ(w.next->text, std::to_string(r.level + 1));
        EXPECT_EQ(w.cost->text, "PRICE: " + std::to_string(r.coins) +
                                    " COINS / PRECIO: " + std::to_string(r.coins) + " MONEDAS");
        EXPECT_FLOAT_EQ(w.slider->value(), 1.f);
        EXPECT_TRUE(w.button->interactable) << r.level;
    }
}

// Short of points or coins, the line over UPGRADE says what is missing; a refresh never
// disables the button.
TEST_F(ProfileTest, ShortOfPointsOrCoinsSaysWhatIsMissing) {
    struct Case {
        int exp, coins;
        bool buttonBefore;
        float slider;
        const char* hint;
    };
    // The slider is points over the required 20: 12 / 20 = 0.6, while 28 / 20 is held at 1. Points
    // are looked at before coins, so 0 and 0 reports only the 20 missing points, and coins are
    // mentioned once the points suffice, as in 20 - 11 = 9. The last row has just enough of both
    // and leaves the line empty.
    const Case cases[] = {
        {12, 500, false, 0.6f, "POINTS MISSING: 8 / PUNTOS QUE FALTAN: 8"},
        {12, 500, true, 0.6f, "POINTS MISSING: 8 / PUNTOS QUE FALTAN: 8"},
        {20, 11, false, 1.f, "COINS MISSING: 9 / MONEDAS QUE FALTAN: 9"},
        {28, 19, true, 1.f, "COINS MISSING: 1 / MONEDAS QUE FALTAN: 1"},
        {0, 0, false, 0.f, "POINTS MISSING: 20 / PUNTOS QUE FALTAN: 20"},
        {20, 20, false, 1.f, ""},
    };
    for (const Case& c : cases) {
        Window w = Open(1, c.exp, c.coins, c.buttonBefore);
        SCOPED_TRACE(std::to_string(c.exp) + " points, " + std::to_string(c.coins) + " coins");
        EXPECT_FLOAT_EQ(w.slider->value(), c.slider);
        // On afterwards if it was on before, or if nothing is missing. The rows that start with
        // true and still lack something show that a refresh leaves the button alone.
        EXPECT_EQ(w.button->interactable, c.buttonBefore || std::string(c.hint).empty());
        EXPECT_EQ(w.hint->text, c.hint);
        EXPECT_EQ(w.cost->text, "PRICE: 20 COINS / PRECIO: 20 MONEDAS");
    }
    EXPECT_EQ(Open(1, 12, 0).points->text, "12/20");
    // Coins earned while the window is open clear the line.
    Window w = Open(1, 20, 11);
    // The window opened 9 coins short of the price of 20. This call has to add at least that many
    // and refresh, or the line would stay and the button would remain off.
    w.pm->CompleteMethod(true);
    EXPECT_EQ(w.hint->text, "");
    EXPECT_TRUE(w.button->interactable);
}

// Starts above the price on both sides, so the remainders can be told from a reset to zero: 25 -
// 20 leaves 5 points and 26 - 20 leaves 6 coins.
TEST_F(ProfileTest, UpgradeSpendsPointsAndCoinsAndKeepsTheRest) {
    Window w = Open(1, 25, 26);
    ASSERT_TRUE(w.button->interactable);
    w.pm->Upgrade();
    EXPECT_EQ(store_->playerLevel, 2);
    EXPECT_EQ(store_->exp, 5) << "leftover points carry over";
    EXPECT_EQ(store_->coins, 6);
    EXPECT_EQ(coinsText_->text, "6");
    // Upgrade has to switch the button off itself, because a refresh only ever switches it on. The
    // refresh for level 2 then finds 5 of 30 points and 6 of 35 coins and leaves it off.
    EXPECT_FALSE(w.button->interactable);
    EXPECT_EQ(w.pm->requiredPoints, 30);
    EXPECT_EQ(w.pm->requiredCoins, 35);
    EXPECT_EQ(w.points->text, "5/30");
    EXPECT_TRUE(w.levelUpBox->activeSelf());
    EXPECT_TRUE(w.burst->isPlaying());
    EXPECT_EQ(w.en->text, "JETPACK: YOU NOW HAVE THE ABILITY TO FLY");
    EXPECT_EQ(w.es->text, "JETPACK: AHORA PUEDES UTILIZAR EL JETPACK PARA VOLAR");
    EXPECT_EQ(Cues(), std::vector<std::string>{cues::LevelUp});
    // Read back from the save file rather than from the store, so this fails if the purchase
    // changes memory without saving.
    auto saved = SaveSystem::LoadPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerLevel, 2);
    EXPECT_EQ(saved->exp, 5);
    EXPECT_EQ(saved->coins, 6);
}

// Points and coins both cover the price shown, so the refusal can only come from the level.
// Nothing is taken, but the box still opens, with the text about future updates in place of an
// ability.
TEST_F(ProfileTest, LevelNineRefusesWithoutTheLevelUpBurst) {
    Window w = Open(9, 900, 2000);
    EXPECT_EQ(w.points->text, "900/900");
    EXPECT_EQ(w.cost->text, "PRICE: 2000 COINS / PRECIO: 2000 MONEDAS");
    w.pm->Upgrade();
    EXPECT_EQ(store_->playerLevel, 9);
    EXPECT_EQ(store_->coins, 2000);
    EXPECT_EQ(Cues(), std::vector<std::string>{cues::ClickError});
    EXPECT_FALSE(w.burst->isPlaying());
    EXPECT_TRUE(w.levelUpBox->activeSelf());
    EXPECT_EQ(w.en->text, kComingSoonEN);
    EXPECT_EQ(w.es->text, "HAY MÁS HABILIDADES QUE VENDRÁN EN FUTURAS ACTUALIZACIONES");
}

// The button stays enabled after coins were spent on points; the purchase must not go through.
TEST_F(ProfileTest, UpgradeWithAStaleButtonIsRefused) {
    // 40 coins cover the price of 20 and enable the button. Buying points then takes 30 coins and
    // gives 10 points, leaving 10 coins and 30 points, which is too few coins for the level.
    // Upgrade must check the amounts again instead of relying on the button's state.
    Window w = Open(1, 20, 40);
    ASSERT_TRUE(w.button->interactable);
    w.pm->PurchasePoints();  // 10 coins left
    ASSERT_TRUE(w.button->interactable);
    // Drops the sound of the points purchase, so the list below holds only the refusal.
    Trace::Clear();
    w.pm->Upgrade();
    EXPECT_EQ(Cues(), std::vector<std::string>{cues::ClickError});
    EXPECT_EQ(store_->playerLevel, 1);
    EXPECT_EQ(store_->coins, 10);
    EXPECT_EQ(store_->exp, 30);
    // The refusal also corrects the stale button, which the refresh after the points purchase had
    // left on.
    EXPECT_FALSE(w.button->interactable);
}

// Calls the text method directly with the level just reached, so no points or coins are needed and
// the store stays at level 1. Level 10 stands for going past the last ability: it gets the text
// about future updates, with no burst and no sound.
TEST_F(ProfileTest, LevelUpTextsPerLevel) {
    struct Case {
        int level;
        const char* en;
        const char* es;
        bool burst;
    };
    const Case cases[] = {
        {3, "FUEL BOOST: YOU NOW HAVE 15% MORE ENERGY, THAT MEANS YOU CAN RESIST MORE DAMAGE",
         "FUEL BOOST: TU ENERGÍA SE HA INCREMENTADO UN 15%, AHORA PODRÁS RESISTIR MÁS GOLPES",
         true},
        {4, "LATERAL THRUST: YOU ARE NOW ABLE TO DO LATERAL SHIFTS (PUSH)",
         "LATERAL THRUST: AHORA PUEDES REALIZAR DESPLAZAMIENTOS LATERALES (PUSH)", true},
        {5, "SPEEDY BOOTS: YOU ARE NOW 10% FASTER", "SPEEDY BOOTS: AHORA ERES UN 10% MÁS VELOZ",
         true},
        {6, "GLIDER: YOU NOW CAN GLIDE AFTER FLYING",
         "GLIDER: AHORA PUEDES PLANEAR DESPUÉS DE VOLAR", true},
        {7, "FUEL BOOST II: YOU NOW HAVE 15% MORE ENERGY, THAT MEANS YOU CAN RESIST MORE DAMAGE",
         "FUEL BOOST II: FUEL BOOST: TU ENERGÍA SE HA INCREMENTADO UN 15%, AHORA PODRÁS RESISTIR "
         "MÁS GOLPES",
         true},
        {8, "SPEEDY BOOTS: YOU ARE NOW 10% FASTER", "SPEEDY BOOTS: AHORA ERES UN 10% MÁS VELOZ",
         true},
        {9, "GLIDERx2: YOU CAN NOW GLIDE TWICE IN THE SAME JUMP",
         "GLIDERx2: AHORA PUEDES PLANEAR DOS VECES EN EL MISMO SALTO", true},
        {10, kComingSoonEN, "HAY MÁS HABILIDADES QUE VENDRÁN EN FUTURAS ACTUALIZACIONES", false},
    };
    Window w = Open(1, 0, 0);
    for (const Case& c : cases) {
        // One window serves all the cases, so the burst and sound of the case before must be
        // removed. Otherwise the level 10 case would see level 9's burst still playing.
        w.burst->Stop(true);
        Trace::Clear();
        w.pm->LevelUpDesc(c.level);
        EXPECT_EQ(w.en->text, c.en) << c.level;
        EXPECT_EQ(w.es->text, c.es) << c.level;
        EXPECT_EQ(w.burst->isPlaying(), c.burst) << c.level;
        EXPECT_EQ(Cues().size(), c.burst ? 1u : 0u) << c.level;
    }
}

// ShowDesc takes the badge's number, which is one less than the level that unlocks it: badge 1
// speaks of level 2 and badge 8 of level 9.
TEST_F(ProfileTest, BadgeDescriptionsAndUnknownBadgesKeepTheirTexts) {
    Window w = Open(1, 0, 0);
    w.pm->ShowDesc(1);
    EXPECT_TRUE(w.descBox->activeSelf());
    EXPECT_EQ(w.descEn->text, "JETPACK: UNLOCK LEVEL 2 TO OBTAIN THE ABILITY TO FLY");
    EXPECT_EQ(w.descEs->text, "JETPACK: DESBLOQUEA EL NIVEL 2 PARA OBTENER LA HABILIDAD DE VOLAR");
    w.pm->ShowDesc(8);
    EXPECT_EQ(w.descEn->text,
              "GLIDERx2: UNLOCK LEVEL 9 TO BE ABLE TO GLIDE TWICE IN THE SAME JUMP");
    EXPECT_EQ(w.descEs->text,
              "GLIDERx2: DESBLOQUEA EL NIVEL 9 PARA PODER PLANEAR DOS VECES EN EL MISMO SALTO");
    // Both numbers lie just outside 1 to 8. The texts of badge 8 must remain, neither cleared nor
    // replaced.
    w.pm->ShowDesc(9);
    w.pm->ShowDesc(0);
    EXPECT_EQ(w.descEn->text,
              "GLIDERx2: UNLOCK LEVEL 9 TO BE ABLE TO GLIDE TWICE IN THE SAME JUMP");
}

// A badge's description shows until the focus moves off that badge or the pointer presses
// again, so it never stays over COINS and UPGRADE.
TEST_F(ProfileTest, ABadgeDescriptionGoesWhenTheFocusLeavesItsBadge) {
    // Installs the navigator only if the engine has none yet, as the window's check on the focus
    // depends on this service.
    if (!engine_->service<FocusNavigator>()) InstallFocusNavigation(*engine_);
    FocusNavigator& nav = *engine_->service<FocusNavigator>();
    Window w = Open(1, 0, 0);
    GameObject& badge = w.pm->level3Image->gameObject();
    // Badge 2 belongs to level 3, hence level3Image. The focus is put on it before the description
    // opens, because the description lasts only as long as the focus stays there.
    nav.SetFocus(&badge, true);
    w.pm->ShowDesc(2);
    Frames(2);
    EXPECT_TRUE(w.descBox->activeSelf()) << "the focus is still on its badge";
    nav.SetFocus(&w.button->gameObject(), true);
    Frames(1);
    EXPECT_FALSE(w.descBox->activeSelf()) << "the focus moved on";

    // Back to the starting state, with the focus on the badge and the box open, so that the press
    // is the only thing left that can close it.
    nav.SetFocus(&badge, true);
    w.pm->ShowDesc(2);
    Frames(1);
    engine_->input().PointerPress(0, {5, 5});
    Frames(1);
    EXPECT_FALSE(w.descBox->activeSelf()) << "a press elsewhere";
    engine_->input().PointerRelease(0, {5, 5});
    Frames(1);
}

TEST_F(ProfileTest, PurchasePointsCostsThirtyCoins) {
    struct Case {
        int coins;
        int coinsAfter, expAfter;
        const char* cue;
    };
    // The two sides of the price. With 29 coins nothing changes and the error sound plays; with
    // exactly 30 the coins drop to 0 and the points go from 3 to 13.
    const Case cases[] = {{29, 29, 3, cues::ClickError}, {30, 0, 13, cues::Coins}};
    for (const Case& c : cases) {
        Window w = Open(1, 3, c.coins);
        w.pm->PurchasePoints();
        EXPECT_EQ(store_->coins, c.coinsAfter) << c.coins;
        EXPECT_EQ(store_->exp, c.expAfter) << c.coins;
        EXPECT_EQ(w.points->text, std::to_string(c.expAfter) + "/20");
        EXPECT_EQ(Cues(), std::vector<std::string>{c.cue});
    }
}

// The coins come first in FreeGift and the points second. The amounts differ, so swapping them
// would show up both in the texts and in the store: 50 + 12 = 62 coins and 4 + 7 = 11 points.
TEST_F(ProfileTest, GiftShowsItsAmountsAndPaysThem) {
    Window w = Open(2, 4, 50);
    w.pm->FreeGift(12, 7);
    EXPECT_TRUE(w.giftBox->activeSelf());
    EXPECT_EQ(w.gP->text, "7  POINTS");
    EXPECT_EQ(w.gC->text, "12  COINS");
    EXPECT_EQ(store_->coins, 62);
    EXPECT_EQ(store_->exp, 11);
    EXPECT_EQ(SaveSystem::LoadPlayer()->exp, 11);
    EXPECT_EQ(Cues(), std::vector<std::string>{cues::Coins});
}

// A gift shown by a second window must survive a purchase in the first.
TEST_F(ProfileTest, ChangesFromAnotherWindowAreKept) {
    // Both windows open on 20 points. The gift makes 27, the upgrade takes 20 and leaves 7, the
    // purchase adds 10 and the second gift 1, giving 18. A window that worked from its own copy of
    // the points would write back 0 after the upgrade and lose the gift.
    Window a = Open(1, 20, 100);
    Window gift = Open(1, 20, 100, false, false);
    gift.pm->FreeGift(0, 7);
    a.pm->Upgrade();
    EXPECT_EQ(store_->playerLevel, 2);
    EXPECT_EQ(store_->exp, 7);
    a.pm->PurchasePoints();
    gift.pm->FreeGift(0, 1);
    EXPECT_EQ(store_->exp, 18);
    EXPECT_EQ(store_->playerLevel, 2);
}

TEST_F(ProfileTest, EveryRefreshSaves) {
    Window w = Open(3, 7, 9);
    auto saved = SaveSystem::LoadPlayer();
    ASSERT_TRUE(saved) << "opening the window is a refresh";
    EXPECT_EQ(saved->playerLevel, 3);
    // Writing to the store does not save by itself, so finding 44 in the file shows that
    // UpdatePoints did it.
    store_->exp = 44;
    w.pm->UpdatePoints();
    EXPECT_EQ(SaveSystem::LoadPlayer()->exp, 44);
}

TEST_F(ProfileTest, VideoRewardOnlyWhenWatchedToTheEnd) {
    Window w = Open(1, 0, 5);
    w.pm->RewardVideo();
    EXPECT_EQ(store_->coins, 5) << "no ads package, no video";
    // The service is installed only now, so the call above ran without one. The reference keeps
    // the fake's own type, which gives the test control over when a video ends and how.
    auto& ads =
        static_cast<FakeAds&>(engine_->setService<Ads>(std::make_unique<FakeAds>(*engine_)));
    ads.holdVideos = true;
    // PumpServices does not reach the ads package yet; deliver its answers by hand.
    auto deliver = [&] {
        // Several frames, because an answer need not arrive in the same frame as FinishVideo.
        for (int i = 0; i < 5; ++i) {
            Frames(1);
            ads.Pump();
        }
    };
    // With no video ready the request must not reach the point of showing one, so the count stays
    // at 0. It also makes no sound, as the single error cue checked further down belongs to the
    // aborted video.
    ads.videoAvailable = false;
    w.pm->RewardVideo();
    EXPECT_EQ(ads.videosShown, 0);
    ads.videoAvailable = true;
    w.pm->RewardVideo();
    ASSERT_EQ(ads.videosShown, 1);
    ads.FinishVideo(false);
    deliver();
    EXPECT_EQ(store_->coins, 5);
    EXPECT_EQ(Cues(), std::vector<std::string>{cues::ClickError});
    Trace::Clear();
    // Watched to the end, this one pays 10 coins: 5 becomes 15.
    w.pm->RewardVideo();
    ads.FinishVideo(true);
    deliver();
    EXPECT_EQ(store_->coins, 15);
    EXPECT_EQ(Cues(), std::vector<std::string>{cues::Coins});
    w.pm->RewardVideo();
    // The frame after Destroy lets the removal take effect before the video ends. The late answer
    // must then neither pay nor touch the window that is gone, and w.pm may not be used from here
    // on.
    engine_->Destroy(&w.pm->gameObject());
    Frames(1);
    ads.FinishVideo(true);  // the window closed while the video played
    deliver();
    EXPECT_EQ(store_->coins, 15);
}

// At level 2 the price is 30 points and 35 coins. GetPoints sets the points to 30 whatever they
// were, so a second call changes nothing, while GetCoins adds 35 to the 5 already there. With both
// amounts reached the button goes on.
TEST_F(ProfileTest, GetPointsSetsAndGetCoinsAdds) {
    Window w = Open(2, 12, 5);
    w.pm->GetPoints();
    EXPECT_EQ(store_->exp, 30);
    w.pm->GetPoints();
    EXPECT_EQ(store_->exp, 30);
    w.pm->GetCoins();
    EXPECT_EQ(store_->coins, 40);
    EXPECT_TRUE(w.button->interactable);
}

TEST_F(ProfileTest, BadgesColouredUpToTheLevelAndGreyAfterReset) {
    const Color untouched{0.1f, 0.2f, 0.3f, 1};
    Window w = Open(1, 0, 0);
    ProfileManager& p = *w.pm;
    Image* badges[] = {p.level2Image.get(), p.level3Image.get(), p.level4Image.get(),
                       p.level5Image.get(), p.level6Image.get(), p.level7Image.get(),
                       p.level8Image.get(), p.level9Image.get()};
    // Painted after the first refresh with a colour the window does not use, so a badge that still
    // has it was not written to. At level 4 the next refresh colours the badges of levels 2, 3 and
    // 4, which are indices 0 to 2, and skips the rest.
    for (Image* b : badges) b->color = untouched;
    store_->playerLevel = 4;
    p.UpdatePoints();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(badges[i]->color, i < 3 ? ProfileManager::kUnlockedColor : untouched) << i;

    Window plain = Open(4, 0, 0, false, false);
    EXPECT_EQ(plain.pm->level2Image->color, Color::white()) << "only the profile colours";

    // The counter is brought to 300 first, so the "0" below has to come from Reset. Unlike a
    // refresh, Reset paints all eight badges.
    store_->coins = 300;
    store_->exp = 40;
    coins_->UpdateInfo();
    p.Reset();
    for (Image* b : badges) EXPECT_EQ(b->color, ProfileManager::kResetColor);
    EXPECT_EQ(coinsText_->text, "0");
    auto saved = SaveSystem::LoadPlayer();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coins, 0) << "the reset's save holds the coins too";
    EXPECT_EQ(saved->exp, 0);
    EXPECT_EQ(saved->playerLevel, 1);
}

// UPGRADE while it is off answers a press: an error sound and which of the two is short.
TEST_F(ProfileTest, UpgradePressedWhileOffSaysWhatIsShort) {
    // The amounts make just one of the two short at level 1, where the price is 20 of each: first
    // the points, then the coins.
    struct Case {
        int exp, coins;
        const char* says;
    };
    for (const Case c : {Case{0, 500, "NOT ENOUGH POINTS / NO HAY PUNTOS SUFICIENTES"},
                         Case{20, 5, "NOT ENOUGH COINS / NO HAY MONEDAS SUFICIENTES"}}) {
        SCOPED_TRACE(c.says);
        AssetContent content(JB_SOURCE_ASSETS, CreateGameRegistry());
        std::string error;
        // Built from the game's own prefab instead of Open, so the reaction to a press on a
        // disabled button is tested with the wiring that the prefab brings.
        Template t = content.PrefabTemplate("ui/profile_window", &error);
        ASSERT_TRUE(error.empty()) << error;
        store_->playerLevel = 1;
        store_->exp = c.exp;
        store_->coins = c.coins;
        GameObject* go = content.BuildObject(*engine_, t.desc(), nullptr, &error);
        ASSERT_NE(go, nullptr) << error;
        engine_->Activate(*go);
        Frames(1);
        auto* pm = engine_->FindObjectOfType<ProfileManager>();
        ASSERT_NE(pm, nullptr);
        ASSERT_FALSE(pm->upgradeButton->interactable);
        Trace::Clear();
        GameObject& button = pm->upgradeButton->gameObject();
        // Goes through pointer input, as a player's tap would, because calling the click event
        // directly would bypass the button's disabled state. Press and release are both queued
        // before the one frame that handles them.
        engine_->QueuePointerOnObject(button, 0, true);
        engine_->QueuePointerOnObject(button, 0, false);
        Frames(1);
        EXPECT_EQ(pm->upgradeHint->text, c.says);
        EXPECT_EQ(Cues(), std::vector<std::string>{cues::ClickError});
        EXPECT_EQ(store_->playerLevel, 1);
        // The window must be gone before the next case, or FindObjectOfType could return this one
        // instead of the new one.
        engine_->Destroy(go);
        Frames(1);
    }
}

TEST_F(ProfileTest, PrefabBuildsAndItsUpgradeButtonBuysTheLevel) {
    AssetContent content(JB_SOURCE_ASSETS, CreateGameRegistry());
    std::string error;
    Template t = content.PrefabTemplate("ui/profile_window", &error);
    ASSERT_TRUE(error.empty()) << error;
    // Exactly the price of the first level, set before the window is built so that its first
    // refresh enables the button.
    store_->exp = 20;
    store_->coins = 20;
    GameObject* go = content.BuildObject(*engine_, t.desc(), nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    engine_->Activate(*go);
    Frames(1);
    auto* pm = engine_->FindObjectOfType<ProfileManager>();
    ASSERT_NE(pm, nullptr);
    EXPECT_EQ(pm->pointsText->text, "20/20");
    ASSERT_TRUE(pm->upgradeButton->interactable);
    Trace::Clear();
    // Fires the click event directly. Pointer handling is left out; what is tested is that the
    // prefab connects this event to the purchase.
    pm->upgradeButton->onClick.Invoke();
    EXPECT_EQ(store_->playerLevel, 2);
    EXPECT_EQ(pm->lvlEN->text, "JETPACK: YOU NOW HAVE THE ABILITY TO FLY");
    // The boxes open over the window's own texts: an opaque backing keeps those from showing
    // through.
    for (const Ref<GameObject>* box : {&pm->descBox, &pm->levelUpBox, &pm->giftBox}) {
        ASSERT_TRUE(*box);
        // The backing must sit on the box object itself, since this does not search its children,
        // and an alpha below 1 fails.
        const Image* backing = (*box)->GetComponent<Image>();
        ASSERT_NE(backing, nullptr) << (*box)->name();
        EXPECT_EQ(backing->color.a, 1.f) << (*box)->name();
    }
}

}  // namespace
}  // namespace jb::testing
