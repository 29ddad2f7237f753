#pragma once

#include <string>
#include <vector>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector2.h"
#include "engine/Core/Vector3.h"

namespace Engine {
class Camera;
}

namespace Korvanta {
class Culler;
class SceneCuller;
}

namespace Content {

// The culling cells of a scene and the camera's culler. A scene's cells cover where its camera can
// be; what each cell hides comes from the bake (build/CullingBake --scene <scene>), written to
// content/data/Culling/<scene>.json, never by hand.
namespace SceneCulling {

// One culling area: a box from `origin` (its corner) along its turned local axes.
struct CellBox {
    std::string name;
    Engine::Vector3 origin;               // metres, world space
    Engine::Quaternion rotation;
    Engine::Vector3 size;                 // metres along the box's local x, y and z
    Engine::Vector2 cellSize{10.0f, 5.0f};  // metres: x = along local x and z, y = along local y
};

// The baked data asset of a scene's culling.
inline std::string BakeAssetName(const std::string& sceneName) { return "Culling/" + sceneName; }

// The scene culler over the boxes, with the scene's baked sets read into it. Call it last in the
// scene's builder, once every renderer the bake names exists.
Korvanta::SceneCuller* AddSceneCuller(const std::string& sceneName, const std::vector<CellBox>& boxes);

// The camera's culler, on a child object of the camera: without a scene culler it switches its
// own object off, which must not be the camera's.
Korvanta::Culler* AddCuller(Engine::Camera& camera);

}  // namespace SceneCulling
}  // namespace Content
