#pragma once

#include "engine/Objects/Component.h"

namespace Engine {

// A post-processing volume. It takes effect while enabled on an active object, for cameras whose
// renderPostProcessing is on; the window backend then grades the picture (tone and vignette).
class Volume : public Component {
public:
    bool isGlobal = true;
    float weight = 1.0f;  // 0..1, share of the effect

    // Whether an enabled volume exists.
    static bool AnyActive();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
