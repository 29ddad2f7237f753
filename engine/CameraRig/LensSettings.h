#pragma once

#include "engine/Core/Mathf.h"

namespace Engine {

// What a virtual camera's lens is set to; the brain hands it to the real camera.
struct LensSettings {
    float fieldOfView = 60.0f;      // degrees, vertical
    float nearClipPlane = 0.3f;     // metres
    float farClipPlane = 1000.0f;   // metres

    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t) {
        return {Mathf::Lerp(a.fieldOfView, b.fieldOfView, t), Mathf::Lerp(a.nearClipPlane, b.nearClipPlane, t),
                Mathf::Lerp(a.farClipPlane, b.farClipPlane, t)};
    }
};

}  // namespace Engine
