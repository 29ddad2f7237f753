#pragma once

#include <string>

namespace Orvik {

// A scene picked in the editor, kept by name.
struct SceneField {
    std::string SceneName;
    operator const std::string&() const { return SceneName; }
};

}  // namespace Orvik
