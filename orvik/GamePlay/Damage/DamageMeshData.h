#pragma once

#include <memory>
#include <vector>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/Ref.h"
#include "engine/Objects/Transform.h"
#include "engine/Physics/MeshCollider.h"
#include "orvik/GamePlay/Damage/MeshNormals.h"

namespace Orvik {

// One deformable mesh of a vehicle, as the damage controller found it at start-up (run-time state).
struct DamageMeshData {
    Engine::Ref<Engine::Transform> Transform;        // the mesh's object
    Engine::Ref<Engine::MeshCollider> MeshCollider;  // the collider that takes this shape, if any
    bool Damaged = false;                            // a vertex moved since the last write-back
    std::vector<Engine::Vector3> InitialVerts;       // metres, mesh-local, the undamaged shape
    std::vector<Engine::Vector3> Verts;              // metres, mesh-local, the working shape
    std::shared_ptr<Engine::Mesh> Mesh;              // written at write-back; the controller's own instance
    std::vector<int> MovedVerts;                     // indices moved since the last write-back
    MeshNormals Normals;                             // recalculated where MovedVerts touch
};

}  // namespace Orvik
