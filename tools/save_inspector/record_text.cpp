/*
 * Turns the two save records into name=value lines and applies such lines to a record. A constant
 * Shape table for each record pairs the member names with pointers to members, and the templates
 * Lines and AssignWith walk that table, so neither holds code for a particular record. The public
 * functions only choose the table. DumpLines goes from raw bytes through the nrbf readers to
 * Lines, while Assign goes from text through ParseInteger and ParseDateTime into the record.
 */
#include "tools/save_inspector/record_text.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <set>
#include <string_view>

#include "progression/save_format/nrbf_reader.h"

namespace jb::savetool {

namespace {

using nrbf::DateTime;
using nrbf::PlayerDataRecord;
using nrbf::SaveStateRecord;

// One table per record drives both the dump and the assignments, so the two cannot drift.
template <class Record>
struct IntMember {
    std::string_view name;
    int32_t Record::*field;
};

// N is the number of int members. The date-time stands apart because it has its own text form and
// is printed ahead of the ints.
template <class Record, size_t N>
struct Shape {
    std::string_view className;
    std::string_view dateName;
    DateTime Record::*date;
    std::array<IntMember<Record>, N> ints;
};

// Raise the 16 when adding an entry. Too many entries fail to compile, but too few leave a blank
// one with a null member pointer, which Lines would then dereference.
constexpr Shape<PlayerDataRecord, 16> kPlayerData{
    "PlayerData",
    "saveDate",
    &PlayerDataRecord::saveDate,
    {{{"coins", &PlayerDataRecord::coins},
      {"exp", &PlayerDataRecord::exp},
      {"playerLevel", &PlayerDataRecord::playerLevel},
      {"platformLevel", &PlayerDataRecord::platformLevel},
      {"bestTime1", &PlayerDataRecord::bestTime1},
      {"bestTime2", &PlayerDataRecord::bestTime2},
      {"bestTime3", &PlayerDataRecord::bestTime3},
      {"bestTime4", &PlayerDataRecord::bestTime4},
      {"bestTime5", &PlayerDataRecord::bestTime5},
      {"bestTime6", &PlayerDataRecord::bestTime6},
      {"highScore1", &PlayerDataRecord::highScore1},
      {"highScore2", &PlayerDataRecord::highScore2},
      {"highScore3", &PlayerDataRecord::highScore3},
      {"highScore4", &PlayerDataRecord::highScore4},
      {"highScore5", &PlayerDataRecord::highScore5},
      {"highScore6", &PlayerDataRecord::highScore6}}}};

constexpr Shape<SaveStateRecord, 4> kSaveState{
    "SaveState",
    "<LastSaveTime>k__BackingField",
    &SaveStateRecord::LastSaveTime,
    {{{"<SaveCount>k__BackingField", &SaveStateRecord::SaveCount},
      {"<coins>k__BackingField", &SaveStateRecord::coins},
      {"<exp>k__BackingField", &SaveStateRecord::exp},
      {"<playerLevel>k__BackingField", &SaveStateRecord::playerLevel}}}};

// The class line is for the reader only: given back as an assignment, class=PlayerData is refused
// as an unknown member.
template <class Record, size_t N>
std::vector<std::string> Lines(const Shape<Record, N>& shape, const Record& r) {
    std::vector<std::string> out;
    out.push_back("class=" + std::string(shape.className));
    out.push_back(std::string(shape.dateName) + "=" + FormatDateTime(r.*shape.date));
    for (const auto& m : shape.ints)
        out.push_back(std::string(m.name) + "=" + std::to_string(r.*m.field));
    return out;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Requiring the parse to end at the last character refuses "12x". A leading space or plus sign
    // fails as well, and a number too big for int64 comes back as an error in ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// Works through the assignments in order and stops at the first bad one. Those before it are
// already stored in the record by then, so a caller that gets false should drop the record.
template <class Record, size_t N>
bool AssignWith(const Shape<Record, N>& shape, std::span<const std::string> assignments,
                Record& record, std::string* why) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // Holds views into the strings of assignments, which outlive this call, so no name is copied.
    std::set<std::string_view> seen;
    for (const std::string& a : assignments) {
        size_t eq = a.find('=');
        if (eq == std::string::npos) return fail("'" + a + "' is not name=value");
        std::string_view name = std::string_view(a).substr(0, eq);
        std::string_view value = std::string_view(a).substr(eq + 1);
        std::string member(name);
        if (!seen.insert(name).second) return fail(member + ": given twice");
        if (name == shape.dateName) {
            auto d = ParseDateTime(value);
            if (!d)
                return fail(member + ": '" + std::string(value) +
                            "' is not a date-time (ticks:N kind:K, N up to 9999-12-31, K 0 to 3)");
            record.*shape.date = *d;
            continue;
        }
        const IntMember<Record>* target = nullptr;
        for (const auto& m : shape.ints)
            if (m.name == name) target = &m;
        if (!target) return fail(member + ": no such member in " + std::string(shape.className));
        auto v = ParseInteger(value);
        // The range is tested on the 64-bit value before the cast: 2147483648 parses well but is
        // one above INT32_MAX, so it is refused instead of wrapping.
        if (!v || *v < INT32_MIN || *v > INT32_MAX)
            return fail(member + ": '" + std::string(value) + "' is not an int32");
        record.*target->field = static_cast<int32_t>(*v);
    }
    return true;
}

// The offset in a reader's reason ("byte 200: ..."): the reader that got further understood
// more of the file, so its reason is the one worth showing.
long long ReasonOffset(const std::string& why) {
    // A reason without an offset gives -1 and so loses to any reason that has one. For "byte 200:
    // ..." the parse starts after the five characters of the prefix and stops at the colon, giving
    // 200.
    if (why.rfind("byte ", 0) != 0) return -1;
    return std::strtoll(why.c_str() + 5, nullptr, 10);
}

}  // namespace

std::string FormatDateTime(DateTime when) {
    return "ticks:" + std::to_string(when.ticks()) +
           " kind:" + std::to_string(static_cast<int>(when.kind()));
}

// For "ticks:5 kind:1" the separator is found at 7, so the ticks are the one character from 6 and
// the kind is what follows from 13. The prefix contains no space, so the separator can't start
// inside it and the length passed to substr can't go below zero.
std::optional<DateTime> ParseDateTime(std::string_view text) {
    constexpr std::string_view kTicks = "ticks:", kKind = " kind:";
    size_t kind = text.find(kKind);
    if (text.rfind(kTicks, 0) != 0 || kind == std::string_view::npos) return std::nullopt;
    auto ticks = ParseInteger(text.substr(kTicks.size(), kind - kTicks.size()));
    auto k = ParseInteger(text.substr(kind + kKind.size()));
    if (!ticks || !k || *ticks < 0 || *ticks > DateTime::kMaxTicks || *k < 0 || *k > 3)
        return std::nullopt;
    return DateTime::FromTicks(*ticks, static_cast<nrbf::DateTimeKind>(*k));
}

std::vector<std::string> PlayerDataLines(const PlayerDataRecord& record) {
    return Lines(kPlayerData, record);
}
std::vector<std::string> SaveStateLines(const SaveStateRecord& record) {
    return Lines(kSaveState, record);
}

std::optional<std::vector<std::string>> DumpLines(std::span<const uint8_t> bytes,
                                                  std::string* why) {
    std::string playerWhy, stateWhy;
    if (auto p = nrbf::ReadPlayerData(bytes, &playerWhy)) return PlayerDataLines(*p);
    if (auto s = nrbf::ReadSaveStateBuffer(bytes, &stateWhy)) return SaveStateLines(*s);
    // On equal offsets, or when neither reason has one, the PlayerData reason is given.
    if (why) *why = ReasonOffset(stateWhy) > ReasonOffset(playerWhy) ? stateWhy : playerWhy;
    return std::nullopt;
}

bool Assign(std::span<const std::string> assignments, PlayerDataRecord& record, std::string* why) {
    return AssignWith(kPlayerData, assignments, record, why);
}
bool Assign(std::span<const std::string> assignments, SaveStateRecord& record, std::string* why) {
    return AssignWith(kSaveState, assignments, record, why);
}

}  // namespace jb::savetool
