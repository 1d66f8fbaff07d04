#pragma once
// A sound as mono float PCM in [-1, 1]. Clips are shared and never change
// once rendered, so channels and backends hold them by shared pointer.
#include <memory>
#include <string>
#include <vector>

namespace jb {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f;
    }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace jb
