/*
 * Walks from the persistent root to the active race one pointer at a time: holder, race, category.
 * A missing link gives null, which the later steps pass on as their own "none" value, so a caller
 * checks just the final result. The lookup keeps nothing between calls, so an answer follows what
 * the holder has at that moment.
 */
#include "korvanta/UI/ActiveRaceLookup.h"

#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/RaceCategoryListHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "korvanta/ScriptableObjects/VehicleDatabaseSO.h"

namespace Korvanta {

ActiveRaceHolderSO* ActiveRaceLookup::Holder() {
    ReferenceManager* refs = ReferenceManager::Instance();
    return refs ? refs->ActiveRaceHolder() : nullptr;
}

RaceSO* ActiveRaceLookup::Race() {
    ActiveRaceHolderSO* holder = Holder();
    return holder ? holder->Race() : nullptr;
}

RaceCategoryListHolderSO* ActiveRaceLookup::Category() {
    RaceSO* race = Race();
    return race ? race->RaceCategoryListHolder() : nullptr;
}

bool ActiveRaceLookup::IsFreeRoam() {
    RaceCategoryListHolderSO* category = Category();
    return category && category->RaceCategory() == RaceCategory::FreeRoam;
}

int ActiveRaceLookup::RaceIndex() {
    ActiveRaceHolderSO* holder = Holder();
    // The -1 here covers a missing holder; with a holder present, its own GetRaceIndex decides the
    // result.
    return holder ? holder->GetRaceIndex() : -1;
}

std::string ActiveRaceLookup::VehicleId() {
    ActiveRaceHolderSO* holder = Holder();
    const VehicleDatabaseSO* vehicle = holder ? holder->Vehicle() : nullptr;
    return vehicle ? vehicle->ID() : std::string();
}

AnalyticsManager* ActiveRaceLookup::Analytics() { return AnalyticsManager::Instance(); }

}  // namespace Korvanta
