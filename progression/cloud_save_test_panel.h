#pragma once
// A bare panel with two buttons that save to and load from the cloud by hand
// and show the outcome (a developer's check of the cloud copy).
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/services/saved_games.h"
#include "platform/ui/text.h"
#include "progression/cloud_save.h"

namespace jb {

class ComponentRegistry;
class CloudSaveTest : public Component {
public:
    static void Register(ComponentRegistry& r);
    Ref<Text> debugText;
    Ref<MySaveManager> mySaveManager;

    CloudSaveTest();
    void Start() override;
    void OnDestroy() override;

    void Save();
    void Load();
    void AfterSave(SavedGameRequestStatus status);
    void AfterLoad(SavedGameRequestStatus status);
    void OnPlayError(PlayServiceError error);

private:
    PlayServiceErrorCallback ErrorCallback();
    void Status(const std::string& text);
};

}  // namespace jb
