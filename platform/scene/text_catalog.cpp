#include "platform/scene/text_catalog.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_reader.h"

namespace jb {

using nlohmann::json;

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
    std::map<std::string, TextPair, std::less<>> texts;
    for (auto& [key, v] : doc["texts"].items()) {
        if (!v.is_object()) return fail("text \"" + key + "\" must be {\"en\", \"es\"}");
        TextPair pair;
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
        texts.emplace(key, std::move(pair));
    }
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
    return text.en;
}

std::string TextCatalog::Show(std::string_view key, TextLanguages languages) const {
    if (const TextPair* t = Find(key)) return ShowText(*t, languages);
    Log::Warning("Text: no text \"" + std::string(key) + "\"");
    return std::string(key);
}

const TextCatalog& GameTexts(Engine& engine) {
    static const TextCatalog kNone;
    const TextCatalog* texts = engine.content() ? engine.content()->texts() : nullptr;
    return texts ? *texts : kNone;
}

}  // namespace jb
