/*
 * Works on the text alone, without touching the disk; the extension is cut from the name that
 * GetFileName returns.
 */
#include "korvanta/Helper/PathHelper.h"

namespace Korvanta::Helper {

std::optional<std::string> PathHelper::GetFileName(std::optional<std::string_view> path) {
    if (!path) return std::nullopt;
    const size_t sep = path->find_last_of("/\\:");
    if (sep == std::string_view::npos) return std::string(*path);
    return std::string(path->substr(sep + 1));
}

std::optional<std::string> PathHelper::GetFileNameWithoutExtension(std::optional<std::string_view> path) {
    std::optional<std::string> name = GetFileName(path);
    if (!name) return std::nullopt;
    // Searching the name alone keeps folder dots out: "v1.2/readme" gives "readme", "a.tar.gz"
    // gives "a.tar" and ".cfg" gives an empty name.
    const size_t dot = name->rfind('.');
    if (dot != std::string::npos) name->resize(dot);
    return name;
}

}  // namespace Korvanta::Helper
