/*
 * Keeps the game's words in English and Spanish under one key and hands them out in the languages
 * asked for. Load reads a file and passes it to LoadFromJson, which replaces the stored texts only
 * when the whole document is valid. Lookups go through Find; Show and Words answer an unknown key
 * with the key itself and a warning, so a missing text is visible on screen but stops nothing.
 */
#include "platform/scene/text_catalog.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_reader.h"

namespace jb {

using nlohmann::json;

namespace {

// The "{...}" a text fills in, in order, so both languages can be held to the same ones.
std::vector<std::string> Blanks(const std::string& text) {
    std::vector<std::string> found;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        size_t end = text.find('}', at);
        if (end == std::string::npos) break;
        found.push_back(text.substr(at, end - at + 1));
    }
    // Sorted because the two languages may use their blanks in a different order. Repeats are
    // kept, so "{n} of {n}" does not match a text with a single "{n}".
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

bool TextCatalog::Load(const std::string& file, std::string* error) {
    json doc;
    if (!ReadJsonFile(file, doc, error)) return false;
    return LoadFromJson(doc, file, error);
}

bool TextCatalog::LoadFromJson(const json& doc, const std::string& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = file + ": " + why;
        return false;
    };
    if (!doc.is_object() || doc.value("version", 0) != 1 || !doc.contains("texts") ||
        !doc["texts"].is_object())
        return fail("expected {\"version\": 1, \"texts\": {\"key\": {\"en\", \"es\"}}}");
    // Filled on the side, so a failure halfway leaves the catalog as it was.
    std::map<std::string, TextPair, std::less<>> texts;
    for (auto& [key, v] : doc["texts"].items()) {
        if (!v.is_object()) return fail("text \"" + key + "\" must be {\"en\", \"es\"}");
        TextPair pair;
        // Each tuple carries the JSON key, the name for messages and a pointer to the half of
        // `pair` to fill. Both halves must be present and not empty.
        for (auto [lang, name, out] :
             {std::tuple{"en", "English", &pair.en}, std::tuple{"es", "Spanish", &pair.es}}) {
            auto it = v.find(lang);
            if (it == v.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
                return fail("text \"" + key + "\" has no " + name + " (\"" + lang + "\")");
            *out = it->get<std::string>();
        }
        for (auto& [lang, unused] : v.items())
            if (lang != "en" && lang != "es")
                return fail("text \"" + key + "\": unknown language \"" + lang + "\"");
        // A blank only one language has would show as braces, or lose its number.
        if (Blanks(pair.en) != Blanks(pair.es))
            return fail("text \"" + key + "\": English and Spanish fill in different {}");
        texts.emplace(key, std::move(pair));
    }
    // Frees the earlier entries, so pointers that Find returned before a reload must not be used
    // after it.
    texts_ = std::move(texts);
    return true;
}

const TextPair* TextCatalog::Find(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::string ShowText(const TextPair& text, TextLanguages languages) {
    switch (languages) {
        case TextLanguages::English:
            return text.en;
        case TextLanguages::Spanish:
            return text.es;
        case TextLanguages::Both:
            return text.en + " / " + text.es;
        case TextLanguages::Lines:
            return text.en + "\n" + text.es;
    }
    // Reached only by a value outside the four cases, such as one cast from an unexpected number.
    return text.en;
}

std::string TextCatalog::Show(std::string_view key, TextLanguages languages) const {
    if (const TextPair* t = Find(key)) return ShowText(*t, languages);
    Log::Warning("Text: no text \"" + std::string(key) + "\"");
    return std::string(key);
}

// With n given as 3, "{n} left" becomes "3 left". A blank with no matching argument stays as
// written, braces included, and if a name is given twice the last one counts. Inserted values are
// not searched again, so braces inside them are kept as plain text.
std::string FillText(const std::string& text, const std::vector<TextArg>& args, bool spanish) {
    std::string out;
    size_t from = 0;
    for (size_t at = text.find('{'); at != std::string::npos; at = text.find('{', from)) {
        size_t end = text.find('}', at);
        // An opening brace that is never closed ends the search; the append after the loop then
        // copies the rest unchanged.
        if (end == std::string::npos) break;
        const std::string_view name(text.data() + at + 1, end - at - 1);
        const TextArg* arg = nullptr;
        for (const TextArg& a : args)
            if (a.name == name) arg = &a;
        out.append(text, from, at - from);
        if (arg)
            out += spanish ? arg->value.es : arg->value.en;
        else
            out.append(text, at, end - at + 1);
        from = end + 1;
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string TextCatalog::Show(std::string_view key, TextLanguages languages,
                              const std::vector<TextArg>& args) const {
    // Each language is filled before the two are joined, because an argument can have different
    // words in each.
    const TextPair words = Words(key);
    return ShowText({FillText(words.en, args, false), FillText(words.es, args, true)}, languages);
}

TextPair TextCatalog::Words(std::string_view key) const {
    if (const TextPair* t = Find(key)) return *t;
    Log::Warning("Text: no text \"" + std::string(key) + "\"");
    // Both halves are the key, so with Both an unknown key shows twice here, but only once in the
    // Show without arguments.
    return {std::string(key), std::string(key)};
}

// Without content or loaded texts it returns one shared empty catalog, so callers need no null
// check and their lookups take the unknown key path.
const TextCatalog& GameTexts(Engine& engine) {
    static const TextCatalog kNone;
    const TextCatalog* texts = engine.content() ? engine.content()->texts() : nullptr;
    return texts ? *texts : kNone;
}

}  // namespace jb
