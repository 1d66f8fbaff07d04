#include "platform/render/font_lookup.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace jb {

const std::vector<std::string>& GameFontNames() {
    // GNU Unifont: square pixels on a 16-pixel grid, Latin and Spanish letters alike, so text
    // sits on the same pixel grid as the art (docs/art.md). DejaVu if it is missing.
    static const std::vector<std::string> names = {"Unifont", "DejaVu Sans:bold", "DejaVu Sans"};
    return names;
}

std::string FindFont(const std::vector<std::string>& patterns, std::string* error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    std::string found;
    for (const std::string& name : patterns) {
        FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
        if (!want) continue;
        FcChar8* family = nullptr;
        std::string wanted = FcPatternGetString(want, FC_FAMILY, 0, &family) == FcResultMatch
                                 ? reinterpret_cast<const char*>(family)
                                 : "";
        FcConfigSubstitute(config, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result;
        FcPattern* match = FcFontMatch(config, want, &result);
        FcChar8* file = nullptr;
        // fontconfig always answers with something; only the family asked for counts.
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            strcasecmp(reinterpret_cast<const char*>(family), wanted.c_str()) == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = reinterpret_cast<const char*>(file);
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(want);
        if (!found.empty()) break;
    }
    if (config) FcConfigDestroy(config);
    if (found.empty() && error) {
        std::string list;
        for (const std::string& p : patterns) list += (list.empty() ? "" : ", ") + p;
        *error = "no font found for " + list +
                 " (fontconfig knows none of them; on Debian install fonts-unifont or "
                 "fonts-dejavu-core)";
    }
    return found;
}

std::string FindGameFont(std::string* error) {
    return FindFont(GameFontNames(), error);
}

}  // namespace jb
