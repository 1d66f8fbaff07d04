/*
 * Reads, samples and writes colour ramps. GradientFromJson checks the JSON, collects colour and
 * alpha keys into separate lists and passes them to SetKeys, which clamps and sorts them by time.
 * Evaluate relies on that order when it samples each channel, and GradientToJson writes the stored
 * lists back in a form the reader accepts. A failed read returns false, with a message if the
 * caller gave a string for it.
 */
#include "platform/ui/gradient.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/math/mathf.h"

namespace jb {
namespace {
using json = nlohmann::json;

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Same forms as the scene's colour fields.
bool ReadColor(const json& v, Color& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // Checking the digits first keeps std::stoul from throwing on other text or accepting a
        // sign, a space or a 0x prefix.
        if (s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
        unsigned long x = std::stoul(s.substr(1), nullptr, 16);
        // For #ff8000, shifts 16, 8 and 0 pick 255, 128 and 0, giving 1, about 0.502 and 0. With
        // nine characters the lowest byte is alpha, so each colour shift grows by 8.
        auto ch = [&](int shift) { return static_cast<float>((x >> shift) & 255) / 255.f; };
        out = s.size() == 7 ? Color{ch(16), ch(8), ch(0), 1} : Color{ch(24), ch(16), ch(8), ch(0)};
        return true;
    }
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (const json& e : v)
        if (!e.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
           v.size() > 3 ? v[3].get<float>() : 1.f};
    return true;
}

// One channel of a sorted key list at t.
template <class Key, class Get>
float Sample(const std::vector<Key>& keys, float t, Get get) {
    // The list must not be empty, since front() is read at once; Evaluate checks that.
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key at or after t. With keys at 0.2 and 0.6, t = 0.3 gives u = 0.1 /
        // 0.4 = 0.25. With two keys at 0.5, t = 0.5 reads the first and anything later blends from
        // the second.
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        float u = span > 0 ? (t - a.time) / span : 1.f;
        return get(a) + (get(b) - get(a)) * u;
    }
    return get(keys.back());
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    for (auto& k : colors) k.time = mathf::Clamp01(k.time);
    for (auto& k : alphas) k.time = mathf::Clamp01(k.time);
    // Stable, so keys at one time keep their order and make a hard step.
    std::stable_sort(colors.begin(), colors.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(),
                     [](auto& a, auto& b) { return a.time < b.time; });
    colors_ = std::move(colors);
    alphas_ = std::move(alphas);
}

// Colour and alpha keys are sampled independently, so their counts and times need not match; the
// alpha inside a colour key is not read.
Color Gradient::Evaluate(float t) const {
    t = mathf::Clamp01(t);
    Color out = Color::white();
    if (!colors_.empty()) {
        out.r = Sample(colors_, t, [](const GradientColorKey& k) { return k.color.r; });
        out.g = Sample(colors_, t, [](const GradientColorKey& k) { return k.color.g; });
        out.b = Sample(colors_, t, [](const GradientColorKey& k) { return k.color.b; });
    }
    if (!alphas_.empty())
        out.a = Sample(alphas_, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return out;
}

bool GradientFromJson(const json& j, Gradient& out, std::string* error) {
    if (!j.is_object())
        return Fail(error, "gradient: expected {\"colorKeys\": [...], \"alphaKeys\": [...]}");
    // An unknown name fails the whole read, so a misspelt list is reported instead of being taken
    // as absent.
    for (auto& [k, _] : j.items())
        if (k != "colorKeys" && k != "alphaKeys")
            return Fail(error, "gradient: unknown key '" + k + "'");
    auto keyTime = [&](const json& k, float& t) {
        if (!k.contains("time") || !k["time"].is_number())
            return Fail(error, "gradient: each key needs a \"time\"");
        t = k["time"].get<float>();
        return true;
    };
    std::vector<GradientColorKey> colors;
    std::vector<GradientAlphaKey> alphas;
    if (j.contains("colorKeys")) {
        if (!j["colorKeys"].is_array()) return Fail(error, "gradient: colorKeys must be a list");
        for (const json& k : j["colorKeys"]) {
            GradientColorKey key;
            if (!k.is_object() || !k.contains("color") || !ReadColor(k["color"], key.color))
                return Fail(
                    error,
                    "gradient: each colour key needs a \"color\" ([r, g, b] or \"#rrggbb\")");
            if (!keyTime(k, key.time)) return false;
            colors.push_back(key);
        }
    }
    if (j.contains("alphaKeys")) {
        if (!j["alphaKeys"].is_array()) return Fail(error, "gradient: alphaKeys must be a list");
        for (const json& k : j["alphaKeys"]) {
            GradientAlphaKey key;
            if (!k.is_object() || !k.contains("alpha") || !k["alpha"].is_number())
                return Fail(error, "gradient: each alpha key needs an \"alpha\" number");
            key.alpha = k["alpha"].get<float>();
            if (!keyTime(k, key.time)) return false;
            alphas.push_back(key);
        }
    }
    // The target is touched only here, so a failed read leaves it as it was; a list absent from
    // the JSON replaces the old keys with none.
    out.SetKeys(std::move(colors), std::move(alphas));
    return true;
}

void GradientToJson(const Gradient& g, json& j) {
    json colors = json::array(), alphas = json::array();
    // Only r, g and b are written, because Evaluate ignores a colour key's alpha.
    for (const auto& k : g.colorKeys())
        colors.push_back(
            {{"color", json::array({k.color.r, k.color.g, k.color.b})}, {"time", k.time}});
    for (const auto& k : g.alphaKeys()) alphas.push_back({{"alpha", k.alpha}, {"time", k.time}});
    j = {{"colorKeys", std::move(colors)}, {"alphaKeys", std::move(alphas)}};
}

}  // namespace jb
