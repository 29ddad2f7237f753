#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Core/Matrix4x4.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"
#include "engine/Core/Vector3Int.h"
#include "engine/Objects/Component.h"

namespace Korvanta {

// One flag per renderer of the culler that owns the set, in the order of that culler's renderers:
// 1 = the renderer cannot be seen from the cell and is forced off, 0 = it may be visible. Sets are
// shared and never changed once made, so a culler can hold the one it applied by reference.
using VisibleSet = std::shared_ptr<const std::vector<std::uint8_t>>;

// A box of culling cells in its own local space, from the local origin to `Size`, where the camera
// can be. The cells and their sets come from the offline bake; at run time the lookups use the
// transform as it was baked (`worldToLocalMatrix`), not the live one.
class CullingArea : public Engine::Component {
public:
    // What one cell hides.
    struct VisibleSetHolder {
        VisibleSet visibleSetReverse;

        // Position in an area's `visibleSetHolders` of the cell (x, y, z) of a grid maxX cells wide
        // along x and maxY cells high.
        static constexpr int GetIndex(int x, int y, int z, int maxX, int maxY) { return x + maxX * (y + maxY * z); }
    };

    // editor (the designer's box and cell sizes)
    Engine::Vector3 Size;           // metres along local x, y and z, each > 0
    Engine::Vector2 divisionSize;   // metres: x = cell size along local x and z, y = along local y; each > 0
    // baked (written by SetBake)
    std::vector<VisibleSetHolder> visibleSetHolders;  // one per cell, laid out by VisibleSetHolder::GetIndex
    Engine::Vector3Int maxSize;                       // cells along local x, y and z
    Engine::Matrix4x4 worldToLocalMatrix = Engine::Matrix4x4::identity();

    const std::vector<VisibleSetHolder>& VisibleSetHolders() const { return visibleSetHolders; }
    const Engine::Vector3Int& MaxSize() const { return maxSize; }
    float DivisionSizeXZ() const { return divisionSize.x; }  // metres
    float DivisionSizeY() const { return divisionSize.y; }   // metres

    // The world point in the area's baked local space (metres).
    Engine::Vector3 GetLocalPosition(const Engine::Vector3& worldPos) const {
        return worldToLocalMatrix.MultiplyPoint3x4(worldPos);
    }

    // Stores the baked cells and takes the transform's current world-to-local matrix.
    void SetBake(std::vector<VisibleSetHolder> holders, const Engine::Vector3Int& cells);
};

}  // namespace Korvanta
