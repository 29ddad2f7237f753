/*
 * Numbers the race categories; content may select one by integer, so renumbering changes what
 * existing files mean.
 */
#pragma once

namespace Korvanta {

enum class RaceCategory { Undefined = 0, Beginner = 1, Professional = 2, Master = 3, FreeRoam = 4 };

}  // namespace Korvanta
