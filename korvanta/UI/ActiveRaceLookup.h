#pragma once

#include <string>

namespace Korvanta {

class ActiveRaceHolderSO;
class AnalyticsManager;
class RaceCategoryListHolderSO;
class RaceSO;

// What the racing scene's views read of the race being played: the shared active-race asset of the
// persistent root, its race and category, the race's index and the chosen vehicle. Every answer is
// "none" (null, -1, empty, false) when the root, the race or the vehicle is not there, as in a view
// opened on its own. For immediate use only.
class ActiveRaceLookup {
public:
    ActiveRaceLookup() = delete;

    static ActiveRaceHolderSO* Holder();
    static RaceSO* Race();
    // The category whose race list holds the active race (the first category when none does).
    static RaceCategoryListHolderSO* Category();
    // The active race's category is free roam.
    static bool IsFreeRoam();
    // The active race's index among all races, -1 without one.
    static int RaceIndex();
    // The chosen vehicle's id, empty without one.
    static std::string VehicleId();
    // The analytics entry, null before start-up made it.
    static AnalyticsManager* Analytics();
};

}  // namespace Korvanta
