// jetbolt-save, run as the built executable: every reference stream dumps to exactly the values
// its README lists (the malformed one is rejected), records written by the tool come back the
// same and byte for byte as the reference writer's, and bad input names what is wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/safe_file.h"
#include "progression/data_manager.h"
#include "progression/save_format/nrbf_writer.h"
#include "progression/save_system.h"
#include "tests/support/temp_dir.h"

namespace jb::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kReference = JB_SHARED_TESTDATA;

// Output is kept as lines for exact comparison, while errors are one string to search in. An rc of
// -1 means there was no normal exit.
struct Result {
    int rc = -1;
    std::vector<std::string> out;
    std::string err;
};

// Within single quotes the shell leaves everything alone, which matters for arguments such as
// <exp>k__BackingField=9, where < and > would otherwise redirect. A quote inside closes the
// string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Line ends are dropped, and a last line without one still counts. A file that cannot be opened
// gives no lines.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// A file that cannot be read comes back as empty bytes instead of an error.
std::vector<uint8_t> Bytes(const fs::path& file) {
    return ReadWholeFile(file, nullptr).value_or(std::vector<uint8_t>{});
}

// One reference file as the README describes it: its size and the dump it must give (none:
// must be rejected).
struct ReferenceStream {
    std::string file;
    size_t size = 0;
    std::vector<std::string> lines;
};

// Walks the README once. A heading starts a new entry, and the first fenced block after it becomes
// that entry's expected dump. An entry with no block keeps an empty list, which the tests take as
// "must be rejected".
std::vector<ReferenceStream> ReadReadme() {
    std::vector<ReferenceStream> out;
    const std::regex heading(R"(^## (\S+) \((\d+) bytes\)$)");
    bool inBlock = false, taken = false;
    for (const std::string& l : ReadLines(kReference / "README.md")) {
        std::smatch m;
        // Headings count only outside a block, so a dump line that looked like one would stay part
        // of the dump.
        if (!inBlock && std::regex_match(l, m, heading)) {
            out.push_back({m[1], std::stoul(m[2]), {}});
            taken = false;
        } else if (l.rfind("```", 0) == 0 && !out.empty() && !taken) {
            // The opening fence turns inBlock on and leaves taken false. The closing one turns
            // inBlock off and taken on, so further blocks under the same heading are passed over
            // until the next heading resets it.
            inBlock = !inBlock;
            taken = !inBlock;
        } else if (inBlock) {
            out.back().lines.push_back(l);
        }
    }
    return out;
}

class SaveInspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = UniqueTestDir("jb-savetool");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the executable through the shell and waits for it, with both streams sent to files in
    // the test's own folder. Each call overwrites those files, so the result is read back before
    // returning.
    Result Tool(const std::vector<std::string>& args) {
        std::string cmd = Quote(JB_SAVE_TOOL_EXE);
        for (const std::string& a : args) cmd += " " + Quote(a);
        cmd += " >" + Quote((dir_ / "out").string()) + " 2>" + Quote((dir_ / "err").string());
        int status = std::system(cmd.c_str());
        Result r;
        // system returns a wait status, not the exit code, so the code has to be taken out of it,
        // and only after a normal exit.
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadLines(dir_ / "out");
        for (const std::string& l : ReadLines(dir_ / "err")) r.err += l + "\n";
        return r;
    }

    fs::path dir_;
};

TEST_F(SaveInspectorTest, DumpsEveryReferenceStreamAsItsReadmeLists) {
    std::vector<ReferenceStream> streams = ReadReadme();
    // The loop below goes by the README, so a .bin file it did not mention would go untested.
    // Comparing the two counts first catches that.
    size_t binFiles = 0;
    for (const auto& e : fs::directory_iterator(kReference))
        binFiles += e.path().extension() == ".bin";
    ASSERT_EQ(streams.size(), binFiles) << "every reference file is listed once";

    for (const ReferenceStream& s : streams) {
        SCOPED_TRACE(s.file);
        fs::path file = kReference / s.file;
        ASSERT_EQ(fs::file_size(file), s.size);
        Result r = Tool({"dump", file.string()});
        // A rejected stream must print nothing to standard output, not even the members read
        // before the error.
        if (s.lines.empty()) {
            EXPECT_NE(r.rc, 0);
            EXPECT_TRUE(r.out.empty());
            EXPECT_NE(r.err.find("rejected"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.rc, 0) << r.err;
            EXPECT_EQ(r.out, s.lines);
        }
    }
}

// Giving the tool every value the README lists must rebuild the reference writer's bytes.
TEST_F(SaveInspectorTest, WritesTheReferenceBytesFromTheListedValues) {
    struct Case {
        const char* file;
        std::vector<std::string> command;
    };
    // The file path is put in after the first word, so the second command becomes write-state,
    // path, --padded, followed by the values.
    const Case cases[] = {{"player-typical.bin", {"write-player"}},
                          {"state-typical-padded.bin", {"write-state", "--padded"}}};
    std::map<std::string, std::vector<std::string>> listed;
    for (const ReferenceStream& s : ReadReadme()) listed[s.file] = s.lines;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> args = c.command;
        fs::path written = dir_ / c.file;
        args.insert(args.begin() + 1, written.string());
        const auto& lines = listed[c.file];
        // Looking up a name the README lacks adds an empty list to the map, and stepping past its
        // first line would then be invalid. This check stops the test before that.
        ASSERT_FALSE(lines.empty());
        // Dump lines have the same member=value form as the tool's arguments, so they can be
        // handed back unchanged. The class line is left out because the command already chooses
        // the type.
        args.insert(args.end(), lines.begin() + 1, lines.end());  // all but class=
        Result r = Tool(args);
        ASSERT_EQ(r.rc, 0) << r.err;
        EXPECT_EQ(Bytes(written), Bytes(kReference / c.file));
        EXPECT_FALSE(fs::exists(written.string() + ".tmp"));
    }
}

TEST_F(SaveInspectorTest, MembersNotGivenKeepTheirFreshValues) {
    fs::path player = dir_ / "dataManager.fun";
    // These are edge values: the largest int32, the last valid tick count, and kind 3, which the
    // expected record below spells kLocalAmbiguousDst.
    Result w = Tool({"write-player", player.string(), "coins=-7", "highScore6=2147483647",
                     "saveDate=ticks:3155378975999999999 kind:3"});
    ASSERT_EQ(w.rc, 0) << w.err;
    // The expectation starts from a fresh DataManager, so the tool's defaults must agree with the
    // game's own and not simply be zeros. The two literal checks that follow pin down fresh values
    // which are not zero.
    nrbf::PlayerDataRecord expected = PlayerData(DataManager());
    EXPECT_EQ(expected.playerLevel, 1);
    EXPECT_EQ(expected.bestTime4, 1000);
    expected.coins = -7;
    expected.highScore6 = 2147483647;
    expected.saveDate = nrbf::DateTime::FromTicks(nrbf::DateTime::kMaxTicks,
                                                  nrbf::DateTimeKind::kLocalAmbiguousDst);
    EXPECT_EQ(Bytes(player), nrbf::WritePlayerData(expected));
    Result d = Tool({"dump", player.string()});
    ASSERT_EQ(d.rc, 0) << d.err;
    // One class line and 17 members. Index 0 is the class, so the members start at 1.
    ASSERT_EQ(d.out.size(), 18u);
    EXPECT_EQ(d.out[1], "saveDate=ticks:3155378975999999999 kind:3");
    EXPECT_EQ(d.out[2], "coins=-7");
    EXPECT_EQ(d.out[4], "playerLevel=1");

    fs::path state = dir_ / "jetbolt.save";
    // A state record's fresh values are all zero, playerLevel included, where a player record
    // starts at level 1. Without --padded the file has exactly the stream's size.
    ASSERT_EQ(Tool({"write-state", state.string(), "<exp>k__BackingField=9"}).rc, 0);
    EXPECT_EQ(fs::file_size(state), nrbf::kSaveStateStreamSize);
    EXPECT_EQ(
        Tool({"dump", state.string()}).out,
        (std::vector<std::string>{"class=SaveState", "<LastSaveTime>k__BackingField=ticks:0 kind:0",
                                  "<SaveCount>k__BackingField=0", "<coins>k__BackingField=0",
                                  "<exp>k__BackingField=9", "<playerLevel>k__BackingField=0"}));
}

TEST_F(SaveInspectorTest, RefusesBadInputNamingWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;  // FILE goes after the command
        const char* mentions;
    };
    // Several inputs sit just past a limit: 2147483648 is one more than an int32 holds,
    // 3155378976000000000 is one tick past the last valid one, and kind 4 follows the highest
    // accepted kind, 3. A state member needs its full stored name, so plain coins is refused
    // there, and --padded is not accepted for a player file.
    const Case cases[] = {
        {{"write-player", "level=3"}, "level"},
        {{"write-player", "coins=12x"}, "coins"},
        {{"write-player", "coins=2147483648"}, "coins"},
        {{"write-player", "exp="}, "exp"},
        {{"write-player", "exp=1", "exp=2"}, "exp"},
        {{"write-player", "saveDate=ticks:5 kind:4"}, "saveDate"},
        {{"write-player", "saveDate=639336186000000000"}, "saveDate"},
        {{"write-player", "saveDate=ticks:3155378976000000000 kind:2"}, "saveDate"},
        {{"write-player", "coins"}, "coins"},
        {{"write-state", "coins=5"}, "coins"},
        {{"write-state", "<LastSaveTime>k__BackingField=now"}, "<LastSaveTime>k__BackingField"},
        {{"write-player", "--padded"}, "--padded"},
    };
    fs::path file = dir_ / "out.fun";
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, file.string());
        Result r = Tool(args);
        SCOPED_TRACE(args[2]);
        EXPECT_EQ(r.rc, 1);
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(file)) << "nothing is written on an error";
    }
    // Exit code 1 means a proper command that failed, here on a missing file. Code 2 means the
    // command line itself was wrong: no file given, or an unknown command.
    EXPECT_EQ(Tool({"dump", (dir_ / "missing.fun").string()}).rc, 1);
    EXPECT_EQ(Tool({"dump"}).rc, 2);
    EXPECT_EQ(Tool({"inspect", file.string()}).rc, 2);

    // A player file with anything after its end is not what the game writes.
    std::vector<uint8_t> padded = Bytes(kReference / "player-typical.bin");
    // A single zero byte after a valid stream is enough to be refused. Padding is a feature of
    // state files, as write-state --padded shows, so the player format must not accept it.
    padded.push_back(0);
    ASSERT_TRUE(WriteFileAtomic(file, padded, nullptr));
    Result r = Tool({"dump", file.string()});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("after MessageEnd"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace jb::testing
