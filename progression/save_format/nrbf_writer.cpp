/*
 * Turns a record into a complete stream in one forward pass. The public writers pick a layout,
 * convert the record to one date plus a run of integers, and hand both to a shared encoder that
 * appends to a byte buffer. Nothing is patched afterwards, so the order of the appends is the
 * format.
 */
#include "progression/save_format/nrbf_writer.h"

#include <string_view>

#include "progression/save_format/nrbf_layout.h"

namespace jb::nrbf {
namespace {

using namespace detail;

class Out {
public:
    explicit Out(size_t reserve) { bytes_.reserve(reserve); }

    void U8(uint8_t v) { bytes_.push_back(v); }
    void I32(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
    void U64(uint64_t v) { Le(v, 8); }
    // LengthPrefixedString: byte length in 7-bit groups, low group first.
    void Str(std::string_view s) {
        size_t n = s.size();
        // Every byte but the last has its top bit set to say more follow; the cast drops the
        // higher bits. A length of 300 gives AC 02.
        for (; n >= 0x80; n >>= 7) U8(static_cast<uint8_t>(n | 0x80));
        U8(static_cast<uint8_t>(n));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    void Le(uint64_t v, int size) {
        for (int i = 0; i < size; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> Encode(const Layout& layout, const Values& values, size_t size) {
    const size_t ints = layout.int_names.size();
    Out out(size);
    out.U8(kSerializationHeader);
    out.I32(kRootId);
    out.I32(-1);  // header id; only remoting messages use another
    out.I32(1);   // major version
    out.I32(0);   // minor version

    out.U8(kBinaryLibrary);
    out.I32(kLibraryId);
    out.Str(kLibraryName);

    out.U8(kClassWithMembersAndTypes);
    out.I32(kRootId);
    out.Str(layout.class_name);
    out.I32(static_cast<int32_t>(1 + ints));
    out.Str(layout.date_name);
    for (std::string_view name : layout.int_names) out.Str(name);
    // The kinds of all members come first, then one detail byte for each in the same order; the
    // date leads both runs.
    for (size_t i = 0; i < 1 + ints; ++i) out.U8(kPrimitive);
    out.U8(kDateTime);
    for (size_t i = 0; i < ints; ++i) out.U8(kInt32);
    out.I32(kLibraryId);

    out.U64(values.date.raw());
    // Needs an entry in values.ints for each layout name, in the same order.
    for (size_t i = 0; i < ints; ++i) out.I32(values.ints[i]);
    out.U8(kMessageEnd);
    return out.Take();
}

}  // namespace

std::vector<uint8_t> WritePlayerData(const PlayerDataRecord& record) {
    return Encode(kPlayerDataLayout, ToValues(record), kPlayerDataStreamSize);
}

std::vector<uint8_t> WriteSaveState(const SaveStateRecord& record) {
    return Encode(kSaveStateLayout, ToValues(record), kSaveStateStreamSize);
}

std::vector<uint8_t> WriteSaveStateBuffer(const SaveStateRecord& record) {
    std::vector<uint8_t> bytes = WriteSaveState(record);
    // A 281-byte stream gains 231 zeros here.
    bytes.resize(kSaveStateBufferSize, 0);
    return bytes;
}

}  // namespace jb::nrbf
