// Player-facing texts: one file, both languages for every text, and labels
// in scenes that name a text by its key.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>

#include "app/game_setup.h"
#include "platform/scene/asset_content.h"
#include "platform/scene/text_catalog.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/text.h"
#include "vocabulary/services.h"
#include "vocabulary/text_keys.h"

namespace jb {
namespace {
namespace fs = std::filesystem;

TEST(TextCatalog, EveryShippedTextHasBothLanguages) {
    TextCatalog texts;
    std::string error;
    ASSERT_TRUE(texts.Load((FindAssetsRoot() / "texts.json").string(), &error)) << error;
    // Without this an empty catalog would pass, since the loop below would have nothing to check.
    EXPECT_FALSE(texts.all().empty());
    for (const auto& [key, text] : texts.all()) {
        EXPECT_FALSE(text.en.empty()) << key;
        EXPECT_FALSE(text.es.empty()) << key;
    }
}

// Keys reach the code in two ways: as fixed names in kAllKeys, and built from a number or an enum
// name. The second kind is spelled out here over its whole range, so a missing entry shows up
// before a player meets it.
TEST(TextCatalog, EveryKeyTheCodeShowsHasItsWords) {
    TextCatalog texts;
    std::string error;
    ASSERT_TRUE(texts.Load((FindAssetsRoot() / "texts.json").string(), &error)) << error;
    for (const char* key : texts::kAllKeys) EXPECT_NE(texts.Find(key), nullptr) << key;
    std::vector<std::string> numbered;
    for (int i = 0; i < texts::kLoadingTipCount; ++i) numbered.push_back(texts::LoadingTip(i));
    // Both ends are included: levels 2 to 9 and badges 1 to 8 give eight keys apiece, while tips
    // count from 0.
    for (int level = 2; level <= 9; ++level) numbered.push_back(texts::LevelUp(level));
    for (int badge = 1; badge <= 8; ++badge) numbered.push_back(texts::Badge(badge));
    // The cast relies on the enumerators running from 0 to the count minus one without gaps.
    for (int i = 0; i < kAchievementCount; ++i)
        numbered.push_back(texts::Achievement(NameOf(static_cast<AchievementNames>(i))));
    for (int i = 0; i < kLeaderboardCount; ++i)
        numbered.push_back(texts::Leaderboard(NameOf(static_cast<LeaderboardNames>(i))));
    for (const std::string& key : numbered) EXPECT_NE(texts.Find(key), nullptr) << key;
}

// An empty string or a value that is not a string counts as a missing language. The last two cases
// compare the blanks of both languages: "{n} COINS" against "MONEDAS" lacks one, and against "{m}
// MONEDAS" has another name, so both are refused.
TEST(TextCatalog, ATextWithoutALanguageIsRefusedByKeyAndLanguage) {
    struct Case {
        const char* doc;
        const char* mustContain;
    } cases[] = {
        {R"({"version": 1, "texts": {"menu.play": {"en": "PLAY"}}})",
         "\"menu.play\" has no Spanish (\"es\")"},
        {R"({"version": 1, "texts": {"menu.play": {"es": "JUGAR"}}})",
         "\"menu.play\" has no English (\"en\")"},
        {R"({"version": 1, "texts": {"menu.play": {"en": "", "es": "JUGAR"}}})", "no English"},
        {R"({"version": 1, "texts": {"menu.play": {"en": "PLAY", "es": 3}}})", "no Spanish"},
        {R"({"version": 1, "texts": {"menu.play": {"en": "PLAY", "es": "JUGAR", "fr": "JOUER"}}})",
         "unknown language \"fr\""},
        {R"({"version": 1, "texts": {"menu.play": "PLAY"}})", "\"menu.play\" must be"},
        {R"({"texts": {}})", "expected {\"version\": 1"},
        {R"({"version": 1, "texts": {"gift": {"en": "{n} COINS", "es": "MONEDAS"}}})",
         "\"gift\": English and Spanish fill in different {}"},
        {R"({"version": 1, "texts": {"gift": {"en": "{n} COINS", "es": "{m} MONEDAS"}}})",
         "fill in different {}"},
    };
    for (const Case& c : cases) {
        // A fresh catalog for each case, so nothing accepted or refused earlier can affect the
        // result.
        TextCatalog texts;
        std::string error;
        // The documents must be valid JSON, because parse throws on bad syntax before the catalog
        // sees them. The file name passed in serves as the prefix that the messages are checked
        // for.
        EXPECT_FALSE(texts.LoadFromJson(nlohmann::json::parse(c.doc), "texts.json", &error))
            << c.doc;
        EXPECT_NE(error.find("texts.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.mustContain), std::string::npos) << error;
    }
}

// Filling is a single pass over the template in each language, and a blank without an argument
// stays visible as written. Spanish may use the same blanks in another order, as "twice" does.
TEST(TextCatalog, BlanksAreFilledLanguageByLanguage) {
    TextCatalog texts;
    std::string error;
    ASSERT_TRUE(texts.LoadFromJson(nlohmann::json::parse(R"({"version": 1, "texts": {
        "in_use": {"en": "{input} IS IN USE FOR {action}", "es": "{input} YA SE USA PARA {action}"},
        "twice": {"en": "{n} + {n} {odd}", "es": "{odd} {n} y {n}"}}})"),
                                   "texts.json", &error))
        << error;
    // A pair gives each language its own word, so "FOR RIGHT" and "PARA DERECHA" come from one
    // argument. A plain string such as "D" goes into both languages unchanged.
    const TextArg right("action", TextPair{"RIGHT", "DERECHA"});
    // In the second case the value of input is itself "{action}". It stays as typed although an
    // action argument is present, so inserted text is not searched for blanks again. In the last
    // case an unknown key stands in for the words in both languages, hence "missing / missing".
    struct Case {
        const char* key;
        TextLanguages languages;
        std::vector<TextArg> args;
        std::string shown;
    } cases[] = {
        {"in_use",
         TextLanguages::Both,
         {right, {"input", "D"}},
         "D IS IN USE FOR RIGHT / D YA SE USA PARA DERECHA"},
        {"in_use",
         TextLanguages::Spanish,
         {{"input", "{action}"}, right},
         "{action} YA SE USA PARA DERECHA"},
        {"in_use",
         TextLanguages::Lines,
         {right},
         "{input} IS IN USE FOR RIGHT\n{input} YA SE USA PARA DERECHA"},
        {"twice", TextLanguages::English, {{"n", "2"}}, "2 + 2 {odd}"},
        {"missing", TextLanguages::Both, {{"n", "2"}}, "missing / missing"},
    };
    for (const Case& c : cases) EXPECT_EQ(texts.Show(c.key, c.languages, c.args), c.shown) << c.key;
}

// A small asset folder with two texts and one label prefab, so the expected strings do not depend
// on the shipped texts.
struct TextLabelTest : ::testing::Test {
    fs::path root = jb::testing::UniqueTestDir("jb-texts");
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "prefabs");
        // texts.json lies at the root of the assets, beside the scenes and prefabs folders, and is
        // written before the content object is created.
        Write("texts.json", R"({"version": 1, "texts": {
            "menu.play": {"en": "PLAY", "es": "JUGAR"},
            "menu.quit": {"en": "QUIT", "es": "SALIR"}}})");
        Write("prefabs/label.json", R"({"version": 1, "name": "Label",
            "components": [{"type": "Text", "fields": {"key": "menu.play"}}]})");
        auto reg = std::make_shared<ComponentRegistry>();
        RegisterUiComponents(*reg);
        EngineConfig cfg;
        cfg.content = std::make_shared<AssetContent>(root, reg);
        engine = std::make_unique<Engine>(std::move(cfg));
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
    // Takes the inside of the objects array, so several objects are passed separated by commas and
    // without the brackets. The same scene file is overwritten on each call.
    bool Load(const std::string& objects, std::string* error) {
        Write("scenes/s.json", R"({"version": 1, "objects": [)" + objects + "]}");
        return engine->LoadSceneNow({-1, (root / "scenes/s.json").string()}, error);
    }
    std::string Shown(const char* name) {
        GameObject* go = engine->Find(name);
        return go && go->GetComponent<Text>() ? go->GetComponent<Text>()->text : "<none>";
    }
};

TEST_F(TextLabelTest, ALabelShowsItsKeysTextInTheLanguagesAsked) {
    std::string error;
    // Leaving out languages means Both, as "Both" and "Kept" show. "Quit" changes key and
    // languages on top of the prefab, so the text must be worked out after overrides are applied,
    // not when the prefab's fields are read.
    ASSERT_TRUE(Load(R"(
        {"name": "Both", "components": [{"type": "Text", "fields": {"key": "menu.play"}}]},
        {"name": "En", "components": [{"type": "Text", "fields": {"key": "menu.play", "languages": "English"}}]},
        {"name": "Es", "components": [{"type": "Text", "fields": {"key": "menu.play", "languages": "Spanish"}}]},
        {"name": "Lines", "components": [{"type": "Text", "fields": {"key": "menu.play", "languages": "Lines"}}]},
        {"name": "Kept", "prefab": "label"},
        {"name": "Quit", "prefab": "label", "overrides": {"Text.key": "menu.quit", "Text.languages": "Spanish"}},
        {"name": "Own", "prefab": "label", "overrides": {"Text.text": "READY"}},
        {"name": "Field", "components": [{"type": "Text", "fields": {"text": {"key": "menu.quit", "languages": "Lines"}}}]},
        {"name": "FieldOverride", "prefab": "label", "overrides": {"Text.text": {"key": "menu.quit"}}})",
                     &error))
        << error;
    EXPECT_EQ(Shown("Both"), "PLAY / JUGAR");
    EXPECT_EQ(Shown("En"), "PLAY");
    EXPECT_EQ(Shown("Es"), "JUGAR");
    EXPECT_EQ(Shown("Lines"), "PLAY\nJUGAR");
    EXPECT_EQ(Shown("Kept"), "PLAY / JUGAR");
    EXPECT_EQ(Shown("Quit"), "SALIR") << "an override of the key or languages shows the new text";
    EXPECT_EQ(Shown("Own"), "READY") << "a scene's own words replace the prefab's key";
    EXPECT_EQ(Shown("Field"), "QUIT\nSALIR") << "any text field may name its words by key";
    EXPECT_EQ(Shown("FieldOverride"), "QUIT / SALIR");
    // The catalog reached through the engine holds the same words the labels were filled from.
    EXPECT_EQ(GameTexts(*engine).Show("menu.quit", TextLanguages::Both), "QUIT / SALIR");
}

// Checks two failures in turn: a good texts file with bad fields in the scene, then a texts file
// that is itself refused.
TEST_F(TextLabelTest, AnUnknownKeyOrABrokenTextsFileStopsTheScene) {
    std::string error;
    EXPECT_FALSE(
        Load(R"({"name": "A", "components": [{"type": "Text", "fields": {"key": "menu.nope"}}]})",
             &error));
    EXPECT_NE(error.find("s.json: object 'A': field 'Text.key': no text \"menu.nope\""),
              std::string::npos)
        << error;
    // Words may be named by the Text component's own key field or by an object given to a text
    // field. Errors name the field that was written, so the same unknown key is reported under
    // Text.key above and Text.text here.
    struct Case {
        const char* fields;
        const char* mustContain;
    } cases[] = {
        {R"({"text": {"key": "menu.nope"}})", "field 'Text.text': no text \"menu.nope\""},
        {R"({"text": {"key": "menu.play", "languages": "French"}})",
         "languages \"French\" is not English, Spanish, Both or Lines"},
        {R"({"text": {"key": "menu.play", "size": 3}})", "unknown key 'size'"},
        {R"({"text": {"key": 7}})", "the key must be a string"},
        {R"({"key": "menu.play", "languages": "French"})", "Text.languages"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(
            Load(std::string(R"({"name": "A", "components": [{"type": "Text", "fields": )") +
                     c.fields + "}]}",
                 &error))
            << c.fields;
        EXPECT_NE(error.find(c.mustContain), std::string::npos) << error;
    }

    // The rewritten file needs a new content object and engine, so that the texts are read from
    // the start and not taken from the earlier load.
    Write("texts.json", R"({"version": 1, "texts": {"menu.play": {"en": "PLAY"}}})");
    auto reg = std::make_shared<ComponentRegistry>();
    RegisterUiComponents(*reg);
    EngineConfig cfg;
    cfg.content = std::make_shared<AssetContent>(root, reg);
    engine = std::make_unique<Engine>(std::move(cfg));
    EXPECT_FALSE(
        Load(R"({"name": "A", "components": [{"type": "Text", "fields": {"key": "menu.play"}}]})",
             &error));
    EXPECT_NE(error.find("texts.json: text \"menu.play\" has no Spanish"), std::string::npos)
        << error;
    // The file does hold English words for menu.play, yet the bare key comes back: one bad entry
    // keeps the file's texts out of use.
    EXPECT_EQ(GameTexts(*engine).Show("menu.play"), "menu.play") << "a missing text shows its key";
}

}  // namespace
}  // namespace jb
