#pragma once
// The coin counter on screen and the one path through which coins change:
// keeps its own copy, shows it and writes every change into the data store.
// It never saves; the store's next SavePlayer writes the count to the file.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace jb {

class DataManager;
class ComponentRegistry;
class CoinsManager : public Component {
public:
    static void Register(ComponentRegistry& r);
    int32_t coins = 0;
    Ref<Text> coinsText;

    CoinsManager();
    void Start() override;

    // Copies the store's coins and shows them.
    void UpdateInfo();
    // Adds the signed amount: callers pay with a negative one. No bounds.
    void TakeCoins(int payment);
    void Reset();

private:
    DataManager* Store();
    void Show();
    Ref<DataManager> dataManager_;
};

}  // namespace jb
