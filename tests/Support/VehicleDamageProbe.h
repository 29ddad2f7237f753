#pragma once

// How much of a vehicle a crash has changed, read off its damage controller: the vertices of its
// deformable meshes that are out of their shape, and its parts below the health they started with.

#include "orvik/GamePlay/Damage/DamageableObject.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"

namespace DamageTesting {

struct DamageState {
    int movedVertices = 0;
    int hurtParts = 0;
    bool Untouched() const { return movedVertices == 0 && hurtParts == 0; }
};

inline DamageState DamageOf(const Orvik::VehicleDamageController& damage) {
    DamageState state;
    for (const auto& mesh : damage.DamageableMeshes())
        for (size_t i = 0; i < mesh.Verts.size() && i < mesh.InitialVerts.size(); ++i)
            if ((mesh.Verts[i] - mesh.InitialVerts[i]).SqrMagnitude() > 1e-10f) ++state.movedVertices;
    for (const auto& entry : damage.DamageableObjects())
        if (const Orvik::DamageableObject* part = entry.DamageableObject.Get(); part && part->Health < part->InitHealth) ++state.hurtParts;
    return state;
}

}  // namespace DamageTesting
