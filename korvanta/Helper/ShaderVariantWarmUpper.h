#pragma once

#include <string>

#include "engine/Objects/Component.h"

namespace Korvanta {

// Holds the shader-variant collection a designer linked for warming up. Our renderer compiles its
// shaders up front, so the component does nothing when created.
class ShaderVariantWarmUpper : public Engine::Component {
public:
    // Editor-set: name of the shader-variant collection asset.
    std::string shaderVariantCollection;
};

}  // namespace Korvanta
