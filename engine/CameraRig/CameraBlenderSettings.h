#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/CameraRig/CameraBlendDefinition.h"

namespace Engine {

// Blends a designer sets for particular pairs of cameras (by their objects' names), over a default.
struct CameraBlenderSettings {
    static constexpr const char* AnyCamera = "ANY CAMERA";

    struct CustomBlend {
        std::string from;  // a camera's name, or AnyCamera
        std::string to;
        CameraBlendDefinition blend;
    };

    // Designer-set.
    std::vector<CustomBlend> customBlends;

    // The blend for from -> to: an exact pair first, then any camera to `to`, then `from` to any
    // camera; null when none is set.
    const CameraBlendDefinition* Find(std::string_view from, std::string_view to) const;
};

}  // namespace Engine
