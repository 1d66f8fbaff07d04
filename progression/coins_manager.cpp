/*
 * Keeps three copies of the coin count in step: the field here, the label and the data store.
 * UpdateInfo pulls the count from the store, while TakeCoins and Reset change the field first,
 * then show it and push it to the store.
 */
#include "progression/coins_manager.h"

#include "platform/scene/registry.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "progression/data_manager.h"
#include "progression/saturating.h"
#include "vocabulary/tags.h"

namespace jb {

CoinsManager::CoinsManager() {
    RegisterMethod("UpdateInfo", [this] { UpdateInfo(); });
    RegisterMethod("Reset", [this] { Reset(); });
    RegisterMethod("TakeCoins", [this](const MethodArg& arg) {
        // An argument that is not an int is ignored and no coins move.
        if (auto* n = std::get_if<int>(&arg)) TakeCoins(*n);
    });
}

void CoinsManager::Start() {
    // Drops any reference filled in from outside, so Store looks the object up by its tag.
    dataManager_.reset();
    if (DataManager* d = Store()) Log::Info("CoinsManager: data store " + d->name());
    UpdateInfo();
}

// Found on first need too, so a panel that refreshes us before our first frame still reaches it.
DataManager* CoinsManager::Store() {
    if (!dataManager_) {
        if (GameObject* go = engine().FindWithTag(tags::DataManager))
            dataManager_ = go->GetComponent<DataManager>();
    }
    return dataManager_.get();
}

void CoinsManager::Show() {
    if (Text* t = coinsText.get()) t->text = std::to_string(coins);
}

void CoinsManager::UpdateInfo() {
    if (DataManager* d = Store()) coins = d->coins;
    Show();
}

void CoinsManager::TakeCoins(int payment) {
    // The sum starts from our own copy, so code that writes the store's coins directly must call
    // UpdateInfo before the next payment. With 30 coins a payment of -20 leaves 10 in the field,
    // the label and the store.
    coins = SaturatingAdd(coins, payment);
    Show();
    if (DataManager* d = Store()) d->coins = coins;
}

void CoinsManager::Reset() {
    coins = 0;
    Show();
    if (DataManager* d = Store()) d->coins = 0;
}

void CoinsManager::Register(ComponentRegistry& r) {
    r.Add<CoinsManager>("CoinsManager")
        .Field("dataManager", &CoinsManager::dataManager_)
        .Field("coins", &CoinsManager::coins)
        .Field("coinsText", &CoinsManager::coinsText);
}

}  // namespace jb
