#pragma once

#include <string>
#include <string_view>

#include "engine/Objects/Scene.h"

namespace Engine {
class SceneObject;
}

namespace Korvanta {

class SceneCuller;
class SceneCullerAdditive;

// Puts a scene's baked culling (a CullingBakeSO data asset) into its culler. A scene builder calls
// it last, once the scene's objects exist; the scene culler's areas are the builder's own. Content
// that does not fit the scene (a cell size that is not positive, a set count other than the grid's
// cell count, a box larger than its grid, sets for cells the base scene's areas do not have, a set
// whose length is not the renderer count, a renderer the scene does not have) gives one error line
// naming the asset, and the culler is left without areas or renderers: culling is off for that
// scene and everything draws.
class CullingBakeLoader {
public:
    static bool Load(const std::string& assetName, SceneCuller& culler);
    // Against the areas of the scene culler of the base scene (SceneCuller::Instance()).
    static bool Load(const std::string& assetName, SceneCullerAdditive& culler);

    // The bake tool builds its scenes without their old bake, which the new one replaces (and
    // whose stripped renderers it must see).
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // An object's path in its scene, the root's name first ("Props/Crate 3"), as the bake names
    // renderers; and the object at a path (the first of equal names), or null.
    static std::string PathOf(const Engine::SceneObject& object);
    static Engine::SceneObject* FindByPath(Engine::Scene scene, std::string_view path);
};

}  // namespace Korvanta
