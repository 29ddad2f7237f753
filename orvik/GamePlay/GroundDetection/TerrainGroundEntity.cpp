/*
 * Finds which ground lies under a world point of a terrain. CacheDominantTextures reduces the
 * alphamap to its strongest layer per cell, Awake maps layer indices to ground types, and
 * GetGroundConfig joins the two by turning the point into a cell. A point that matches nothing
 * gets DefaultType.
 */
#include "orvik/GamePlay/GroundDetection/TerrainGroundEntity.h"

#include <cmath>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "orvik/GamePlay/GroundDetection/GroundDetection.h"

namespace Orvik {

void TerrainGroundEntity::Awake() {
    for (const auto& config : GroundConfigs) {
        if (!GroundConfigsDictionary.emplace(config.TextureIndex, config.GroundType).second)
            Engine::Log::Error("[TerrainGroundDetection.GroundConfigs] The value [" +
                               std::to_string(config.TextureIndex) + "] is already in the dictionary");
    }
    // Read once, so cells are measured from where the terrain stood at wake-up.
    TerrainPos = GetTransform()->Position();
}

std::shared_ptr<const GroundConfig> TerrainGroundEntity::GetGroundConfig(const Engine::Vector3& position) const {
    GroundType type = DefaultType;
    // Off the grid (or on a grid that was never cached) the terrain answers its default ground.
    const int width = AlphamapWidth;
    const int height = width > 0 ? static_cast<int>(DominateTextures.size()) / width : 0;
    if (StepX > 0.0f && StepZ > 0.0f && height > 0) {
        // Stays in double until the range test, because casting a far-off point to an integer
        // first could overflow. With a StepX of 2, a point 7 m along x from TerrainPos gives 3.5
        // and lands in row 3.
        const double x = std::trunc((static_cast<double>(position.x) - TerrainPos.x) / StepX);
        const double z = std::trunc((static_cast<double>(position.z) - TerrainPos.z) / StepZ);
        if (x >= 0.0 && x < width && z >= 0.0 && z < height) {
            // Row x of `height` cells: the same as width * x + z on the square maps terrains have,
            // and still inside the array on a map that is not square.
            const size_t cell = static_cast<size_t>(height) * static_cast<size_t>(x) + static_cast<size_t>(z);
            auto it = GroundConfigsDictionary.find(DominateTextures[cell]);
            if (it != GroundConfigsDictionary.end()) type = it->second;
        }
    }
    return GroundDetection::GetGroundConfig(type);
}

void TerrainGroundEntity::CacheDominantTextures(const Alphamap& alphamap) {
    const int w = alphamap.width, h = alphamap.height, layers = alphamap.layers;
    const size_t needed = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) *
                          static_cast<size_t>(std::max(layers, 0));
    // Tested before any member changes, so a rejected alphamap leaves an earlier cache intact.
    if (w <= 0 || h <= 0 || layers <= 0 || alphamap.weights.size() < needed) {
        Engine::Log::Error("[TerrainGroundDetection] The alphamap has no cells or too few weights; nothing cached");
        return;
    }
    StepX = alphamap.terrainSize.x / static_cast<float>(w);
    StepZ = alphamap.terrainSize.z / static_cast<float>(h);
    AlphamapWidth = w;
    DominateTextures.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int x = 0; x < w; ++x) {
        for (int z = 0; z < h; ++z) {
            // Weights run by x, then z, then layer: with h = 4 and layers = 3, cell x = 2, z = 1
            // starts at (2 * 4 + 1) * 3 = 27.
            const float* cell = &alphamap.weights[(static_cast<size_t>(x) * h + z) * layers];
            int best = 0;
            // The strict comparison gives a tie to the lowest layer: weights 0.4, 0.4, 0.2 pick
            // layer 0.
            for (int layer = 1; layer < layers; ++layer)
                if (cell[layer] > cell[best]) best = layer;
            // This index must match the one GetGroundConfig computes.
            DominateTextures[static_cast<size_t>(h) * x + z] = static_cast<std::uint8_t>(best);
        }
    }
    Engine::Log::Info("Dominant textures cached");
}

}  // namespace Orvik
