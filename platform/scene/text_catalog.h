#pragma once
// The player-facing texts of the game, English and Spanish side by side, by
// key (assets/texts.json). Scenes name a key on a Text; code asks by key.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace jb {

class Engine;

// Which of a text's languages a label shows.
enum class TextLanguages { English, Spanish, Both, Lines };

struct TextPair {
    std::string en;
    std::string es;
};

// What a text's "{name}" becomes: the same in both languages (a number, a key's label), or
// words of its own in each.
struct TextArg {
    TextArg(std::string n, std::string same) : name(std::move(n)), value{same, std::move(same)} {}
    TextArg(std::string n, TextPair words) : name(std::move(n)), value(std::move(words)) {}
    std::string name;
    TextPair value;
};

class TextCatalog {
public:
    // {"version": 1, "texts": {"key": {"en": "...", "es": "..."}, ...}}; every text needs
    // both languages. False and a message naming the file, the key and the reason.
    bool Load(const std::string& file, std::string* error);
    bool LoadFromJson(const nlohmann::json& doc, const std::string& file, std::string* error);

    const TextPair* Find(std::string_view key) const;
    // The label for a key: one language, both joined by " / ", or both on their own lines.
    // An unknown key shows as itself, so a gap is visible rather than blank.
    std::string Show(std::string_view key, TextLanguages languages = TextLanguages::English) const;
    // The same with each "{name}" filled in, language by language.
    std::string Show(std::string_view key, TextLanguages languages,
                     const std::vector<TextArg>& args) const;
    // Both languages of a key (the key itself in both when it is unknown).
    TextPair Words(std::string_view key) const;
    const std::map<std::string, TextPair, std::less<>>& all() const { return texts_; }

private:
    std::map<std::string, TextPair, std::less<>> texts_;
};

std::string ShowText(const TextPair& text, TextLanguages languages);
// `text` with each "{name}" of `args` replaced by its value in that language; other braces stay.
std::string FillText(const std::string& text, const std::vector<TextArg>& args, bool spanish);

// The texts of the engine's content (an empty catalog when it has none).
const TextCatalog& GameTexts(Engine& engine);

}  // namespace jb
