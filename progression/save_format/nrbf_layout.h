/*
 * Holds the numbers and names that make up the binary save, and the Values form between stream and
 * record. A Layout names the class, its date member and its int32 members; the position of a name
 * in int_names is also the index of its value in Values::ints. The functions at the end turn
 * Values into either record and back.
 */
#pragma once

// What the reader and the writer share: record type numbers and the shape of the two records.
// Not for use outside save_format.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "progression/save_format/records.h"

namespace jb::nrbf::detail {

enum RecordType : uint8_t {
    kSerializationHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    kMethodCall = 21,
    kMethodReturn = 22,
};

enum BinaryType : uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObject = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

enum PrimitiveType : uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
    kNull = 17,
    kStringPrimitive = 18,
};

// Compared as a whole by the reader, so a change to any character here makes it refuse existing
// saves.
inline constexpr std::string_view kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr int32_t kRootId = 1;
inline constexpr int32_t kLibraryId = 2;
// Size of the larger record. A layout with more names would index past Values::ints and the
// reader's found array.
inline constexpr size_t kMaxInts = 16;

// Both records are one date-time followed by int32 members, so one description serves both.
struct Layout {
    // The views and the span own nothing, so they must point at storage that outlives the layout,
    // as the constants below do.
    std::string_view class_name;
    std::string_view date_name;
    std::span<const std::string_view> int_names;
};

// Entries beyond the layout's own count stay 0: SaveState uses the first four of the sixteen.
struct Values {
    DateTime date;
    std::array<int32_t, kMaxInts> ints{};
};

inline constexpr std::array<std::string_view, 16> kPlayerDataInts = {
    "coins",      "exp",        "playerLevel", "platformLevel", "bestTime1",  "bestTime2",
    "bestTime3",  "bestTime4",  "bestTime5",   "bestTime6",     "highScore1", "highScore2",
    "highScore3", "highScore4", "highScore5",  "highScore6"};
inline constexpr Layout kPlayerDataLayout{"PlayerData", "saveDate", kPlayerDataInts};

// The names C# gives the hidden fields behind auto-properties; the angle brackets are part of the
// name.
inline constexpr std::array<std::string_view, 4> kSaveStateInts = {
    "<SaveCount>k__BackingField", "<coins>k__BackingField", "<exp>k__BackingField",
    "<playerLevel>k__BackingField"};
inline constexpr Layout kSaveStateLayout{"SaveState", "<LastSaveTime>k__BackingField",
                                         kSaveStateInts};

Values ToValues(const PlayerDataRecord& r);
Values ToValues(const SaveStateRecord& r);
PlayerDataRecord ToPlayerData(const Values& v);
SaveStateRecord ToSaveState(const Values& v);

}  // namespace jb::nrbf::detail
