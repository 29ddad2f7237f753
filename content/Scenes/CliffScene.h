#pragma once

#include "engine/Objects/Scene.h"

namespace Content {

// The base track "Cliff": a coast where the races' roads are cut into the cliffs high above the
// sea, the mountain on one side and the drop on the other; a headland with a lighthouse and
// houses where they start, sea stacks offshore, wind and surf far below.
void BuildCliffScene(Engine::Scene scene);

}  // namespace Content
