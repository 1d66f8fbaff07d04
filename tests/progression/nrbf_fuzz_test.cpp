/*
 * Feeds damaged copies of the reference streams to the three readers through Probe, which returns
 * how many of them accepted the input. The truncation test needs that count to be zero at every
 * cut. The mutation test only needs a nonzero total over all rounds, since the checks inside Probe
 * decide whether each single result is sound.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "progression/save_format/nrbf_reader.h"
#include "progression/save_format/nrbf_writer.h"
#include "tests/support/reference_streams.h"

namespace jb::nrbf {
namespace {

using Bytes = std::vector<uint8_t>;

using jb::testing::LoadReference;

// Every input goes through every reader. Each must either refuse with a reason or give a record
// that survives its own write and read unchanged. Inputs are exact-size copies so that the
// sanitizer build catches any read past the end.
int Probe(const Bytes& input) {
    int accepted = 0;
    std::string why;
    if (auto p = ReadPlayerData(input, &why)) {
        ++accepted;
        EXPECT_TRUE(p->saveDate.valid());
        EXPECT_EQ(ReadPlayerData(WritePlayerData(*p)), p);
    } else {
        EXPECT_FALSE(why.empty());
    }
    for (bool buffer : {false, true}) {
        auto s = buffer ? ReadSaveStateBuffer(input, &why) : ReadSaveState(input, &why);
        if (s) {
            ++accepted;
            EXPECT_TRUE(s->LastSaveTime.valid());
            // A record from the exact reader also takes this route through the padded form, so
            // both readers share one round-trip check.
            EXPECT_EQ(ReadSaveStateBuffer(WriteSaveStateBuffer(*s)), s);
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
    return accepted;
}

const char* const kFiles[] = {"player-typical.bin", "variant-reordered.bin",
                              "variant-extra-string.bin", "state-typical-padded.bin"};

TEST(NrbfFuzz, EveryTruncationOfTheStreamsIsRefused) {
    for (const char* file : kFiles) {
        const Bytes full = LoadReference(file);
        // In the padded file the stream ends before the file does. A cut inside the padding leaves
        // the stream whole and the buffer reader would accept it, so the cuts stop at the stream's
        // end.
        const size_t stream_end =
            full.size() == kSaveStateBufferSize ? kSaveStateStreamSize : full.size();
        for (size_t n = 0; n < stream_end; ++n) {
            EXPECT_EQ(Probe(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n))), 0)
                << file << " cut at " << n;
        }
    }
}

TEST(NrbfFuzz, SeededMutationsNeverCrash) {
    // The fixed seed gives the same mutants on every run, so a failure can be repeated.
    std::mt19937 rng(20261224);
    int accepted = 0;
    for (const char* file : kFiles) {
        const Bytes original = LoadReference(file);
        ASSERT_FALSE(original.empty());
        for (int round = 0; round < 3000; ++round) {
            Bytes b = original;
            const int edits = 1 + static_cast<int>(rng() % 4);
            for (int e = 0; e < edits; ++e) {
                // Taken from the current size, because earlier edits may have grown or shrunk b.
                const size_t at = rng() % b.size();
                switch (rng() % 4) {
                    case 0:
                        b[at] ^= static_cast<uint8_t>(1u << (rng() % 8));
                        break;
                    case 1:
                        b[at] = static_cast<uint8_t>(rng());
                        break;
                    case 2:
                        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at),
                                 static_cast<uint8_t>(rng()));
                        break;
                    default:
                        // The last byte stays, or the next edit would compute rng() % 0.
                        if (b.size() > 1) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
                        break;
                }
            }
            accepted += Probe(b);
        }
    }
    // Flips inside values keep a stream well-formed, so some mutants must still be read.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace jb::nrbf
