// libFuzzer target for the save-file reader: any input must be read or
// rejected without a crash, and whatever is read must survive a rewrite.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "progression/save_format/nrbf_reader.h"
#include "progression/save_format/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> in(data, size);
    if (auto p = jb::nrbf::ReadPlayerData(in)) {
        auto again = jb::nrbf::ReadPlayerData(jb::nrbf::WritePlayerData(*p));
        if (!again || !(*again == *p)) std::abort();
    }
    if (auto s = jb::nrbf::ReadSaveStateBuffer(in)) {
        auto again = jb::nrbf::ReadSaveStateBuffer(jb::nrbf::WriteSaveStateBuffer(*s));
        if (!again || !(*again == *s)) std::abort();
    }
    jb::nrbf::ReadSaveState(in);
    return 0;
}
