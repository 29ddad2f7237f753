#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Korvanta::Helper {

// File-name parts of a path written with any of the separators "/", "\" or ":" (so paths from
// other platforms split the same way). No path in, no result out.
class PathHelper {
public:
    PathHelper() = delete;

    // The text after the last separator, or the whole path when it has none.
    static std::optional<std::string> GetFileName(std::optional<std::string_view> path);
    // GetFileName, cut before its last "." when it has one.
    static std::optional<std::string> GetFileNameWithoutExtension(std::optional<std::string_view> path);
};

}  // namespace Korvanta::Helper
