#pragma once

namespace Korvanta {

// What a rewarded video grants; requesters ignore results that carry another type than theirs.
enum class RewardedType : int {
    SkipLevel = 0,
    Repair = 1,
    VehicleUnlock = 2,
    RespawnRefill = 3,
    ExtraChance = 4,
};

}  // namespace Korvanta
