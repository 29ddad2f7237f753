#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Core/Vector3.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"
#include "orvik/GamePlay/GroundDetection/IGroundEntity.h"

namespace Orvik {

// A terrain whose ground follows the texture painted most strongly under the point. The dominant
// texture of every cell is cached with the scene, so a wheel's lookup is one array read.
class TerrainGroundEntity : public IGroundEntity {
public:
    // Which texture layer means which ground (designer-set).
    struct TerrainGroundConfig {
        std::string Caption;
        std::uint8_t TextureIndex = 0;
        Orvik::GroundType GroundType = Orvik::GroundType::Default;
    };

    // The painted texture weights of a terrain, as the authoring step reads them.
    struct Alphamap {
        Engine::Vector3 terrainSize;  // metres
        int width = 0;                // cells along X
        int height = 0;               // cells along Z
        int layers = 0;               // texture layers
        std::vector<float> weights;   // layer weights of cell (x, z) at (x x height + z) x layers + layer
    };

    // Designer-set.
    GroundType DefaultType = GroundType::Asphalt;  // for textures without an entry and points off the grid
    std::vector<TerrainGroundConfig> GroundConfigs;
    // Cached by CacheDominantTextures and stored with the scene.
    std::vector<std::uint8_t> DominateTextures;  // per cell, the layer with the largest weight
    int AlphamapWidth = 0;                        // cells along X
    float StepX = 0.0f;                           // metres per cell along X
    float StepZ = 0.0f;                           // metres per cell along Z

    // Run-time state.
    std::unordered_map<std::uint8_t, GroundType> GroundConfigsDictionary;
    Engine::Vector3 TerrainPos;  // metres, world position of the terrain's corner

    void Awake() override;
    std::shared_ptr<const GroundConfig> GetGroundConfig(const Engine::Vector3& position) const override;
    // Authoring: fills DominateTextures, AlphamapWidth, StepX and StepZ from the painted weights.
    void CacheDominantTextures(const Alphamap& alphamap);
};

}  // namespace Orvik
