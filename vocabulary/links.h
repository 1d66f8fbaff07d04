#pragma once
// The web pages the game links to, by the names the scenes use. The build reads the
// homepage from here for the desktop metainfo.
#include <string_view>

namespace jb::links {

inline constexpr const char* Homepage = "https://jetbolt.example.org/";
inline constexpr const char* Rate = "https://jetbolt.example.org/rate";

// The page of a name the scenes use ("Homepage", "Rate"), or nullptr.
constexpr const char* Named(std::string_view name) {
    return name == "Homepage" ? Homepage : name == "Rate" ? Rate : nullptr;
}

}  // namespace jb::links
