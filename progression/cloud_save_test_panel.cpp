/*
 * Sends cloud saves and loads by hand and turns what comes back into one line of text. Save and
 * Load pass the request to the manager found in Start and then write a progress line; the outcome
 * comes back through OnSave, OnLoad or the error callback and replaces that line. The manager's
 * signals are shared, so a save or load that another component asked for is shown here as well.
 */
#include "progression/cloud_save_test_panel.h"

#include "platform/scene/registry.h"

#include <exception>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/wall_clock.h"
#include "platform/scene/text_catalog.h"
#include "progression/load_data_panel.h"
#include "progression/save_format/date_time.h"
#include "vocabulary/text_keys.h"

namespace jb {

CloudSaveTest::CloudSaveTest() {
    RegisterMethod("Save", [this] { Save(); });
    RegisterMethod("Load", [this] { Load(); });
}

void CloudSaveTest::Start() {
    mySaveManager = engine().FindObjectOfType<MySaveManager>(true);
    if (MySaveManager* m = mySaveManager.get()) {
        // Both handlers capture a bare this. They are tied to this component's lifetime, and
        // OnDestroy disconnects them by that same lifetime.
        m->OnSave.Connect(&lifetime(), [this](SavedGameRequestStatus s) { AfterSave(s); });
        m->OnLoad.Connect(&lifetime(), [this](SavedGameRequestStatus s) { AfterLoad(s); });
    }
}

void CloudSaveTest::OnDestroy() {
    if (MySaveManager* m = mySaveManager.get()) {
        m->OnSave.DisconnectAll(lifetime());
        m->OnLoad.DisconnectAll(lifetime());
    }
}

PlayServiceErrorCallback CloudSaveTest::ErrorCallback() {
    // Holds a Ref instead of a bare this: an error that arrives after the panel is gone finds null
    // and is dropped.
    return [self = Ref<CloudSaveTest>(this)](PlayServiceError e) {
        if (CloudSaveTest* p = self.get()) p->OnPlayError(e);
    };
}

void CloudSaveTest::Status(const std::string& text) {
    if (Text* t = debugText.get()) t->text = text;
}

void CloudSaveTest::Save() {
    if (MySaveManager* m = mySaveManager.get()) m->SaveToCloud(ErrorCallback());
    // Written after the request, so a result reported during the call itself is replaced by this
    // line.
    Status(GameTexts(engine()).Show(texts::kSavingCloud, TextLanguages::English));
}

void CloudSaveTest::Load() {
    if (MySaveManager* m = mySaveManager.get()) m->LoadFromCloud(ErrorCallback());
    Status(GameTexts(engine()).Show(texts::kLoadingCloud, TextLanguages::English));
}

void CloudSaveTest::AfterSave(SavedGameRequestStatus status) {
    // A success with no manager left also ends here, since there is no state to count in; the text
    // then shows the name of the status.
    if (status != SavedGameRequestStatus::Success || !mySaveManager) {
        Status(NameOf(status));
        return;
    }
    // Raised after the commit: the next save carries the new count.
    int count = ++mySaveManager->State().SaveCount;
    Status(GameTexts(engine()).Show(
        texts::kSavedCloud, TextLanguages::English,
        {{"count", std::to_string(count)},
         {"time", FormatSaveTime(nrbf::LocalDateTimeAt(WallNow(engine())))}}));
}

// An exception while building the summary goes to the log, and the text keeps what it showed
// before.
void CloudSaveTest::AfterLoad(SavedGameRequestStatus status) {
    try {
        if (status != SavedGameRequestStatus::Success || !mySaveManager) {
            Status(NameOf(status));
            return;
        }
        Status(LoadedSaveSummary(GameTexts(engine()), mySaveManager->State()));
    } catch (const std::exception& e) {
        Log::Info(e.what());
    }
}

void CloudSaveTest::OnPlayError(PlayServiceError error) {
    Status(ToString(error));
}

void CloudSaveTest::Register(ComponentRegistry& r) {
    r.Add<CloudSaveTest>("CloudSaveTest")
        .Field("debugText", &CloudSaveTest::debugText)
        .Field("mySaveManager", &CloudSaveTest::mySaveManager);
}

}  // namespace jb
