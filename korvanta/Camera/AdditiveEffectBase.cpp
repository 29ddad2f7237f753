/*
 * Keeps the clock of a timed effect: Init zeroes it, Tick advances it.
 */
#include "korvanta/Camera/AdditiveEffectBase.h"

namespace Korvanta::Camera {

void AdditiveEffectBase::Init() { TimeElapsed = 0.0f; }

void AdditiveEffectBase::Tick(Engine::CameraState&, float deltaTime) { TimeElapsed += deltaTime; }

}  // namespace Korvanta::Camera
