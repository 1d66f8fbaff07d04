/*
 * Reads sprite sheets described in JSON into SheetDesc values. LoadArtFolder parses a folder's
 * files in sorted order; ParseArtFile checks each document and hands its sheets to ReadSheet,
 * which sends the shape lists through ReadShapes to ReadShape. The first failure stops the load: a
 * message is written if the caller wants one, and false travels back up. Sheets finished before
 * that stay in the output.
 */
#include "platform/art/art_data.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace jb {
namespace {

using nlohmann::json;

// Says where an error lies. file is a reference, so the caller's string must outlive the context;
// error may be null, and then only the false result tells of the failure.
struct Ctx {
    const std::string& file;
    std::string sheet;
    std::string* error;
    // Returns false in every case, so callers can return its result directly. Empty parts are left
    // out; a full message reads: a.json: sheet "hero": frame 0, shape 2: missing "color".
    bool Fail(const std::string& where, const std::string& what) const {
        if (error) {
            *error = file + ": ";
            if (!sheet.empty()) *error += "sheet \"" + sheet + "\": ";
            if (!where.empty()) *error += where + ": ";
            *error += what;
        }
        return false;
    }
};

// Demands exactly n numbers. After a failure out may hold old or partial values, so use it only on
// true.
bool Numbers(const json& j, size_t n, std::vector<float>& out) {
    if (!j.is_array() || j.size() != n) return false;
    out.clear();
    for (const json& v : j) {
        if (!v.is_number()) return false;
        out.push_back(v.get<float>());
    }
    return true;
}

// The first key found decides the kind, in the order rect, circle, line, poly: an object with both
// "rect" and "circle" becomes a rect.
bool ReadShape(const json& j, const Ctx& c, const std::string& where, ArtShape& s) {
    if (!j.is_object()) return c.Fail(where, "a shape must be an object");
    bool filled = true;
    if (j.contains("rect")) {
        s.kind = ShapeKind::Rect;
        if (!Numbers(j["rect"], 4, s.values)) return c.Fail(where, "\"rect\" needs [x, y, w, h]");
    } else if (j.contains("circle")) {
        s.kind = ShapeKind::Circle;
        if (!Numbers(j["circle"], 3, s.values))
            return c.Fail(where, "\"circle\" needs [cx, cy, r]");
    } else if (j.contains("line")) {
        s.kind = ShapeKind::Line;
        // Becomes the default of "shade" below, so a line is shaded only when it asks for it.
        filled = false;
        if (!Numbers(j["line"], 4, s.values))
            return c.Fail(where, "\"line\" needs [x0, y0, x1, y1]");
        s.width = j.value("width", 1.f);
    } else if (j.contains("poly")) {
        s.kind = ShapeKind::Poly;
        const json& p = j["poly"];
        if (!p.is_array() || p.size() < 3)
            return c.Fail(where, "\"poly\" needs three points or more");
        std::vector<float> xy;
        for (const json& pt : p) {
            if (!Numbers(pt, 2, xy)) return c.Fail(where, "a \"poly\" point is [x, y]");
            s.points.emplace_back(xy[0], xy[1]);
        }
    } else {
        return c.Fail(where, "unknown shape (rect, circle, line or poly)");
    }
    if (!j.contains("color") || !j["color"].is_string()) return c.Fail(where, "missing \"color\"");
    std::string name = j["color"].get<std::string>();
    auto px = PaletteColor(name);
    if (!px) return c.Fail(where, "unknown colour \"" + name + "\"");
    s.color = *px;
    // The shadow starts as the plain colour and stays so when shading is off or the palette has no
    // shadow for the name.
    s.shadow = *px;
    bool shade = j.value("shade", filled);
    if (shade)
        if (auto dark = PaletteShadow(name)) s.shadow = *dark;
    return true;
}

bool ReadShapes(const json& j, const Ctx& c, const std::string& where, std::vector<ArtShape>& out) {
    if (!j.is_array()) return c.Fail(where, "must be a list of shapes");
    for (size_t i = 0; i < j.size(); ++i) {
        ArtShape s;
        if (!ReadShape(j[i], c, where + ", shape " + std::to_string(i), s)) return false;
        out.push_back(std::move(s));
    }
    return true;
}

bool ReadSheet(const json& j, Ctx& c, SheetDesc& d) {
    if (!j.is_object()) return c.Fail("", "a sheet must be an object");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return c.Fail("", "a sheet needs a \"name\"");
    d.name = j["name"].get<std::string>();
    // From here on error messages can name the sheet.
    c.sheet = d.name;
    std::vector<float> v;
    if (!j.contains("size") || !Numbers(j["size"], 2, v))
        return c.Fail("", "\"size\" needs [w, h]");
    // Cut toward zero before the range check, so 16.9 becomes 16 and 0.5 fails as 0.
    d.width = static_cast<int>(v[0]);
    d.height = static_cast<int>(v[1]);
    if (d.width < 1 || d.height < 1 || d.width > 256 || d.height > 256)
        return c.Fail("", "\"size\" must be 1..256 pixels each way");
    // The default pivot is the centre; dividing by 2.f keeps the half, so a width of 15 gives 7.5.
    d.pivotX = d.width / 2.f;
    d.pivotY = d.height / 2.f;
    if (j.contains("pivot")) {
        if (!Numbers(j["pivot"], 2, v)) return c.Fail("", "\"pivot\" needs [x, y]");
        d.pivotX = v[0];
        d.pivotY = v[1];
    }
    d.outline = j.value("outline", true);
    d.repeatX = j.value("repeat", std::string()) == "x";
    if (j.contains("slice")) {
        const json& b = j["slice"];
        // Twice the slice must stay below the shorter side, which leaves at least one pixel
        // between the borders: a 16 by 12 sheet allows 5 but not 6.
        if (!b.is_number_integer() || b.get<int>() < 0 ||
            2 * b.get<int>() >= std::min(d.width, d.height))
            return c.Fail("", "\"slice\" must be a whole number below half the size");
        d.slice = b.get<int>();
    }
    if (j.contains("base") && !ReadShapes(j["base"], c, "base", d.base)) return false;
    if (!j.contains("frames") || !j["frames"].is_array() || j["frames"].empty())
        return c.Fail("", "\"frames\" needs at least one frame");
    for (size_t i = 0; i < j["frames"].size(); ++i) {
        d.frames.emplace_back();
        if (!ReadShapes(j["frames"][i], c, "frame " + std::to_string(i), d.frames.back()))
            return false;
    }
    if (j.contains("frameNames")) {
        const json& n = j["frameNames"];
        // Fewer names than frames is accepted, so check the size of frameNames before indexing it
        // by frame.
        if (!n.is_array() || n.size() > d.frames.size())
            return c.Fail("", "\"frameNames\" must be a list no longer than \"frames\"");
        for (const json& s : n) {
            if (!s.is_string()) return c.Fail("", "\"frameNames\" holds strings");
            d.frameNames.push_back(s.get<std::string>());
        }
    }
    return true;
}

}  // namespace

bool ParseArtFile(const json& doc, const std::string& file, std::vector<SheetDesc>& out,
                  std::string* error) {
    Ctx c{file, "", error};
    if (!doc.is_object() || doc.value("version", 0) != 1) return c.Fail("", "needs \"version\": 1");
    if (!doc.contains("sheets") || !doc["sheets"].is_array())
        return c.Fail("", "needs a \"sheets\" list");
    for (const json& s : doc["sheets"]) {
        SheetDesc d;
        d.file = file;
        // Cleared so that a sheet failing before its name is read is not reported under the
        // previous sheet's name.
        c.sheet.clear();
        if (!ReadSheet(s, c, d)) return false;
        out.push_back(std::move(d));
    }
    return true;
}

bool LoadArtFolder(const std::filesystem::path& dir, std::vector<SheetDesc>& out,
                   std::string* error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // If the folder cannot be opened, ec is set and the iterator equals the end, so the loop does
    // nothing and the test below reports it.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) {
        if (error) *error = dir.string() + ": cannot read the art folder: " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting keeps the order of sheets, and which duplicate is
    // reported, the same from run to run.
    std::sort(files.begin(), files.end());
    std::set<std::string> seen;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        // The false turns exceptions off: bad text, or the empty text of a file that could not be
        // opened, comes back as a discarded value.
        json doc = json::parse(ss.str(), nullptr, false);
        if (doc.is_discarded()) {
            if (error) *error = f.string() + ": not valid JSON";
            return false;
        }
        // Only sheets added by this file are checked against the names seen so far. If the first
        // file gave three and this one adds two, first is 3 and indexes 3 and 4 are tested. Sheets
        // already in out when the function was called are not compared.
        size_t first = out.size();
        if (!ParseArtFile(doc, f.string(), out, error)) return false;
        for (size_t i = first; i < out.size(); ++i)
            if (!seen.insert(out[i].name).second) {
                if (error) *error = f.string() + ": sheet \"" + out[i].name + "\": defined twice";
                return false;
            }
    }
    return true;
}

}  // namespace jb
