#pragma once

namespace Engine {

// The steps of one pipeline run of a virtual camera, always in this order. Extensions are called after
// each of them.
enum class CameraStage {
    Body = 0,      // places the camera
    Aim = 1,       // turns it
    Noise = 2,     // shakes it
    Finalize = 3,  // last changes before the brain reads the state
};

}  // namespace Engine
