#pragma once

namespace Engine {

// How a curve answers outside its first and last key. The integer values are stored in saved and
// remote curve texts, so they never change. Once and Clamp are one mode under two names; Default
// means "whatever the owner prefers" and a curve treats it as Clamp.
enum class WrapMode : int {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

}  // namespace Engine
