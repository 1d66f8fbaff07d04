// Scene switches: synchronous at the end of the frame, in the background
// over several frames, the scene-loaded notification, objects that survive.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "platform/core/instance.h"
#include "platform/scene/asset_content.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

// The scene loader builds the components, so no test can hand them a log; they reach the fixture's
// one through this pointer. SetUp sets it before an engine exists and TearDown clears it after the
// engine is gone, because Awake and Update dereference it without a check.
std::vector<std::string>* gLog = nullptr;

class Marker : public Component {
public:
    std::string label;
    void Awake() override { gLog->push_back("awake " + label); }
    void Update() override {
        if (time().frameCount() >= 0) gLog->push_back("update " + label);
    }
};

class Keeper : public Component {
public:
    static Keeper* instance;
    void Awake() override {
        // A copy whose claim is refused leaves here without a log line, so the number of "keeper
        // registered" lines equals the number of claims that succeeded.
        if (!ClaimInstance(instance, this)) return;
        gLog->push_back("keeper registered");
    }
    // The static pointer outlives each engine. Giving the claim back here keeps the next test from
    // starting with a pointer to a destroyed component.
    void OnDestroy() override { ReleaseInstance(instance, this); }
};
Keeper* Keeper::instance = nullptr;

struct SceneSwitchTest : ::testing::Test {
    fs::path root = jb::testing::UniqueTestDir("jb-switch");
    std::vector<std::string> log;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        gLog = &log;
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefabs");
        // The names registered here are the ones the scene files use: "type" has to match the name
        // given to Add, and the key under "fields" the name given to Field.
        auto reg = std::make_shared<ComponentRegistry>();
        reg->Add<Marker>("Marker").Field("label", &Marker::label);
        reg->Add<Keeper>("Keeper");
        // Each stream is a temporary that closes at its semicolon, so the files are complete on
        // disk before the engine reads them. The catalog ties index 0 to a.json and index 1 to
        // b.json.
        std::ofstream(root / "scenes/catalog.json")
            << R"({"version": 1, "scenes": [{"index": 0, "file": "a.json"}, {"index": 1, "file": "b.json"}]})";
        std::ofstream(root / "scenes/a.json") << R"({"version": 1, "objects": [
            {"name": "A", "components": [{"type": "Marker", "fields": {"label": "A"}}]},
            {"name": "Keep", "tag": "DataManager", "components": [{"type": "Keeper"}]}]})";
        std::ofstream(root / "scenes/b.json")
            << R"({"version": 1, "objects": [{"name": "B", "components": [{"type": "Marker", "fields": {"label": "B"}}]}]})";
        EngineConfig cfg;
        cfg.content = std::make_shared<AssetContent>(root, reg);
        engine = std::make_unique<Engine>(std::move(cfg));
        engine->sceneLoaded.Connect(nullptr, [this](int index, LoadSceneMode) {
            log.push_back("loaded " + std::to_string(index));
        });
    }
    void TearDown() override {
        // The engine goes first, while the log that its components and the scene-loaded callback
        // write to is still there, and before its asset folder is removed.
        engine.reset();
        gLog = nullptr;
        fs::remove_all(root);
    }
};

TEST_F(SceneSwitchTest, SynchronousLoadSwitchesAtTheFrameBoundary) {
    ASSERT_TRUE(engine->LoadSceneNow({0, {}}));
    // One frame lets scene 0 log its own start, and the clear below drops those lines. What
    // remains in the log is the switch alone.
    engine->Step(1.0 / 60);
    log.clear();
    engine->LoadScene(1);
    EXPECT_NE(engine->Find("A"), nullptr) << "the old scene runs out its frame";
    // This frame still belongs to the old scene: it logs "update A" and unloads A as it ends. The
    // next step builds B, which accounts for the other three lines expected below.
    engine->Step(1.0 / 60);
    EXPECT_EQ(engine->Find("A"), nullptr) << "unloaded at the end of the frame";
    engine->Step(1.0 / 60);
    EXPECT_NE(engine->Find("B"), nullptr) << "built at the start of the next";
    EXPECT_EQ(engine->activeSceneIndex(), 1);
    // Created, then the notification, then its first frame call.
    EXPECT_EQ(log, (std::vector<std::string>{"update A", "awake B", "loaded 1", "update B"}));
}

TEST_F(SceneSwitchTest, BackgroundLoadReportsDoneThenSwitches) {
    ASSERT_TRUE(engine->LoadSceneNow({0, {}}));
    auto op = engine->LoadSceneAsync(1);
    int frames = 0;
    // The cap of 20 frames turns a load that never finishes into a failed check instead of a hang.
    // The check inside the loop also runs after the step that makes the load done, so the old
    // scene must still be there then and goes one step later.
    while (!op->isDone() && frames < 20) {
        engine->Step(1.0 / 60);
        ++frames;
        EXPECT_NE(engine->Find("A"), nullptr);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GE(frames, 2) << "a background load takes several frames";
    EXPECT_FLOAT_EQ(op->progress(), 1);
    engine->Step(1.0 / 60);
    EXPECT_NE(engine->Find("B"), nullptr);
    EXPECT_EQ(engine->Find("A"), nullptr);
}

TEST_F(SceneSwitchTest, InstanceSurvivesLoadsAndLaterCopiesGo) {
    ASSERT_TRUE(engine->LoadSceneNow({0, {}}));
    Keeper* first = Keeper::instance;
    ASSERT_NE(first, nullptr);
    engine->LoadScene(0);  // the same scene again brings a second Keeper
    // Two steps are needed: the first ends the old frame and unloads, the second builds the scene
    // with the second Keeper in it.
    engine->Steps(2, 1.0 / 60);
    EXPECT_EQ(Keeper::instance, first);
    EXPECT_EQ(engine->FindGameObjectsWithTag("DataManager").size(), 1u);
    EXPECT_EQ(engine->FindWithTag("DataManager")->GetComponent<Keeper>(), first);
    EXPECT_EQ(std::count(log.begin(), log.end(), "keeper registered"), 1);
    engine.reset();
    EXPECT_EQ(Keeper::instance, nullptr);
}

// Keys and pad buttons held across a switch (Right held through a door) stay held on the
// new scene, but bring no fresh press there, and letting go of them is no event either.
TEST_F(SceneSwitchTest, HeldInputsStayHeldOnTheNewSceneWithoutAFreshPress) {
    ASSERT_TRUE(engine->LoadSceneNow({0, {}}));
    Input& in = engine->input();
    in.PressButton("Jump");
    in.SetAxis("Horizontal", AxisSource::Keyboard, 1);
    engine->Step(1.0 / 60);
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    EXPECT_EQ(in.GetAxis("Horizontal"), 1);
    engine->LoadScene(1);
    engine->Steps(2, 1.0 / 60);
    ASSERT_NE(engine->Find("B"), nullptr);
    // The rows run in order on one Input, each starting from the state the last one left. In "let
    // go" the release is no event, as the press came from the old scene; in "and let go" it is
    // one, as the press was made on the new scene. The axis stays at -1 there because only the
    // button is released.
    struct Step {
        const char* what;
        void (*feed)(Input&);
        bool down, held, up;
        float axis;
    } steps[] = {
        {"still held", [](Input&) {}, false, true, false, 1},
        {"let go",
         [](Input& i) {
             i.ReleaseButton("Jump");
             i.SetAxis("Horizontal", AxisSource::Keyboard, 0);
         },
         false, false, false, 0},
        {"pressed anew",
         [](Input& i) {
             i.PressButton("Jump");
             i.SetAxis("Horizontal", AxisSource::Keyboard, -1);
         },
         true, true, false, -1},
        {"and let go", [](Input& i) { i.ReleaseButton("Jump"); }, false, false, true, -1},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.feed(in);
        engine->Step(1.0 / 60);
        EXPECT_EQ(in.GetButtonDown("Jump"), st.down);
        EXPECT_EQ(in.GetButton("Jump"), st.held);
        EXPECT_EQ(in.GetButtonUp("Jump"), st.up);
        EXPECT_EQ(in.GetAxis("Horizontal"), st.axis);
    }
}

}  // namespace
}  // namespace jb
