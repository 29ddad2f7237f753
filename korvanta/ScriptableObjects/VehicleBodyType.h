/*
 * Numbers the vehicle body types; content may use these integers, so existing values must keep
 * their meaning.
 */
#pragma once

namespace Korvanta {

enum class VehicleBodyType { B = 0, C = 1, D = 2, SUV = 3, Van = 4, Truck = 5 };

}  // namespace Korvanta
