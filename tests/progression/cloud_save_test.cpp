/*
 * Drives the save manager against a cloud folder on disk and checks its answers from three sides:
 * the statuses heard on OnSave and OnLoad, the bytes left in the folder, and the record the
 * manager holds. The signed-in cases step ten frames first, so that the sign-in's own cloud load
 * is over before anything is counted. A request only starts inside the call. Its outcome arrives
 * while frames run, so the events are checked after another Frames(10).
 */
#include <fstream>
#include <iterator>

#include "progression/save_format/nrbf_writer.h"
#include "tests/progression/progression_fixture.h"

namespace jb::testing {
namespace {

using CloudSaveTest = ProgressionTest;

TEST(CloudSaveErrors, TextFormListsSetFlagsInValueOrder) {
    struct Case {
        int value;
        const char* text;
    };
    // The values are sums of bits: 10 is 2 + 8 and 12 is 4 + 8, while 15 sets all four and so
    // lists them from the lowest bit up. Zero sets none and has a word of its own instead of an
    // empty text.
    const Case cases[] = {
        {0, "None"},
        {2, "NotAuthenticated"},
        {10, "NotAuthenticated, CloudSaveNameNoSet"},
        {15, "Timeout, NotAuthenticated, SaveGameNotEnabled, CloudSaveNameNoSet"},
        {12, "SaveGameNotEnabled, CloudSaveNameNoSet"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToString(static_cast<PlayServiceError>(c.value)), c.text) << c.value;
}

TEST_F(CloudSaveTest, SaveAndLoadRoundTripThroughTheCloudFolder) {
    MakeScene();
    SignIn();
    Frames(10);
    std::vector<SavedGameRequestStatus> saves, loads;
    saveManager_->OnSave.Connect(nullptr, [&](SavedGameRequestStatus s) { saves.push_back(s); });
    saveManager_->OnLoad.Connect(nullptr, [&](SavedGameRequestStatus s) { loads.push_back(s); });
    SaveState s{};
    // A date in the past, so that the stamp of the save made during the load is strictly greater
    // in the last check.
    s.LastSaveTime = nrbf::DateTime::FromTicks(638'000'000'000'000'000, nrbf::DateTimeKind::kLocal);
    s.SaveCount = 3;
    s.coins = 70;
    s.exp = 8;
    s.playerLevel = 4;
    saveManager_->SetState(s);
    Trace::Clear();
    saveManager_->SaveToCloud(nullptr);
    Frames(10);
    ASSERT_EQ(saves, std::vector<SavedGameRequestStatus>{SavedGameRequestStatus::Success});

    // The iterator pair copies raw bytes up to the end of the file without skipping whitespace. A
    // missing file would give an empty vector and fail the comparison.
    std::ifstream in(cloud().DataFile("jetbolt"), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, nrbf::WriteSaveStateBuffer(s)) << "the encoder's whole buffer";
    std::ifstream din(cloud().DescriptionFile("jetbolt"));
    std::string desc{std::istreambuf_iterator<char>(din), {}};
    // rfind with position 0 can match only at the start, so this pins the prefix and leaves the
    // rest of the description free.
    EXPECT_EQ(desc.rfind("Last save :", 0), 0u) << desc;

    // Blanks the record, so the values checked below cannot be left over from before the save.
    saveManager_->SetState({});
    saveManager_->LoadFromCloud(nullptr);
    Frames(10);
    EXPECT_EQ(loads, std::vector<SavedGameRequestStatus>{SavedGameRequestStatus::Success});
    // The store heard first, took the newer cloud values and saved, which stamped a new date.
    SaveState now = saveManager_->State();
    // The store's save rewrites the coins, exp, level and date of the record but leaves the count
    // as it was loaded.
    EXPECT_EQ(now.SaveCount, 3);
    EXPECT_EQ(now.coins, 70);
    EXPECT_EQ(now.exp, 8);
    EXPECT_EQ(now.playerLevel, 4);
    EXPECT_EQ(store_->coins, 70);
    EXPECT_EQ(now.LastSaveTime, store_->saveDate);
    EXPECT_GT(now.LastSaveTime.ticks(), s.LastSaveTime.ticks());
}

// With no sign-in and a name of two spaces, which counts as not set, the flags are 2 + 8 = 10.
// They are reported before SaveToCloud returns, as no frame runs before the check. The open still
// goes out, and its failure is what OnSave hears some frames later.
TEST_F(CloudSaveTest, SignedOutSaveWithoutNameReportsFlagsAndStillOpens) {
    MakeScene();
    play_->cloudSaveName = "  ";
    std::vector<PlayServiceError> reported;
    std::vector<SavedGameRequestStatus> saves;
    saveManager_->OnSave.Connect(nullptr, [&](SavedGameRequestStatus s) { saves.push_back(s); });
    Trace::Clear();
    saveManager_->SaveToCloud([&](PlayServiceError e) { reported.push_back(e); });
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(static_cast<int>(reported[0]), 10);
    ASSERT_EQ(Trace::Services().size(), 1u);
    EXPECT_EQ(Trace::Services()[0].rfind("savedgames.open", 0), 0u);
    Frames(10);
    EXPECT_EQ(saves,
              std::vector<SavedGameRequestStatus>{SavedGameRequestStatus::AuthenticationError});
}

TEST_F(CloudSaveTest, UnreadableCloudDataKeepsTheRecordAndIsHeard) {
    MakeScene();
    SignIn();
    Frames(10);
    std::vector<SavedGameRequestStatus> loads;
    int empty = 0;
    saveManager_->OnLoad.Connect(nullptr, [&](SavedGameRequestStatus s) { loads.push_back(s); });
    saveManager_->OnNoData.Connect(nullptr, [&] { ++empty; });
    // A marker value: a failed load that replaced or reset the record would change it.
    saveManager_->State().coins = 21;  // what the store last mirrored
    const std::vector<std::vector<uint8_t>> contents = {
        {},  // never written
        {1, 2, 3},
        nrbf::WritePlayerData({}),  // a stream of another class
    };
    // An ofstream creates a missing file but not the folders above it.
    std::filesystem::create_directories(cloud().DataFile("jetbolt").parent_path());
    for (const auto& bytes : contents) {
        // The stream is a temporary that dies at the end of this statement, so the bytes are
        // flushed and the file closed before the load reads it. Opening it also cuts off what the
        // previous round wrote.
        std::ofstream(cloud().DataFile("jetbolt"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // The log and both tallies start afresh each round, because the checks expect exact counts
        // for one load.
        Log::Clear();
        loads.clear();
        empty = 0;
        saveManager_->LoadFromCloud(nullptr);
        Frames(10);
        // Whoever waits hears: no save at all, or a failed load; never a successful one.
        EXPECT_EQ(empty, bytes.empty() ? 1 : 0);
        EXPECT_EQ(loads, bytes.empty() ? std::vector<SavedGameRequestStatus>{}
                                       : std::vector{SavedGameRequestStatus::InternalError});
        EXPECT_EQ(saveManager_->State().coins, 21);
        // Never written is a plain note (no warning, no "Success" read failure); anything
        // else is an error.
        EXPECT_EQ(ErrorLinesContaining("Cloud save could not be read"), bytes.empty() ? 0 : 1);
        EXPECT_FALSE(Log::Contains("Cloud save could not be read (Success): no data"));
        EXPECT_EQ(Log::Contains("Cloud save is empty: nothing saved to the cloud yet"),
                  bytes.empty());
    }
}

TEST_F(CloudSaveTest, FailedOpenOrCommitEndsTheChainWithItsStatus) {
    MakeScene();
    SignIn();
    Frames(10);
    std::vector<SavedGameRequestStatus> saves, loads;
    saveManager_->OnSave.Connect(nullptr, [&](SavedGameRequestStatus s) { saves.push_back(s); });
    saveManager_->OnLoad.Connect(nullptr, [&](SavedGameRequestStatus s) { loads.push_back(s); });
    // The order of these four calls matters. The open failure is set only after the save has been
    // started, so it meets the load's open, while the save gets past its own open and fails at the
    // commit.
    cloud().InjectFailure(LocalSavedGames::Step::Commit, SavedGameRequestStatus::TimeoutError);
    saveManager_->SaveToCloud(nullptr);
    cloud().InjectFailure(LocalSavedGames::Step::Open, SavedGameRequestStatus::InternalError);
    saveManager_->LoadFromCloud(nullptr);
    Frames(10);
    EXPECT_EQ(saves, std::vector<SavedGameRequestStatus>{SavedGameRequestStatus::TimeoutError});
    EXPECT_EQ(loads, std::vector<SavedGameRequestStatus>{SavedGameRequestStatus::InternalError});
    // A failed commit must leave no data file behind.
    EXPECT_FALSE(fs::exists(cloud().DataFile("jetbolt")));
}

// A panel that listens to the load event and is removed with its scene.
class LoadListener : public Component {
public:
    int heard = 0;
    void Listen(MySaveManager& m) {
        // The connection is tied to the component's lifetime because the lambda holds a bare this,
        // which would dangle if the event could still call it after the component is gone.
        m.OnLoad.Connect(&lifetime(), [this](SavedGameRequestStatus) { ++heard; });
    }
};

TEST_F(CloudSaveTest, ListenerLeavesWhenItsComponentGoes) {
    MakeScene();
    SignIn();
    Frames(10);
    // A real save goes up first, so that the later load has data to read.
    saveManager_->State().coins = 1;
    saveManager_->SaveToCloud(nullptr);
    Frames(10);
    GameObject& panel = engine_->CreateObject("Panel");
    LoadListener& l = engine_->AddComponent<LoadListener>(panel);
    engine_->Activate(panel);
    l.Listen(*saveManager_);
    // Counted with the panel already connected, so this is one more than must remain after it is
    // destroyed.
    int storeListeners = static_cast<int>(saveManager_->OnLoad.size());
    engine_->Destroy(&panel);
    // Destruction is deferred, so a frame has to pass before the panel is gone.
    Frames(1);
    saveManager_->LoadFromCloud(nullptr);
    Frames(10);
    EXPECT_EQ(static_cast<int>(saveManager_->OnLoad.size()), storeListeners - 1);
}

TEST_F(CloudSaveTest, CompletionForAGoneManagerIsDropped) {
    MakeScene();
    SignIn();
    Frames(10);
    saveManager_->LoadFromCloud(nullptr);
    // The manager goes while its load is still under way, so the answer comes back to an object
    // that no longer exists. It has to be taken off the queue all the same, hence the zero below.
    engine_->Destroy(&saveManager_->gameObject());
    Frames(10);  // must not touch freed memory (run under the sanitizers)
    EXPECT_EQ(cloud().pendingCompletions(), 0u);
}

}  // namespace
}  // namespace jb::testing
