// The coin counter: its own copy of the store's coins, signed changes written
// straight into the store, and nothing saved until the store saves.
#include "platform/ui/text.h"
#include "progression/coins_manager.h"
#include "tests/progression/progression_fixture.h"

namespace jb::testing {
namespace {

class CoinsTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        MakeScene();
    }
    // Sets the store before activating the object, since the counter copies the coins as it
    // starts, and then runs one frame so the copy and the text are in place on return. Each call
    // adds a new counter on the same store and points text_ at the newest text.
    CoinsManager& AddCoins(int storeCoins) {
        store_->coins = storeCoins;
        GameObject& go = engine_->CreateObject("Coins");
        text_ = &engine_->AddComponent<Text>(go);
        CoinsManager& c = engine_->AddComponent<CoinsManager>(go);
        c.coinsText = text_;
        engine_->Activate(go);
        Frames(1);
        return c;
    }
    Text* text_ = nullptr;
};

TEST_F(CoinsTest, StartCopiesTheStoreAndLogsIt) {
    CoinsManager& c = AddCoins(45);
    EXPECT_EQ(c.coins, 45);
    EXPECT_EQ(text_->text, "45");
    EXPECT_TRUE(Log::Contains("CoinsManager: data store DataManager"));
}

TEST_F(CoinsTest, TakeCoinsAddsTheSignedAmountWithoutBounds) {
    struct Case {
        int start, payment, after;
    };
    // Each result is start plus payment: 45 - 30 = 15, and 5 - 10 = -5, which is kept below zero
    // and not clamped.
    const Case cases[] = {{45, -30, 15}, {10, 25, 35}, {5, -10, -5}, {7, 0, 7}};
    for (const Case& k : cases) {
        CoinsManager& c = AddCoins(k.start);
        c.TakeCoins(k.payment);
        EXPECT_EQ(c.coins, k.after) << k.start << " " << k.payment;
        EXPECT_EQ(text_->text, std::to_string(k.after));
        EXPECT_EQ(store_->coins, k.after);
    }
    EXPECT_FALSE(SaveSystem::LoadPlayer()) << "the counter never saves";
}

TEST_F(CoinsTest, ChangesBuildOnTheCopyUntilUpdateInfo) {
    CoinsManager& c = AddCoins(20);
    store_->coins = 99;  // a restore or a reward behind the counter's back
    c.TakeCoins(0);
    EXPECT_EQ(store_->coins, 20) << "TakeCoins(0) rewrites the store with the copy";
    store_->coins = 99;
    // Takes 99 over from the store, so the next change gives 99 - 9 = 90. Without this call it
    // would start from the stale 20 and store 11.
    c.UpdateInfo();
    c.TakeCoins(-9);
    EXPECT_EQ(store_->coins, 90);
    EXPECT_EQ(text_->text, "90");
}

TEST_F(CoinsTest, ResetShowsAndStoresZero) {
    CoinsManager& c = AddCoins(120);
    c.Reset();
    EXPECT_EQ(c.coins, 0);
    EXPECT_EQ(text_->text, "0");
    EXPECT_EQ(store_->coins, 0);
}

TEST_F(CoinsTest, MethodsReachableByName) {
    CoinsManager& c = AddCoins(10);
    // The call by name passes its argument as a MethodArg and must have the same effect as the
    // direct call: 10 - 4 = 6.
    EXPECT_TRUE(c.CallMethod("TakeCoins", MethodArg{-4}));
    EXPECT_EQ(store_->coins, 6);
    EXPECT_TRUE(c.CallMethod("Reset"));
    EXPECT_EQ(store_->coins, 0);
}

}  // namespace
}  // namespace jb::testing
