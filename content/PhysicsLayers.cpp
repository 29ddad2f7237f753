/*
 * Names the game's physics layers and limits which of them collide.
 */
#include "content/PhysicsLayers.h"

#include "engine/Physics/Physics.h"

namespace Content {

void PhysicsLayers::SetUp() {
    using Engine::Physics;
    Physics::SetLayerName(Vehicle, "Vehicle");
    Physics::SetLayerName(Road, "Road");
    Physics::SetLayerName(AIDetection, "AIDetection");
    Physics::SetLayerName(ResetCarTrigger, "ResetCarTrigger");
    Physics::SetLayerName(TrailerConnector, "TrailerConnector");
    for (int layer = 0; layer < Physics::kLayerCount; ++layer) {
        // True means the pair is ignored. AIDetection therefore meets only itself, and
        // TrailerConnector meets only Vehicle, not even other connectors. The pair of both layers
        // is ignored by either line, so their order does not matter.
        Physics::IgnoreLayerCollision(AIDetection, layer, layer != AIDetection);
        Physics::IgnoreLayerCollision(TrailerConnector, layer, layer != Vehicle);
    }
}

}  // namespace Content
