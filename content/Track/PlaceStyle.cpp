/*
 * Holds the settings of four places and finds them by scene name. Each function fills a PlaceStyle
 * on top of the header's defaults, so a field it leaves out keeps its default, and PlaceStyle::For
 * keeps one finished copy of each. CourseRoad takes the road's support, colours, wall sizes and
 * the depth of its sides from these values, so changing them reshapes the road and its colliders.
 */
#include "content/Track/PlaceStyle.h"

#include <array>

namespace Content {

namespace {

PlaceStyle Canyon() {
    PlaceStyle p;
    p.sceneName = "Canyon";
    p.baseSceneName = Korvanta::Common::BaseSceneName::Canyon;
    p.skyZenith = {0.27f, 0.5f, 0.85f, 1};
    p.skyHorizon = {0.93f, 0.8f, 0.64f, 1};
    p.sunDirection = {0.55f, -0.75f, 0.35f};
    p.sunIntensity = 1.1f;
    p.sunColour = {1, 0.92f, 0.8f, 1};
    p.ambient = {0.46f, 0.4f, 0.38f, 1};
    p.ground = Orvik::GroundType::Desert;
    p.groundColour = {0.84f, 0.62f, 0.4f, 1};
    p.minX = -230, p.maxX = 240, p.minZ = -200, p.maxZ = 2650;
    p.side = {0.62f, 0.44f, 0.32f, 1};
    p.rock = {0.72f, 0.32f, 0.2f, 1};
    p.rockDark = {0.55f, 0.22f, 0.14f, 1};
    p.wallHeight = 14, p.wallThickness = 6;
    p.roadside = PlaceStyle::Roadside::Desert;
    return p;
}

PlaceStyle Forest() {
    PlaceStyle p;
    p.sceneName = "Forest";
    p.baseSceneName = Korvanta::Common::BaseSceneName::Forest;
    p.skyZenith = {0.3f, 0.52f, 0.86f, 1};
    p.skyHorizon = {0.74f, 0.85f, 0.9f, 1};
    p.sunDirection = {0.45f, -0.8f, 0.4f};
    p.ambient = {0.38f, 0.44f, 0.42f, 1};
    p.fogStart = 120, p.fogEnd = 700;
    p.ground = Orvik::GroundType::Ground;
    p.groundColour = {0.36f, 0.6f, 0.25f, 1};
    p.minX = -400, p.maxX = 450, p.minZ = -200, p.maxZ = 2450;
    p.side = {0.45f, 0.38f, 0.3f, 1};
    p.rock = {0.5f, 0.52f, 0.5f, 1};
    p.rockDark = {0.36f, 0.4f, 0.36f, 1};
    p.wallHeight = 10, p.wallThickness = 5;
    p.roadside = PlaceStyle::Roadside::Woods;
    return p;
}

PlaceStyle Bridge() {
    PlaceStyle p;
    p.sceneName = "Bridge";
    p.baseSceneName = Korvanta::Common::BaseSceneName::Bridge;
    p.skyZenith = {0.22f, 0.45f, 0.86f, 1};
    p.skyHorizon = {0.78f, 0.87f, 0.95f, 1};
    p.sunDirection = {-0.5f, -0.7f, 0.5f};
    p.ambient = {0.42f, 0.45f, 0.52f, 1};
    p.fogStart = 200, p.fogEnd = 1100;
    // Without ground the lift's platform is not kept clear of groundTop, and its frame reaches 12
    // m below the road instead.
    p.hasGround = false;
    p.waterLevel = -30;
    p.ground = Orvik::GroundType::Ground;
    p.groundColour = {0.45f, 0.6f, 0.3f, 1};
    p.waterColour = {0.12f, 0.4f, 0.62f, 1};
    p.minX = -450, p.maxX = 500, p.minZ = -300, p.maxZ = 2650;
    p.support = PlaceStyle::Support::Viaduct;
    p.side = {0.7f, 0.7f, 0.68f, 1};
    p.barrierRail = {0.85f, 0.3f, 0.2f, 1};
    p.barrierPost = {0.7f, 0.25f, 0.18f, 1};
    // No wallHeight or wallThickness is set here, so a rock wall in this place takes the defaults
    // of 12 and 5 m.
    p.rock = {0.55f, 0.52f, 0.48f, 1};
    p.rockDark = {0.4f, 0.38f, 0.36f, 1};
    p.roadside = PlaceStyle::Roadside::None;
    return p;
}

PlaceStyle Cliff() {
    PlaceStyle p;
    p.sceneName = "Cliff";
    p.baseSceneName = Korvanta::Common::BaseSceneName::Cliff;
    p.skyZenith = {0.2f, 0.42f, 0.8f, 1};
    p.skyHorizon = {0.82f, 0.88f, 0.93f, 1};
    // From over the sea, so that the cliff face beside the road is lit rather than shading it.
    p.sunDirection = {-0.45f, -0.7f, 0.55f};
    p.ambient = {0.42f, 0.45f, 0.5f, 1};
    p.fogStart = 220, p.fogEnd = 1200;
    p.hasGround = false;
    // The ledge's faces go 2 m below this, so the rock under the road reaches down to -62.
    p.waterLevel = -60;
    p.ground = Orvik::GroundType::Ground;
    p.groundColour = {0.52f, 0.62f, 0.3f, 1};
    p.waterColour = {0.1f, 0.36f, 0.55f, 1};
    p.minX = -600, p.maxX = 400, p.minZ = -300, p.maxZ = 2650;
    p.support = PlaceStyle::Support::Ledge;
    p.side = {0.5f, 0.45f, 0.4f, 1};
    p.rock = {0.58f, 0.52f, 0.45f, 1};
    p.rockDark = {0.42f, 0.38f, 0.34f, 1};
    // CourseRoad varies the height between 16.9 and 29.9 m along the road; the thickness puts the
    // wall's back 28 m beyond the shoulder.
    p.wallHeight = 26, p.wallThickness = 28;
    p.roadside = PlaceStyle::Roadside::Coast;
    return p;
}

}  // namespace

const PlaceStyle* PlaceStyle::For(const std::string& sceneName) {
    // Built on the first call and kept until the program ends, so the pointers handed out stay
    // valid and equal names give the same address.
    static const std::array<PlaceStyle, 4> places{Canyon(), Forest(), Bridge(), Cliff()};
    for (const PlaceStyle& p : places)
        if (p.sceneName == sceneName) return &p;
    // Names must match exactly, case included, so callers have to be ready for null.
    return nullptr;
}

}  // namespace Content
