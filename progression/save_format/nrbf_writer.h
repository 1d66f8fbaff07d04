#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "progression/save_format/records.h"

namespace jb::nrbf {

inline constexpr size_t kPlayerDataStreamSize = 395;
inline constexpr size_t kSaveStateStreamSize = 281;

// The cloud gets the .NET memory stream's whole buffer. That buffer starts at 256 bytes on the
// first write and doubles whenever a write does not fit, so its size follows from the stream's.
constexpr size_t MemoryStreamCapacity(size_t stream_size) {
    size_t capacity = 256;
    while (capacity < stream_size) capacity *= 2;
    return capacity;
}
inline constexpr size_t kSaveStateBufferSize = MemoryStreamCapacity(kSaveStateStreamSize);
static_assert(kSaveStateBufferSize == 512);

// Byte-exact streams as the .NET binary formatter writes them. Values go out as they are,
// date-times bit for bit, so the caller decides what a valid date is.
std::vector<uint8_t> WritePlayerData(const PlayerDataRecord& record);
std::vector<uint8_t> WriteSaveState(const SaveStateRecord& record);
// The SaveState stream followed by zeros up to kSaveStateBufferSize: what the cloud is handed.
std::vector<uint8_t> WriteSaveStateBuffer(const SaveStateRecord& record);

}  // namespace jb::nrbf
