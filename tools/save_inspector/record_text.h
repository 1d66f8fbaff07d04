#pragma once
// The two save records as text, one member per line as name=value, in the order the records
// declare them: what `jetbolt-save dump` prints and what its write commands read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progression/save_format/records.h"

namespace jb::savetool {

enum class RecordClass { kPlayerData, kSaveState };

// "class=NAME" and then one line per member. Members are named as in the stream
// ("<coins>k__BackingField" for the cloud record).
std::vector<std::string> PlayerDataLines(const nrbf::PlayerDataRecord& record);
std::vector<std::string> SaveStateLines(const nrbf::SaveStateRecord& record);

// Decodes either record: a save file (nothing after MessageEnd) or a cloud buffer (padding
// after MessageEnd ignored, as the game reads it). None and the reader's reason otherwise.
std::optional<std::vector<std::string>> DumpLines(std::span<const uint8_t> bytes, std::string* why);

// Sets the members named in `assignments` ("name=value"); the others keep their values in
// `record`. False and a reason naming the member on an unknown name or a bad value.
bool Assign(std::span<const std::string> assignments, nrbf::PlayerDataRecord& record,
            std::string* why);
bool Assign(std::span<const std::string> assignments, nrbf::SaveStateRecord& record,
            std::string* why);

// A date-time as the dump shows it: "ticks:N kind:K".
std::string FormatDateTime(nrbf::DateTime when);
std::optional<nrbf::DateTime> ParseDateTime(std::string_view text);

}  // namespace jb::savetool
