#pragma once

#include <string>

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Vector3.h"
#include "engine/Storage/ScriptableObject.h"

namespace Content {

// How the track's props are made, one section per kind, shared by every race; the courses only say
// where each prop stands (TrackLayout's prop slots). Designer-set, loaded as "Props/TrackProps". A
// member that does not read keeps its default with one error line naming it.
class TrackPropSettings : public Engine::ScriptableObject {
public:
    static constexpr const char* AssetName = "Props/TrackProps";

    struct Mine {
        Engine::Vector3 force{0, 40, 0};     // the damage's force, world space, scaled like m/s of impact
        float massFactor = 1.0f;             // 0..1
        float damageMultiplier = 1.0f;       // share of the part damage
        Engine::Vector3 triggerSize{1.2f, 0.6f, 1.2f};  // m, the box that sets it off, standing on the road
    };
    struct MineField {
        float spacing = 9.0f;  // m between mines along the road
        float scatter = 0.4f;  // m, how far each mine lies off the field's line, alternately left and right
    };
    struct Boxes {
        int columns = 1, rows = 1;           // across the road and upwards
        Engine::Vector3 boxSize{1, 1, 1};    // m
        float boxMass = 20.0f;               // kg
        float triggerMargin = 1.5f;          // m the box's trigger reaches beyond it on each level side
        float gap = 0.0f;                    // m left open in the middle (a way through a wall)
    };
    struct Elevator {
        Engine::Vector3 platformSize{8, 0.15f, 8};  // m
        float lift = 8.0f;                   // m from the road up to the upper stop
        float waitDuration = 6.0f;           // s at each stop
        float minVelocity = 0.5f;            // m/s as it sets off and arrives
        float maxVelocity = 3.0f;            // m/s halfway
        float mass = 20000.0f;               // kg, heavy enough that a car on it barely weighs it down
        // Progress 0..1 to speed; at least three keys (their values become min, max, min).
        Engine::AnimationCurve distanceVelocityCurve{{0, 0}, {0.5f, 0}, {1, 0}};
    };
    struct Ragdoll {
        float height = 1.8f;                 // m, standing
        float mass = 70.0f;                  // kg, all limbs together
    };
    struct SpinningSign {
        float rotationAngle = 360.0f;        // degrees per pass
        float rotationSpeed = 1.2f;          // s per turn
    };
    struct BarrelDrop {
        float spawnInterval = 2.0f;          // s
        int maxSpawnCount = 10;              // barrels after the first
        float height = 5.0f;                 // m, the chute's top above the ground
    };

    // Designer-set.
    Mine mine;
    MineField mineField;
    Boxes boxWall{9, 3, {1.1f, 0.9f, 0.9f}, 25.0f, 1.5f, 3.4f};
    Boxes boxStack{3, 3, {0.8f, 0.8f, 0.8f}, 15.0f, 1.2f};  // a pyramid: `columns` at the bottom
    Elevator elevator;
    Ragdoll ragdoll;
    SpinningSign spinningSign;
    BarrelDrop barrelDrop;

    // The asset, or null with its loader's error line.
    static TrackPropSettings* Get();

    void LoadEditorValues(const nlohmann::json& data) override;
};

}  // namespace Content
