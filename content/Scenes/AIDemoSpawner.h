#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Orvik {
class AIPath;
class CarController;
class GameController;
}

namespace Content {

// Puts the AI demo's cars down when the scene starts: first the player's car in the paddock,
// handed to the scene's player (so it is the car the camera and the runner find first), then the
// race drivers on the grid, the drift driver behind them and the pursuer at the lay-by, facing the
// road, with the player's car as its target.
class AIDemoSpawner : public Engine::Component {
public:
    // Designer-set.
    Engine::Ref<Orvik::GameController> gameController;
    Engine::Ref<Orvik::AIPath> route;       // the race drivers'
    Engine::Ref<Orvik::AIPath> driftRoute;  // the drift driver's

    void Start() override;

private:
    Orvik::CarController* SpawnPlayer();
    void SpawnRaceDrivers();
    void SpawnDriftDriver();
    void SpawnPursuer(Orvik::CarController* target);
};

}  // namespace Content
