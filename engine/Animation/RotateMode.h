#pragma once

namespace Engine {

// How a rotation tween gets to its end.
enum class RotateMode {
    Fast,           // the shortest way to the end rotation (never more than half a turn)
    FastBeyond360,  // the Euler angles move from the start's to the end's through the whole difference,
                    // so 0 to 720 degrees is two full turns
};

}  // namespace Engine
