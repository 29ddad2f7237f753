#pragma once

#include "engine/Animation/TimelineMarker.h"

namespace Korvanta::Camera {

// A point a designer marks on an intro's timeline; it does nothing by itself.
class SkipCinematicMarker : public Engine::TimelineMarker {};

}  // namespace Korvanta::Camera
