/*
 * Builds the engine a run plays on, and stands in for the title scene when a run starts past it.
 * CreateGameEngine puts the asset content, with its component registry, under a new engine, then
 * installs the services on it one by one; the rating popup and timer buttons read the time through
 * the wall clock service installed just before them. AddRunWideObjects takes that finished engine
 * before its first scene loads, makes the title's lasting objects in it and resets the preferences
 * for a fresh run.
 */
#include "app/game_setup.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "app/component_list.h"
#include "app/direct_start.h"
#include "app_version.h"
#include "camera/register_camera.h"
#include "enemies/register_enemies.h"
#include "gameover/register_gameover.h"
#include "hazards/register_hazards.h"
#include "hero/register_player.h"
#include "hero/register_player_parts.h"
#include "hud/register_hud.h"
#include "menus/register_menus.h"
#include "pickups/register_pickups.h"
#include "platform/core/log.h"
#include "platform/core/wall_clock.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/layers.h"
#include "platform/services/ads.h"
#include "platform/services/completion_queue.h"
#include "platform/services/game_services.h"
#include "platform/services/rating_popup.h"
#include "platform/services/saved_games.h"
#include "platform/services/timer_button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/register_ui.h"
#include "platform/window/input_bindings.h"
#include "progression/cloud_save.h"
#include "progression/data_manager.h"
#include "progression/register_progression.h"
#include "progression/save_system.h"
#include "props/register_props.h"
#include "run/brain.h"
#include "run/register_run.h"
#include "sound/audio_manager.h"
#include "sound/register_sound.h"
#include "vocabulary/scenes.h"

namespace jb {

std::shared_ptr<ComponentRegistry> CreateGameRegistry() {
    auto r = std::make_shared<ComponentRegistry>();
    RegisterPlatformComponents(*r);
    RegisterProgressionComponents(*r);
    RegisterCameraComponents(*r);
    RegisterHudComponents(*r);
    RegisterPlayerComponents(*r);
    RegisterPlayerPartsComponents(*r);
    RegisterHazardComponents(*r);
    RegisterEnemyComponents(*r);
    RegisterRunComponents(*r);
    RegisterPropComponents(*r);
    RegisterPickupComponents(*r);
    RegisterGameOverComponents(*r);
    RegisterSoundComponents(*r);
    RegisterMenuComponents(*r);
    RegisterSandboxComponents(*r);
    return r;
}

std::filesystem::path FindAssetsRoot() {
    namespace fs = std::filesystem;
    // Taken as given, without checking that the folder exists.
    if (const char* env = std::getenv("JETBOLT_ASSETS"); env && *env) return env;
    std::error_code ec;
    // The link to the running binary makes the search independent of the working directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    fs::path installed = exe.parent_path() / kAssetsFromBin;
    // The installed place first; a build tree links its assets beside the binaries.
    for (const fs::path& p : {installed, exe.parent_path() / "assets"})
        if (fs::exists(p / "scenes" / "catalog.json", ec)) return fs::weakly_canonical(p, ec);
    // Folds the dots as text only, since the path need not exist: /opt/bin/../share becomes
    // /opt/share.
    return installed.lexically_normal();
}

void AddRunWideObjects(Engine& engine, const SceneRef& first) {
    auto* assets = dynamic_cast<AssetContent*>(engine.content());
    // A first scene at or before the title gets neither the objects nor the fresh preferences.
    if (first.buildIndex <= scenes::Title || !assets) return;
    // The title's objects that live for the whole run, taken from the title itself so a
    // direct start has the same ones; each keeps itself single when the title comes later.
    const std::string runWide[] = {RefTypeName<DataManager>(), RefTypeName<PlayService>(),
                                   RefTypeName<Brain>(), RefTypeName<AudioManager>()};
    std::string error;
    auto title = assets->PrepareScene({scenes::Title, ""}, &error);
    if (!title) Log::Error("run-wide objects from the title scene: " + error);
    DataManager* data = nullptr;
    for (const auto& root : title ? title->roots : std::vector<std::shared_ptr<ObjectDesc>>{}) {
        // Only a root's own components are matched, by registered name; one that sits on a child
        // does not bring its root in.
        const bool kept = std::any_of(
            root->components.begin(), root->components.end(), [&](const ComponentDesc& c) {
                return c.type && std::find(std::begin(runWide), std::end(runWide), c.type->name) !=
                                     std::end(runWide);
            });
        if (!kept) continue;
        GameObject* go = engine.Instantiate(Template(root), {}, Quaternion::identity());
        if (auto* d = go ? go->GetComponent<DataManager>() : nullptr) data = d;
    }
    // Comes after the objects because the player level, which sets the starting energy, is read
    // from the DataManager just made. If the title could not be read, the error is only logged and
    // the run starts at level 1.
    StartFreshRun(engine.prefs(), first.buildIndex, data ? data->playerLevel : 1);
}

std::unique_ptr<Engine> CreateGameEngine(const GameSetup& setup) {
    // Seeded before anything is built, so a draw made while building already follows the seed.
    GameRandom().Seed(setup.seed);
    EngineConfig cfg;
    cfg.clock = setup.clock;
    // Empty keeps preferences and game services in memory; the save system and the saved games
    // below still use the real folders. A headless run without --data-dir is such a mix: its
    // stores are in memory, its saves in a scratch folder.
    std::filesystem::path stores = setup.storesInMemory ? std::filesystem::path() : setup.dataDir;
    cfg.dataDir = stores;
    cfg.content = std::make_shared<AssetContent>(
        setup.assets.empty() ? FindAssetsRoot() : setup.assets, CreateGameRegistry());
    auto engine = std::make_unique<Engine>(std::move(cfg));
    InstallUiHitTest(*engine);
    InstallFocusNavigation(*engine);
    // Until a pointer is pressed the player is taken to be on keys or pad: the first screen
    // shows its focus at once, so the very first Enter or arrow acts.
    engine->service<FocusNavigator>()->NoteKeys();
    engine->setService<InputBindings>(std::make_unique<InputBindings>(&engine->prefs()));
    // The hero's shots fly past pickups: a drink must never swallow a shot.
    engine->physics().IgnoreLayerCollision(layers::Shot, layers::Pickup);
    // A rained pickup lands on the ground and passes through everything else.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != layers::Ground) engine->physics().IgnoreLayerCollision(layers::Drop, layer);
    // A static call that names no engine, so the last engine created decides the folder.
    SaveSystem::SetDataDirectory(setup.dataDir);
    LocalGameServices::Options services;
    services.offline = setup.offline;
    engine->setService<GameServices>(
        std::make_unique<LocalGameServices>(*engine, stores, services));
    std::filesystem::path cloud = setup.cloudDir.empty() ? setup.dataDir / "cloud" : setup.cloudDir;
    engine->setService<SavedGames>(std::make_unique<LocalSavedGames>(*engine, cloud));
    LocalAds::Options ads;
    ads.enabled = !setup.noAds;
    ads.autoClose = setup.clock == nullptr;  // headless: nobody is there to close an ad
    engine->setService<Ads>(std::make_unique<LocalAds>(*engine, ads));
    // The callbacks below are held by the engine and its services, so they take a plain pointer;
    // it stays good when the unique_ptr is returned, as the engine itself does not move.
    Engine* e = engine.get();
    std::function<std::chrono::system_clock::time_point()> now = [] {
        return std::chrono::system_clock::now();
    };
    if (setup.clock == nullptr) {
        auto start =
            std::chrono::system_clock::time_point(std::chrono::seconds(setup.manualWallClockStart));
        now = [e, start] {
            return start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                               std::chrono::duration<double>(e->time().realtimeSinceStartup()));
        };
    }
    engine->setService<WallClockService>(std::make_unique<WallClockService>(now));
    // Whole Unix seconds: a manual clock started at 1798761600 with 2.5 seconds of real time gone
    // stands at 1798761602.5, and the cast drops the half to give 1798761602.
    WallClock wall = [e] {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::seconds>(WallNow(*e).time_since_epoch())
                .count());
    };
    engine->setService<RatingPopup>(
        std::make_unique<RatingPopup>(*engine, RatingConditions{}, wall));
    engine->setService<TimerButtons>(std::make_unique<TimerButtons>(*engine, wall));
    // Hooked up last, when the services to pump are in place.
    engine->onBetweenFrames = [e] { PumpServices(*e); };
    return engine;
}

}  // namespace jb
