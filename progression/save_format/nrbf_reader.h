#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "progression/save_format/records.h"

namespace jb::nrbf {

// Each reader accepts any well-formed [MS-NRBF] stream whose root object is the record's class
// from the game's Assembly-CSharp library: members matched by name in any order, extra
// primitive and string members skipped. Anything else gives none and, when `why` is given, a
// short reason with the byte offset. They never throw and never read past the input.

// The local save file: one stream and nothing after its MessageEnd.
std::optional<PlayerDataRecord> ReadPlayerData(std::span<const uint8_t> bytes,
                                               std::string* why = nullptr) noexcept;

// One SaveState stream and nothing after it.
std::optional<SaveStateRecord> ReadSaveState(std::span<const uint8_t> bytes,
                                             std::string* why = nullptr) noexcept;

// The cloud's bytes: the stream ends at MessageEnd and the buffer padding after it is ignored.
std::optional<SaveStateRecord> ReadSaveStateBuffer(std::span<const uint8_t> buffer,
                                                   std::string* why = nullptr) noexcept;

}  // namespace jb::nrbf
