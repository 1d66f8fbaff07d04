/*
 * Checks the writer, the readers and the date-time helpers against reference files, against each
 * other and against hand-built streams. TypicalPlayer and TypicalState hold the values the
 * reference files must decode to, and TypicalMembers lays the player values out again as raw
 * members. Stream assembles a PlayerData message without calling the writer, so an error shared by
 * writer and reader still shows. The case tables each edit a fresh Stream, build it and compare
 * the record or the reason for refusal. The zone-dependent date tests change TZ for the whole
 * process and put it back on leaving scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "progression/save_format/date_time.h"
#include "progression/save_format/nrbf_reader.h"
#include "progression/save_format/nrbf_writer.h"
#include "tests/support/reference_streams.h"

namespace jb::nrbf {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr const char* kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Ticks are 100 ns steps counted from 1 January of year 1, so one second is 10,000,000 of them.
constexpr int64_t kPlayerTicks = 639336186000000000;  // 2026-12-23 10:30:00
// All seven fraction digits are in use, so a conversion that rounds to micro- or milliseconds
// fails the tests.
constexpr int64_t kStateTicks = 639337323421234567;   // 2026-12-24 18:05:42.1234567

using jb::testing::LoadReference;

// The values are positional: date, coins 1234, exp 56, playerLevel 4, platformLevel 1, then six
// best times and six high scores. Swapping two of the integers would still compile and would only
// show against the reference file.
PlayerDataRecord TypicalPlayer() {
    return {DateTime::FromTicks(kPlayerTicks, DateTimeKind::kLocal),
            1234,
            56,
            4,
            1,
            95,
            120,
            1000,
            1000,
            1000,
            1000,
            0,
            12,
            0,
            0,
            0,
            0};
}

// Must stay equal to the contents of state-typical-padded.bin, which the writer and reader tests
// compare it with.
SaveStateRecord TypicalState() {
    return {DateTime::FromTicks(kStateTicks, DateTimeKind::kLocal), 17, 1234, 56, 4};
}

// --- A hand-rolled stream builder, independent of the writer, for the variants below.

Bytes Lps(std::string_view s) {
    Bytes out;
    size_t n = s.size();
    // The length goes out in groups of seven bits, lowest first, with the high bit set on every
    // byte but the last. 1000 is 7 * 128 + 104, which gives 0xE8 0x07; an empty string gives a
    // single 0. The length counts bytes, not characters.
    for (; n >= 0x80; n >>= 7) out.push_back(static_cast<uint8_t>(n | 0x80));
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

// Lowest byte first: Le(1234, 4) gives D2 04 00 00. size must not exceed 8, as a shift by 64 bits
// is undefined.
Bytes Le(uint64_t v, int size) {
    Bytes out;
    for (int i = 0; i < size; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}
// The cast to unsigned keeps the two's complement bits, so -1 becomes FF FF FF FF.
Bytes I32(int32_t v) {
    return Le(static_cast<uint32_t>(v), 4);
}

// An inner brace such as {12} is one byte of value 12, not twelve bytes, because list
// initialization prefers the element list. Runs of equal bytes need parentheses, as in Bytes(10,
// 'a').
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Record type 12 binds a library name to an id, which the class record later cites as
// class_library.
Bytes Library(int32_t id, std::string_view name) {
    return Cat({{12}, I32(id), Lps(name)});
}
// Record type 6 is a string with an object id of its own, so that a Ref elsewhere can point to it.
Bytes ObjString(int32_t id, std::string_view text) {
    return Cat({{6}, I32(id), Lps(text)});
}
// Record type 9 stands in for an object defined elsewhere in the stream, before or after this
// point.
Bytes Ref(int32_t id) {
    return Cat({{9}, I32(id)});
}

// Build scatters each Member over four runs of the class record: all names, all binary types, the
// primitive types, then all values. value holds finished bytes that nobody compares with the
// declared types, so a case can pair them freely.
struct Member {
    std::string name;
    uint8_t binary_type;  // 0 primitive, 1 string, ...
    uint8_t primitive;    // only written for primitives
    Bytes value;
};

// Binary type 0 with primitive type 8 is Int32.
Member Int(std::string name, int32_t v) {
    return {std::move(name), 0, 8, I32(v)};
}

// The order is that of the reference file, and the cases below rely on it: index 0 is saveDate,
// index 1 is coins and the last is highScore6.
std::vector<Member> TypicalMembers() {
    const PlayerDataRecord r = TypicalPlayer();
    return {{"saveDate", 0, 13, Le(r.saveDate.raw(), 8)},
            Int("coins", r.coins),
            Int("exp", r.exp),
            Int("playerLevel", r.playerLevel),
            Int("platformLevel", r.platformLevel),
            Int("bestTime1", r.bestTime1),
            Int("bestTime2", r.bestTime2),
            Int("bestTime3", r.bestTime3),
            Int("bestTime4", r.bestTime4),
            Int("bestTime5", r.bestTime5),
            Int("bestTime6", r.bestTime6),
            Int("highScore1", r.highScore1),
            Int("highScore2", r.highScore2),
            Int("highScore3", r.highScore3),
            Int("highScore4", r.highScore4),
            Int("highScore5", r.highScore5),
            Int("highScore6", r.highScore6)};
}

// Defaults give the reference PlayerData stream; each case changes one part.
struct Stream {
    // The header's root id has to match class_id for the stream to be accepted, so a case that
    // wants other ids changes both.
    int32_t root_id = 1;
    int32_t major = 1;
    // These records come before the class, because a class may only cite a library that is already
    // defined.
    Bytes libraries = Library(2, kLibrary);
    Bytes before_class;
    bool with_class = true;
    int32_t class_id = 1;
    Bytes class_name = Lps("PlayerData");
    // Left empty, the real number of members is written; a value here makes the record claim a
    // different count.
    std::optional<int32_t> member_count;
    std::vector<Member> members = TypicalMembers();
    int32_t class_library = 2;
    Bytes after_class;
    // Record type 11 is MessageEnd.
    Bytes end = {11};

    Bytes Build() const {
        // The header takes 17 bytes: the type byte 0, then root id, header id -1, major and minor
        // version, four bytes each.
        Bytes out = Cat({{0}, I32(root_id), I32(-1), I32(major), I32(0), libraries, before_class});
        if (with_class) {
            Bytes names, types, infos, values;
            for (const Member& m : members) {
                names = Cat({names, Lps(m.name)});
                types.push_back(m.binary_type);
                // Only primitives carry this extra byte, so infos is shorter than types as soon as
                // there is a string member.
                if (m.binary_type == 0) infos.push_back(m.primitive);
                values = Cat({values, m.value});
            }
            const int32_t count = member_count.value_or(static_cast<int32_t>(members.size()));
            // Record type 5 is a class with members and types. All the names and types precede the
            // first value, so a reader must keep the types before it can tell how long each value
            // is.
            out = Cat({out,
                       {5},
                       I32(class_id),
                       class_name,
                       I32(count),
                       names,
                       types,
                       infos,
                       I32(class_library),
                       values});
        }
        return Cat({out, after_class, end});
    }
};

// Edits its own copy, so the caller has to assign the result. at may equal the size, which
// appends.
std::vector<Member> With(std::vector<Member> members, size_t at, Member m) {
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(at), std::move(m));
    return members;
}

// --- Writer

TEST(NrbfWriter, MatchesReferenceStreamsByteForByte) {
    const Bytes player = WritePlayerData(TypicalPlayer());
    EXPECT_EQ(player.size(), kPlayerDataStreamSize);
    EXPECT_EQ(player, LoadReference("player-typical.bin"));

    const Bytes padded = LoadReference("state-typical-padded.bin");
    // Stops the test on a wrong size, since the slice below would run past the end of a shorter
    // file.
    ASSERT_EQ(padded.size(), kSaveStateBufferSize);
    const Bytes state = WriteSaveState(TypicalState());
    EXPECT_EQ(state.size(), kSaveStateStreamSize);
    EXPECT_EQ(state, Bytes(padded.begin(), padded.begin() + kSaveStateStreamSize));
    EXPECT_EQ(WriteSaveStateBuffer(TypicalState()), padded);
}

TEST(NrbfWriter, BufferCapacityGrowsLikeTheMemoryStream) {
    // Capacity starts at 256 and doubles when exceeded, so the samples sit on both sides of each
    // step: 256 still fits, 257 gives 512 and 513 gives 1024.
    EXPECT_EQ(MemoryStreamCapacity(1), 256u);
    EXPECT_EQ(MemoryStreamCapacity(256), 256u);
    EXPECT_EQ(MemoryStreamCapacity(257), 512u);
    EXPECT_EQ(MemoryStreamCapacity(kPlayerDataStreamSize), 512u);
    EXPECT_EQ(MemoryStreamCapacity(513), 1024u);
}

TEST(NrbfWriter, RoundTripsExtremeValuesAndEveryKind) {
    // The kind takes two bits, so 0 to 3 covers every value it can have.
    for (uint8_t k = 0; k < 4; ++k) {
        const auto kind = static_cast<DateTimeKind>(k);
        for (int64_t ticks : {int64_t{0}, kStateTicks, DateTime::kMaxTicks}) {
            // Nearly every field has a different number, so two fields exchanged on the way out or
            // back in break the equality.
            PlayerDataRecord p{DateTime::FromTicks(ticks, kind),
                               INT_MIN,
                               INT_MAX,
                               -1,
                               0,
                               1,
                               2,
                               3,
                               4,
                               5,
                               6,
                               7,
                               8,
                               9,
                               10,
                               11,
                               12};
            std::string why;
            EXPECT_EQ(ReadPlayerData(WritePlayerData(p), &why), p) << why;

            SaveStateRecord s{DateTime::FromTicks(ticks, kind), INT_MAX, INT_MIN, -7, 9};
            EXPECT_EQ(ReadSaveState(WriteSaveState(s), &why), s) << why;
            EXPECT_EQ(ReadSaveStateBuffer(WriteSaveStateBuffer(s), &why), s) << why;
            EXPECT_EQ(ReadSaveState(WriteSaveState(s))->LastSaveTime.kind(), kind);
        }
    }
}

// --- Reader on the reference files

TEST(NrbfReader, ReadsReferencePlayerDataVariants) {
    // The variants differ in layout or carry one string more, yet must give the same record:
    // members are found by name, and unknown ones are read past.
    for (const char* file :
         {"player-typical.bin", "variant-reordered.bin", "variant-extra-string.bin"}) {
        std::string why;
        EXPECT_EQ(ReadPlayerData(LoadReference(file), &why), TypicalPlayer())
            << file << ": " << why;
    }
}

TEST(NrbfReader, CloudBufferStopsAtMessageEndWhileExactReaderDoesNot) {
    const Bytes padded = LoadReference("state-typical-padded.bin");
    std::string why;
    EXPECT_EQ(ReadSaveStateBuffer(padded, &why), TypicalState()) << why;
    EXPECT_EQ(ReadSaveState(Bytes(padded.begin(), padded.begin() + kSaveStateStreamSize), &why),
              TypicalState())
        << why;

    // The exact reader counts what is left after MessageEnd; 231 is the length of the padding, the
    // buffer size less the stream size.
    EXPECT_FALSE(ReadSaveState(padded, &why));
    EXPECT_NE(why.find("231 bytes after MessageEnd"), std::string::npos) << why;

    // What follows MessageEnd in the cloud's buffer is not looked at.
    Bytes junk = padded;
    junk.back() = 0xFF;
    EXPECT_EQ(ReadSaveStateBuffer(junk), TypicalState());
    // But the stream itself must be whole.
    EXPECT_FALSE(ReadSaveStateBuffer(Bytes(padded.begin(), padded.begin() + 280), &why));
}

TEST(NrbfReader, RejectsTheTruncatedReference) {
    std::string why;
    // In the typical layout the length byte of bestTime5 lies at offset 198, so a 200-byte prefix
    // holds just one of the name's nine letters.
    EXPECT_FALSE(ReadPlayerData(LoadReference("malformed-truncated-200.bin"), &why));
    EXPECT_NE(why.find("member name of 9 bytes runs past the end"), std::string::npos) << why;
}

TEST(NrbfReader, RootOfTheOtherRecordIsRejected) {
    std::string why;
    EXPECT_FALSE(ReadSaveStateBuffer(LoadReference("player-typical.bin"), &why));
    EXPECT_NE(why.find("'PlayerData', not a SaveState"), std::string::npos) << why;
    EXPECT_FALSE(ReadPlayerData(WriteSaveState(TypicalState()), &why));
    EXPECT_NE(why.find("'SaveState', not a PlayerData"), std::string::npos) << why;
}

// --- Reader on hand-built variants

struct Case {
    const char* name;
    // Runs on a default Stream made anew for each case, so no change carries over to the next.
    std::function<void(Stream&)> change;
    const char* why;  // expected part of the reason; nullptr when the stream is accepted
};

TEST(NrbfReader, BuilderReproducesTheReference) {
    // Anchors the builder: since an unchanged Stream equals the reference, a different outcome in
    // the tables below comes from the case's own edit.
    EXPECT_EQ(Stream{}.Build(), LoadReference("player-typical.bin"));
}

TEST(NrbfReader, AcceptsWellFormedVariants) {
    const Case cases[] = {
        {"extra members of every other primitive type and string values",
         [](Stream& s) {
             // The last character takes two bytes in UTF-8, so the length prefix is 4 for three
             // characters.
             const Bytes string_value = ObjString(3, "Zo\xC3\xAB");
             s.members = With(s.members, 2, {"flag", 0, 1, {1}});
             // Inserted after "flag" and in front of it, which moves "flag" to index 3 and
             // saveDate to index 1. Known members must therefore not be expected at fixed
             // positions.
             s.members = With(s.members, 0, {"byte", 0, 2, {0xFE}});
             // A char is stored as bare UTF-8 with no length, three bytes here and one for 'a'
             // below, so its first byte has to tell how far to read.
             s.members.push_back({"euro", 0, 3, {0xE2, 0x82, 0xAC}});
             s.members.push_back({"letter", 0, 3, {'a'}});
             // Type 5, Decimal, is stored as length-prefixed text rather than in a fixed width.
             s.members.push_back({"price", 0, 5, Lps("12.50")});
             s.members.push_back({"ratio", 0, 6, Le(0x3FF0000000000000, 8)});
             s.members.push_back({"i16", 0, 7, Le(0xFFFF, 2)});
             s.members.push_back({"i64", 0, 9, Le(~0ull, 8)});
             s.members.push_back({"i8", 0, 10, {0x80}});
             s.members.push_back({"f32", 0, 11, Le(0x3F800000, 4)});
             // 36,000,000,000 ticks are one hour.
             s.members.push_back({"span", 0, 12, Le(36'000'000'000, 8)});
             s.members.push_back(
                 {"when", 0, 13, Le(DateTime::FromTicks(5, DateTimeKind::kUtc).raw(), 8)});
             s.members.push_back({"u16", 0, 14, Le(7, 2)});
             s.members.push_back({"u32", 0, 15, Le(7, 4)});
             s.members.push_back({"u64", 0, 16, Le(7, 8)});
             s.members.push_back({"name", 1, 0, string_value});
             s.members.push_back({"nickname", 1, 0, Ref(3)});  // earlier string
             s.members.push_back({"motto", 1, 0, Ref(4)});     // string after the class
             s.members.push_back({"title", 1, 0, Ref(5)});     // string before the class
             s.members.push_back({"nothing", 1, 0, {10}});     // ObjectNull
             // Id 4 is cited inside the class before it is defined here, so references can be
             // settled only after the records behind the class have been read.
             s.after_class = ObjString(4, "later");
             s.before_class = ObjString(5, "earlier");
         },
         nullptr},
        {"other libraries and ids",
         [](Stream& s) {
             // The class cites the second library, so the name must be looked up by id and not
             // taken from the first record.
             s.libraries = Cat({Library(7, "mscorlib"), Library(9, kLibrary)});
             s.class_library = 9;
             // Negative ids are valid as long as header and class agree; only 0 is refused.
             s.root_id = s.class_id = -3;
         },
         nullptr},
        {"non-minimal length prefix",
         [](Stream& s) {
             // 0x8A contributes 10 and says more follows, 0x80 adds nothing and says the same, and
             // 0x00 ends the prefix. The length is still 10, as long as "PlayerData".
             s.class_name =
                 Cat({{0x8A, 0x80, 0x00}, Bytes{'P', 'l', 'a', 'y', 'e', 'r', 'D', 'a', 't', 'a'}});
         },
         nullptr},
        {"reversed members", [](Stream& s) { std::reverse(s.members.begin(), s.members.end()); },
         nullptr},
    };
    for (const Case& c : cases) {
        Stream s;
        c.change(s);
        std::string why;
        EXPECT_EQ(ReadPlayerData(s.Build(), &why), TypicalPlayer()) << c.name << ": " << why;
    }
}

TEST(NrbfReader, RejectsMalformedOrForeignStreams) {
    // One tick past the limit still fits the raw value, so it reaches the reader as a well-formed
    // member and fails on its range alone.
    const DateTime too_late = DateTime::FromTicks(DateTime::kMaxTicks + 1, DateTimeKind::kLocal);
    const Case cases[] = {
        {"root id 0", [](Stream& s) { s.root_id = 0; }, "header names no root"},
        {"format version", [](Stream& s) { s.major = 2; }, "format version 2.0"},
        {"class name", [](Stream& s) { s.class_name = Lps("PlayerDatb"); },
         "'PlayerDatb', not a PlayerData"},
        {"foreign library",
         [](Stream& s) { s.libraries = Library(2, "Assembly-CSharp-firstpass"); },
         "from library 'Assembly-CSharp-firstpass'"},
        {"undefined library", [](Stream& s) { s.class_library = 3; },
         "library 3, not defined before"},
        {"library after the class",
         [](Stream& s) {
             // The library is still in the stream, but comes too late for the class that cites it.
             s.libraries = {};
             s.after_class = Library(2, kLibrary);
         },
         "not defined before"},
        {"library id twice",
         [](Stream& s) {
             s.libraries = Cat({s.libraries, Library(2, "x")});
         },
         "library id 2 defined twice"},
        {"root id mismatch", [](Stream& s) { s.root_id = 5; }, "header's root is 5"},
        {"no class at all",
         [](Stream& s) {
             // The string takes the root's id, so the root is defined but is no class.
             s.with_class = false;
             s.after_class = ObjString(1, "PlayerData");
         },
         "no PlayerData in the stream"},
        {"coins as a string",
         [](Stream& s) {
             // The text holds the right digits, but no conversion is attempted: the declared type
             // must match exactly.
             s.members[1] = {"coins", 1, 0, ObjString(3, "1234")};
         },
         "'coins' is String, expected Int32"},
        {"coins as Int64",
         [](Stream& s) {
             // 1234 would fit an Int32, yet the wider type is refused whatever its value.
             s.members[1] = {"coins", 0, 9, Le(1234, 8)};
         },
         "'coins' is Int64, expected Int32"},
        {"date as Int64", [](Stream& s) { s.members[0].primitive = 9; },
         "'saveDate' is Int64, expected DateTime"},
        {"missing member", [](Stream& s) { s.members.pop_back(); }, "'highScore6' is missing"},
        {"member declared twice", [](Stream& s) { s.members.push_back(Int("exp", 1)); },
         "'exp' declared twice"},
        {"date after 9999", [&](Stream& s) { s.members[0].value = Le(too_late.raw(), 8); },
         "after the year 9999"},
        {"trailing byte",
         [](Stream& s) {
             // The extra zero follows a complete message, which this reader does not tolerate.
             s.end = {11, 0};
         },
         "1 bytes after MessageEnd"},
        {"garbage before MessageEnd", [](Stream& s) { s.after_class = {0xFF}; },
         "unknown record type 255"},
        {"no MessageEnd", [](Stream& s) { s.end = {}; }, "stream ends early"},
        {"object id twice", [](Stream& s) { s.after_class = ObjString(1, "x"); },
         "object id 1 defined twice"},
        {"object id 0", [](Stream& s) { s.after_class = ObjString(0, "x"); }, "object id 0"},
        {"ClassWithMembers", [](Stream& s) { s.before_class = {3}; },
         "ClassWithMembers record carries no member types"},
        {"SystemClassWithMembers", [](Stream& s) { s.before_class = {2}; },
         "SystemClassWithMembers record carries no member types"},
        {"MethodCall", [](Stream& s) { s.before_class = {21}; }, "remoting record MethodCall"},
        {"MethodReturn", [](Stream& s) { s.after_class = {22}; }, "remoting record MethodReturn"},
        {"ClassWithId",
         [](Stream& s) {
             s.after_class = Cat({{1}, I32(7), I32(1)});
         },
         "unexpected ClassWithId"},
        {"top-level array",
         [](Stream& s) {
             s.after_class = Cat({{15}, I32(7), I32(0), {8}});
         },
         "unexpected ArraySinglePrimitive"},
        {"system class", [](Stream& s) { s.before_class = {4}; },
         "unexpected SystemClassWithMembersAndTypes"},
        {"second class",
         [](Stream& s) {
             // 93 is the 17-byte header plus the 76-byte library record: one type byte, four id
             // bytes, one length byte and 70 characters.
             const Bytes whole = Stream{}.Build();  // its class record lies at 93 to the end
             // MessageEnd is left off the copy because Build appends its own. The copy also
             // repeats object id 1, but the expected reason names the second class, so that check
             // has to come first.
             s.after_class.assign(whole.begin() + 93, whole.end() - 1);
         },
         "second class record"},
        {"dangling reference",
         [](Stream& s) {
             s.members.push_back({"name", 1, 0, Ref(40)});
         },
         "object 40, never defined"},
        {"reference to the root",
         [](Stream& s) {
             // Unlike id 40 above, this object exists, but it is the class itself and a string
             // member cannot take it.
             s.members.push_back({"name", 1, 0, Ref(1)});
         },
         "object 1, not a string"},
        {"string past the end",
         [](Stream& s) {
             // 0xE8 0x07 announces 1000 bytes, while only ten letters and MessageEnd follow.
             s.members.push_back({"name", 1, 0, Cat({{6}, I32(3), {0xE8, 0x07}, Bytes(10, 'a')})});
         },
         "string of 1000 bytes runs past the end"},
        {"six-byte length prefix",
         [](Stream& s) { s.class_name = {0xFF, 0xFF, 0xFF, 0xFF, 0x8F, 0x00}; },
         "class name has a bad length prefix"},
        {"length above int32",
         [](Stream& s) {
             // Five bytes are allowed, but these add up to 4294967295, above the largest int32.
             s.class_name = {0xFF, 0xFF, 0xFF, 0xFF, 0x0F};
         },
         "class name has a bad length prefix"},
        {"huge member count", [](Stream& s) { s.member_count = INT_MAX; },
         "member count 2147483647 does not fit"},
        {"negative member count", [](Stream& s) { s.member_count = -1; },
         "member count -1 does not fit"},
        {"object member",
         [](Stream& s) {
             // The value is a boxed Int32: record type 8, primitive type 8, then 1. The refusal
             // comes from the declared binary type 2.
             s.members.push_back({"box", 2, 0, Cat({{8}, {8}, I32(1)})});
         },
         "binary type Object"},
        {"boxed value in a string",
         [](Stream& s) {
             // The same boxed value under a declared String: here the type is acceptable and the
             // record found in its place is not.
             s.members.push_back({"name", 1, 0, Cat({{8}, {8}, I32(1)})});
         },
         "'name' holds MemberPrimitiveTyped"},
        {"primitive type 4",
         [](Stream& s) {
             s.members.push_back({"x", 0, 4, {}});
         },
         "primitive type 4"},
        {"primitive type Null",
         [](Stream& s) {
             s.members.push_back({"x", 0, 17, {}});
         },
         "primitive type 17"},
        {"primitive type String",
         [](Stream& s) {
             // The value is well-formed text, but strings belong under binary type 1, not among
             // the primitives.
             s.members.push_back({"x", 0, 18, Lps("s")});
         },
         "primitive type 18"},
        {"member name not UTF-8", [](Stream& s) { s.members.push_back(Int("\xC0\xAF", 1)); },
         "member name is not UTF-8"},
        {"bad char value",
         [](Stream& s) {
             // 0xE2 opens a three-byte character, but 0x41 is not a continuation byte.
             s.members.push_back({"c", 0, 3, {0xE2, 0x41, 0x41}});
         },
         "char member 'c' is not UTF-8"},
    };
    for (const Case& c : cases) {
        Stream s;
        c.change(s);
        std::string why;
        EXPECT_FALSE(ReadPlayerData(s.Build(), &why)) << c.name;
        // Matching the reason keeps a case from passing because the stream was refused for
        // something else.
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }

    std::string why;
    // Build always writes a header first, so these two inputs are made without a Stream.
    EXPECT_FALSE(ReadPlayerData({}, &why));
    EXPECT_NE(why.find("empty stream"), std::string::npos) << why;
    EXPECT_FALSE(ReadPlayerData(Library(2, kLibrary), &why));
    EXPECT_NE(why.find("no serialization header"), std::string::npos) << why;
}

// --- Date-times

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library read TZ again; the zone is shared by the whole process, so no other
        // thread should be using local time meanwhile.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            // A variable that was not set is removed again, since an empty TZ does not mean the
            // same as a missing one.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

std::chrono::system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    using namespace std::chrono;
    // The date must exist in the calendar; sys_days counts its days from 1970 and the time of day
    // is added as plain durations, free of any zone.
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

TEST(NrbfDateTime, SplitsTicksAndKind) {
    // The top two bits, 10, are the kind; the other 62 hold the ticks, 0x08DF61E8862BF587.
    const DateTime d = DateTime::FromRaw(0x88DF61E8862BF587);  // from the cloud reference
    EXPECT_EQ(d.ticks(), kStateTicks);
    EXPECT_EQ(d.kind(), DateTimeKind::kLocal);
    for (uint8_t k = 0; k < 4; ++k) {
        const DateTime x = DateTime::FromTicks(kStateTicks, static_cast<DateTimeKind>(k));
        EXPECT_EQ(x.ticks(), kStateTicks);
        EXPECT_EQ(static_cast<uint8_t>(x.kind()), k);
    }
    EXPECT_TRUE(DateTime::FromTicks(DateTime::kMaxTicks, DateTimeKind::kUtc).valid());
    EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1, DateTimeKind::kUtc).valid());
}

TEST(NrbfDateTime, CivilFieldsAndBack) {
    // Each pair is checked in both directions. The first and last are the ends of the valid range,
    // and 621355968000000000 is the distance from year 1 to 1970.
    const std::pair<int64_t, CivilTime> cases[] = {
        {0, {1, 1, 1, 0, 0, 0, 0}},
        {621355968000000000, {1970, 1, 1, 0, 0, 0, 0}},
        {kPlayerTicks, {2026, 12, 23, 10, 30, 0, 0}},
        {kStateTicks, {2026, 12, 24, 18, 5, 42, 1234567}},
        {638447616000000000, {2024, 2, 29, 0, 0, 0, 0}},
        {DateTime::kMaxTicks, {9999, 12, 31, 23, 59, 59, 9999999}},
    };
    for (const auto& [ticks, civil] : cases) {
        EXPECT_EQ(CivilFromTicks(ticks), civil) << ticks;
        EXPECT_EQ(TicksFromCivil(civil), ticks) << ticks;
    }
    // Fields left out are zero, so each entry has one bad field. 1900 is no leap year, being
    // divisible by 100 but not by 400, whereas 2000 below is one.
    const CivilTime invalid[] = {{2027, 2, 29},
                                 {1900, 2, 29},
                                 {2026, 13, 1},
                                 {2026, 4, 31},
                                 {0, 1, 1},
                                 {10000, 1, 1},
                                 {2026, 1, 0},
                                 {2026, 1, 1, 24},
                                 {2026, 1, 1, 0, 60},
                                 {2026, 1, 1, 0, 0, 60},
                                 {2026, 1, 1, 0, 0, 0, 10000000}};
    for (const CivilTime& c : invalid) EXPECT_FALSE(TicksFromCivil(c)) << c.year << "-" << c.month;
    EXPECT_TRUE(TicksFromCivil({2000, 2, 29}));
}

TEST(NrbfDateTime, LocalClockFollowsTheDeviceZone) {
    // In a POSIX zone string the sign is reversed, so CET-1 lies one hour east of UTC. Summer time
    // runs from the last Sunday in March to the last Sunday in October.
    ScopedTimeZone cet("CET-1CEST,M3.5.0,M10.5.0/3");
    // Winter, UTC+1: the instant behind the cloud reference's date.
    const auto winter = Utc(2026, 12, 24, 17, 5, 42) + std::chrono::nanoseconds(123456700);
    // 17:05:42 UTC becomes 18:05:42 local, and 123,456,700 ns become 1,234,567 ticks.
    EXPECT_EQ(LocalDateTimeAt(winter), DateTime::FromTicks(kStateTicks, DateTimeKind::kLocal));
    // Summer, UTC+2.
    const DateTime summer = LocalDateTimeAt(Utc(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(CivilFromTicks(summer.ticks()), (CivilTime{2026, 7, 1, 14, 0, 0, 0}));
    // Before 1970 the fraction still counts forward inside its second.
    const DateTime early =
        LocalDateTimeAt(Utc(1969, 12, 31, 23, 0, 0) - std::chrono::milliseconds(1));
    // The instant is 22:59:59.999 UTC, or 3600.001 s before 1970. Seconds must round down to
    // -3601, leaving .999 s, which is 9,990,000 ticks; rounding toward zero would give a negative
    // fraction.
    EXPECT_EQ(CivilFromTicks(early.ticks()), (CivilTime{1969, 12, 31, 23, 59, 59, 9990000}));

    const DateTime now = NowLocal();
    EXPECT_EQ(now.kind(), DateTimeKind::kLocal);
    // The second clock reading comes after NowLocal, so the gap is not negative while the clock
    // runs forward. The wide upper limit allows for a slow machine.
    const int64_t gap = LocalDateTimeAt(std::chrono::system_clock::now()).ticks() - now.ticks();
    EXPECT_GE(gap, 0);
    EXPECT_LT(gap, 60 * DateTime::kTicksPerSecond);
}

TEST(NrbfDateTime, DisplayMovesOnlyUtcValuesIntoTheZone) {
    ScopedTimeZone tokyo("JST-9");
    // The 5 odd ticks check that moving between zones keeps the part below a second.
    const int64_t noon = *TicksFromCivil({2026, 7, 1, 12, 0, 0, 5});
    EXPECT_EQ(ToLocalCivil(DateTime::FromTicks(noon, DateTimeKind::kUtc)),
              (CivilTime{2026, 7, 1, 21, 0, 0, 5}));
    for (DateTimeKind k :
         {DateTimeKind::kLocal, DateTimeKind::kLocalAmbiguousDst, DateTimeKind::kUnspecified}) {
        // Only kUtc gains the nine hours, 12:00 becoming 21:00; the other three kinds keep their
        // clock time as stored.
        EXPECT_EQ(ToLocalCivil(DateTime::FromTicks(noon, k)), (CivilTime{2026, 7, 1, 12, 0, 0, 5}));
    }
}

}  // namespace
}  // namespace jb::nrbf
