#pragma once

#include "engine/Core/Quaternion.h"
#include "engine/Core/RandomStream.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"

namespace Engine {

// The shared random stream of the game (main thread only). It starts from seed 0, so an unseeded
// headless run is reproducible; InitState re-seeds it. Components that must not disturb, or be
// disturbed by, other users' draws keep their own RandomStream instead.
class Random {
public:
    static void InitState(int seed) { Stream().InitState(seed); }
    static RandomStream::State GetState() { return Stream().GetState(); }
    static void SetState(const RandomStream::State& s) { Stream().SetState(s); }

    // [0, 1], both ends included.
    static float Value() { return Stream().Value(); }
    static float Range(float min, float maxInclusive) { return Stream().Range(min, maxInclusive); }
    static int Range(int min, int maxExclusive) { return Stream().Range(min, maxExclusive); }
    static Vector3 InsideUnitSphere() { return Stream().InsideUnitSphere(); }
    static Vector3 OnUnitSphere() { return Stream().OnUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Stream().InsideUnitCircle(); }
    static Quaternion Rotation() { return Stream().Rotation(); }

    static RandomStream& Stream();
};

}  // namespace Engine
