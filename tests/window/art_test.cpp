// Generated art: the shape files, the atlas built from them, and the loader's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/art/art_data.h"
#include "platform/art/palette.h"

#include "platform/art/rasterize.h"
#include "platform/art/sprite_atlas.h"

namespace jb {
namespace {

using nlohmann::json;

std::string AssetsArt() {
    return std::string(JB_SOURCE_ASSETS) + "/art";
}

TEST(WindowArt, GameArtLoadsAndBuildsTheSamePixelsTwice) {
    SpriteAtlas a, b;
    std::string error;
    ASSERT_TRUE(a.BuildFromFolder(AssetsArt(), &error)) << error;
    ASSERT_TRUE(b.BuildFromFolder(AssetsArt(), &error)) << error;
    EXPECT_EQ(a.image().Hash(), b.image().Hash());
    EXPECT_EQ(a.image().pixels, b.image().pixels);
    // What the game needs at least: hero moves of 2 to 4 frames, tiles, crate, UI, parallax.
    for (const char* s :
         {"hero/idle", "hero/run", "hero/crouch", "hero/fly", "hero/glide", "hero/dash"}) {
        const AtlasSheet* sheet = a.Find(s);
        ASSERT_NE(sheet, nullptr) << s;
        EXPECT_GE(sheet->frames.size(), 2u) << s;
        EXPECT_LE(sheet->frames.size(), 4u) << s;
    }
    for (const char* s : {"tiles/ground", "props/crate", "ui/btn_jump", "ui/joystick_base",
                          "ui/joystick_knob", "bg/default/0", "bg/default/1"})
        EXPECT_NE(a.Find(s), nullptr) << s;
    EXPECT_GE(a.Find("tiles/ground")->frames.size(), 16u);
    EXPECT_GE(a.Find("ui/btn_jump")->FrameNamed("pressed"), 0);
    EXPECT_EQ(a.Find("nobody/here"), nullptr);
}

TEST(WindowArt, ShapesGetTwoShadesAndAnInkOutline) {
    std::vector<SheetDesc> sheets;
    std::string error;
    json doc = json::parse(R"({"version": 1, "sheets": [
        {"name": "t/box", "size": [8, 8], "frames": [[{"rect": [1, 1, 6, 6], "color": "red"}]]}]})");
    ASSERT_TRUE(ParseArtFile(doc, "box.json", sheets, &error)) << error;
    PixelImage img = RasterizeFrame(sheets[0], 0);
    EXPECT_EQ(img.at(3, 1), *PaletteColor("red"));       // top: base shade
    EXPECT_EQ(img.at(3, 6), *PaletteColor("red.dark"));  // lower third: shadow
    EXPECT_EQ(img.at(0, 3), kInkPixel);                  // outline beside it
    EXPECT_EQ(img.at(0, 0), kClearPixel);                // corners: 4-neighbours only
}

// Relative luminance of an RGBA pixel, as contrast ratios take it.
double Luminance(Pixel p) {
    auto channel = [](Pixel v) {
        const double c = static_cast<double>(v & 0xff) / 255;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p >> 24) + 0.7152 * channel(p >> 16) + 0.0722 * channel(p >> 8);
}

double Contrast(Pixel a, Pixel b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A factory pit's edge reads as a drop: the walkway's lip is lit where it turns the corner,
// and the face under it is darker than the ground inside, so it stands apart from the wall.
TEST(WindowArt, FactoryPitEdgesShowALitLipOverADarkFace) {
    std::vector<SheetDesc> sheets;
    std::string error;
    ASSERT_TRUE(LoadArtFolder(AssetsArt(), sheets, &error)) << error;
    const SheetDesc* factory = nullptr;
    for (const SheetDesc& s : sheets)
        if (s.name == "tiles/factory") factory = &s;
    ASSERT_NE(factory, nullptr);
    const PixelImage fill = RasterizeFrame(*factory, 1);
    const Pixel inside = fill.at(8, 8);
    // Tile 3 drops on its left, tile 4 on its right.
    for (auto [frame, x] : {std::pair{2, 0}, std::pair{3, 15}}) {
        const PixelImage edge = RasterizeFrame(*factory, frame);
        const Pixel lip = edge.at(x, 1), face = edge.at(x, 10);
        EXPECT_GE(Contrast(lip, face), 4.5) << "tile " << frame + 1 << ": the lip over the face";
        EXPECT_LT(Luminance(face), Luminance(inside)) << "tile " << frame + 1;
        EXPECT_GE(Contrast(face, inside), 1.3) << "tile " << frame + 1 << ": the face on the wall";
    }
}

TEST(WindowArt, ErrorsNameTheFileAndTheSheet) {
    struct Case {
        const char* doc;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"sheets": []})", "version"},
        {R"({"version": 1, "sheets": [{"name": "hero/run", "size": [8, 8], "frames": [[
            {"rect": [0, 0, 2, 2], "color": "bleu"}]]}]})",
         "unknown colour \"bleu\""},
        {R"({"version": 1, "sheets": [{"name": "hero/run", "size": [8, 8], "frames": [[],
            [{"circle": [1, 1], "color": "red"}]]}]})",
         "frame 1, shape 0"},
        {R"({"version": 1, "sheets": [{"name": "hero/run", "size": [0, 8], "frames": [[]]}]})",
         "size"},
        {R"({"version": 1, "sheets": [{"name": "hero/run", "size": [8, 8]}]})", "frames"},
        {R"({"version": 1, "sheets": [{"name": "hero/run", "size": [8, 8], "frames": [[
            {"star": [1, 1], "color": "red"}]]}]})",
         "unknown shape"},
        {R"({"version": 1, "sheets": [{"name": "hero/run", "size": [8, 8], "slice": 4,
            "frames": [[]]}]})",
         "slice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc);
        std::vector<SheetDesc> out;
        std::string error;
        EXPECT_FALSE(ParseArtFile(json::parse(c.doc), "art/hero.json", out, &error));
        EXPECT_NE(error.find("art/hero.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        if (std::string(c.doc).find("hero/run") != std::string::npos) {
            EXPECT_NE(error.find("sheet \"hero/run\""), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace jb
