// Scenes and prefabs as data: fields set by name, references resolved, and
// bad data reported with the file, the object and the field.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/scene/asset_content.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

// A component built to be inspected after a load. Between them its fields cover what scene data
// can fill: plain numbers, a reference to an object, a reference to a component, a template and an
// event. awakeSawCount and fired are left out of the registration in SetUp, so data cannot set
// them and they report purely what happened at run time.
class Gadget : public Component {
public:
    int count = 0;
    float speed = 1;
    Ref<GameObject> target;
    Ref<Transform> point;
    Template shot;
    Event onFire;
    // Starts at -1, which is neither the default count of 0 nor the turret's 3, so the value tells
    // apart "Awake did not run", "Awake ran too early" and "Awake saw the data".
    int awakeSawCount = -1;
    Gadget() {
        // An event in scene data finds its method through this registered name, not through the
        // C++ function, so the string must match the "method" value in the JSON.
        RegisterMethod("Fire", [this] { ++fired; });
    }
    int fired = 0;
    void Awake() override { awakeSawCount = count; }
};

struct SceneLoaderTest : ::testing::Test {
    fs::path root = jb::testing::UniqueTestDir("jb-scene");
    std::shared_ptr<AssetContent> content;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // Clears leftovers from an earlier run. The subfolders must exist before Write is used,
        // because an ofstream does not create folders and would fail without a message.
        fs::remove_all(root);
        fs::create_directories(root / "prefabs");
        fs::create_directories(root / "scenes");
        auto reg = std::make_shared<ComponentRegistry>();
        // These strings are the names that scene files and overrides use, as in "Gadget.speed". A
        // C++ member that is not listed here cannot be reached from data.
        reg->Add<Gadget>("Gadget")
            .Field("count", &Gadget::count)
            .Field("speed", &Gadget::speed)
            .Field("target", &Gadget::target)
            .Field("point", &Gadget::point)
            .Field("shot", &Gadget::shot)
            .Field("onFire", &Gadget::onFire);
        content = std::make_shared<AssetContent>(root, reg);
        EngineConfig cfg;
        cfg.content = content;
        engine = std::make_unique<Engine>(std::move(cfg));
        Write("prefabs/shot.json",
              R"({"version": 1, "name": "Shot", "components": [{"type": "Gadget"}]})");
        // "@/Muzzle" is looked up from the root of the prefab instance, while "#Gun" in the scenes
        // below is looked up by object name in the scene. That is why one prefab can be placed
        // many times and keep its links inside itself.
        Write("prefabs/turret.json", R"({"version": 1, "name": "Turret",
            "components": [{"type": "Gadget", "fields": {"count": 3, "point": "@/Muzzle", "shot": "prefab:shot"}}],
            "children": [{"name": "Muzzle", "position": [1, 0.5]}]})");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // loader opens the file. An existing file is replaced.
        std::ofstream(root / rel) << text;
    }
    // Loads the text as scenes/s.json and hands back the error. The check inside is not fatal, so
    // a load that wrongly succeeds is reported and the caller still gets its string to examine.
    std::string LoadError(const std::string& sceneText) {
        Write("scenes/s.json", sceneText);
        std::string error;
        // Index -1 goes with an explicit path, so the file is chosen by path instead of by build
        // index.
        EXPECT_FALSE(engine->LoadSceneNow({-1, (root / "scenes/s.json").string()}, &error));
        return error;
    }
};

TEST_F(SceneLoaderTest, BuildsPrefabsWithFieldsReferencesAndOverrides) {
    Write("scenes/s.json", R"({"version": 1, "objects": [
        {"name": "Gun", "prefab": "turret", "position": [10, 2], "overrides": {"Gadget.speed": 7.5}},
        {"name": "Aimer", "components": [{"type": "Gadget", "fields": {"target": "#Gun",
            "onFire": [{"target": "#Gun", "method": "Fire"}]}}]}]})");
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow({-1, (root / "scenes/s.json").string()}, &error)) << error;
    GameObject* gun = engine->Find("Gun");
    ASSERT_NE(gun, nullptr);
    auto* g = gun->GetComponent<Gadget>();
    EXPECT_EQ(g->count, 3);
    // Turret sets count to 3 and the class default is 0, so reading 3 here proves the order:
    // fields first, Awake after.
    EXPECT_EQ(g->awakeSawCount, 3) << "fields are set before the creation call";
    EXPECT_FLOAT_EQ(g->speed, 7.5f);
    ASSERT_TRUE(g->point);
    EXPECT_EQ(g->point->gameObject().name(), "Muzzle");
    // position() is in world space: Gun stands at x 10 and Muzzle sits 1 to the right of it,
    // giving 11.
    EXPECT_FLOAT_EQ(g->point->position().x, 11);
    auto* aimer = engine->Find("Aimer")->GetComponent<Gadget>();
    EXPECT_EQ(aimer->target.get(), gun);
    // Aimer's event targets Gun, so the counter that moves is the one on Gun's gadget.
    aimer->onFire.Invoke();
    EXPECT_EQ(g->fired, 1);

    // A spawned copy of the template resolves its own references.
    GameObject* shot = engine->Instantiate(g->shot, {3, 4, 0}, {});
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->name(), "Shot");
    EXPECT_FLOAT_EQ(shot->transform().position().y, 4);
    // Uses the source of the placed Gun as a template. Comparing the parent's address shows that
    // the copy's point is its own Muzzle and not the one under the first Gun.
    GameObject* copy = engine->Instantiate(Template(gun->source()), {0, 0, 0}, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Gadget>()->point->gameObject().transform().parent(),
              &copy->transform());
}

TEST_F(SceneLoaderTest, BadDataNamesFileObjectAndField) {
    // mustContain holds fragments of the message, so wording around them may change. A nested
    // object is named by its path, as in 'A/B'.
    struct Case {
        const char* scene;
        std::vector<std::string> mustContain;
    } cases[] = {
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"s.json", "object 'A'", "unknown component 'Nope'"}},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"cuont": 1}}]}]})",
         {"s.json", "object 'A'", "Gadget.cuont", "no such field"}},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"count": "three"}}]}]})",
         {"object 'A'", "Gadget.count", "whole number"}},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"target": "#Ghost"}}]}]})",
         {"object 'A'", "Gadget.target", "#Ghost"}},
        {R"({"version": 1, "objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Gadget", "fields": {"point": "@/Nowhere"}}]}]}]})",
         {"object 'A/B'", "Gadget.point"}},
        {R"({"version": 1, "objects": [{"name": "A", "prefab": "../../etc/passwd"}]})",
         {"object 'A'", "bad prefab name"}},
        {R"({"version": 1, "objects": [{"name": "A", "prefab": "missing"}]})",
         {"missing.json", "cannot open"}},
        {R"({"version": 1, "objects": [{"name": "A", "colour": 3}]})",
         {"object 'A'", "unknown key 'colour'"}},
        {R"({"objects": []})", {"s.json", "version"}},
        {R"({"version": 1, "objects": [)", {"s.json", "not valid JSON"}},
        {R"({"version": 1, "objects": [{"name": "A", "components": [{"type": "Gadget", "fields": {"onFire": [{"target": "#A", "method": "Explode"}]}}]}]})",
         {"object 'A'", "Gadget.onFire", "no method 'Explode'"}},
    };
    for (const Case& c : cases) {
        std::string error = LoadError(c.scene);
        for (const std::string& part : c.mustContain)
            EXPECT_NE(error.find(part), std::string::npos)
                << "missing '" << part << "' in: " << error;
    }
}

// LoadScene gives no result here, so the failure is read from lastSceneError after stepping. The
// old scene must still be there, which means it may not be torn down before the new one has
// loaded.
TEST_F(SceneLoaderTest, FailedLoadKeepsTheRunningScene) {
    Write("scenes/good.json", R"({"version": 1, "objects": [{"name": "Keep"}]})");
    ASSERT_TRUE(engine->LoadSceneNow({-1, (root / "scenes/good.json").string()}));
    engine->Step(1.0 / 60);
    engine->LoadScene(SceneRef{-1, (root / "scenes/none.json").string()});
    engine->Steps(2, 1.0 / 60);
    EXPECT_NE(engine->Find("Keep"), nullptr);
    EXPECT_NE(engine->lastSceneError().find("none.json"), std::string::npos);
}

// loop.json has a child that is again loop, so building it without a check would recurse without
// end.
TEST_F(SceneLoaderTest, PrefabThatContainsItselfIsAnError) {
    Write("prefabs/loop.json", R"({"version": 1, "children": [{"prefab": "loop"}]})");
    std::string error =
        LoadError(R"({"version": 1, "objects": [{"name": "A", "prefab": "loop"}]})");
    EXPECT_NE(error.find("contains itself"), std::string::npos) << error;
}

}  // namespace
}  // namespace jb
