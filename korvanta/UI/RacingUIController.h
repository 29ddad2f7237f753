#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Korvanta {

class CinematicViewController;
class InRaceViewController;

// The racing scene's view router. For now only the links to the two views the intro cinematic
// switches.
class RacingUIController : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Korvanta::InRaceViewController> inRaceViewController;
    Engine::Ref<Korvanta::CinematicViewController> cinematicViewController;

    Korvanta::InRaceViewController* InRaceViewController() const { return inRaceViewController.Get(); }
    Korvanta::CinematicViewController* CinematicViewController() const { return cinematicViewController.Get(); }
};

}  // namespace Korvanta
