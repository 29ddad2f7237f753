#pragma once

#include <string>

#include "engine/Core/Color.h"
#include "engine/Core/Vector3.h"
#include "korvanta/ScriptableObjects/BaseSceneName.h"
#include "orvik/GamePlay/GroundDetection/GroundType.h"

namespace Content {

// The look and lie of one base track's place, shared by the base scene that builds the place and
// by the additive scenes whose courses run through it. Designer-set, one per base scene.
struct PlaceStyle {
    // What holds a course's road up.
    enum class Support {
        Embankment,  // solid sides down to the ground
        Viaduct,     // a deck on pillars standing in the water
        Ledge,       // rock below the road down to the sea
    };
    // What stands beside the roads.
    enum class Roadside { Desert, Woods, Coast, None };

    std::string sceneName;        // the base scene, as the races name it
    Korvanta::Common::BaseSceneName baseSceneName = Korvanta::Common::BaseSceneName::Canyon;  // the game's name of the place
    // Sky and light.
    Engine::Color skyZenith, skyHorizon;
    Engine::Vector3 sunDirection;  // the way the sunlight travels
    float sunIntensity = 1;
    Engine::Color sunColour{1, 0.96f, 0.88f, 1};
    Engine::Color ambient;
    float fogStart = 150, fogEnd = 900;  // m from the camera
    // Ground and water.
    float groundTop = -0.2f;        // m, top of the ground under the courses (or of the start area over water)
    bool hasGround = true;          // false: water everywhere but the start area
    float waterLevel = -30;         // m, the water's surface where there is water
    Orvik::GroundType ground = Orvik::GroundType::Ground;
    Engine::Color groundColour;
    Engine::Color waterColour{0.16f, 0.42f, 0.62f, 1};
    // Extent of the place: courses stay within it, scenery fills it.
    float minX = -700, maxX = 700, minZ = -200, maxZ = 3000;  // m
    // The roads.
    Support support = Support::Embankment;
    Engine::Color asphalt{0.23f, 0.23f, 0.25f, 1};
    Engine::Color marking{0.95f, 0.95f, 0.9f, 1};
    Engine::Color centreMarking{0.98f, 0.8f, 0.2f, 1};
    Engine::Color side;             // embankment, deck or ledge faces
    Engine::Color barrierRail{0.82f, 0.84f, 0.86f, 1}, barrierPost{0.55f, 0.56f, 0.6f, 1};
    Engine::Color rock, rockDark;   // walls and boulders
    float wallHeight = 12, wallThickness = 5;  // m, a rock wall beside the road
    Roadside roadside = Roadside::None;

    static const PlaceStyle* For(const std::string& sceneName);  // null for a scene that is no place
};

}  // namespace Content
