#pragma once

namespace Engine::GL {

// What each drawn copy of a mesh carries into the lit and depth shaders (attributes 4 to 9).
struct InstanceData {
    float model[16];    // local to world, column-major
    float tint[4];      // material colour (with a property block's override)
    float emission[4];  // emitted light, rgb
};

}  // namespace Engine::GL
