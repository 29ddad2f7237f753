// The box props: a wall across the road and a pyramid stack, each one group of boxes that stand
// held until the first touch and then fall together.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/Track/TrackPropSettings.h"
#include "content/Track/TrackProps.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "korvanta/Obstacle/ObstacleBox.h"
#include "korvanta/Obstacle/ObstacleBoxGroup.h"

namespace Content::TrackProps {

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float kGap = 0.03f;  // m between neighbouring boxes, so that none starts inside another

const Color kCrates[3] = {{0.74f, 0.52f, 0.27f, 1}, {0.64f, 0.43f, 0.21f, 1}, {0.8f, 0.6f, 0.33f, 1}};
const Color kWallBoxes[2] = {{0.92f, 0.2f, 0.16f, 1}, {0.95f, 0.95f, 0.93f, 1}};

// One box at `local` (its centre) in the group's space, listed by the group.
void AddBox(Korvanta::ObstacleBoxGroup& group, int index, const Vector3& local, const TrackPropSettings::Boxes& settings,
            const Color& colour) {
    const std::string name = "Box " + std::to_string(index);
    auto* o = SceneObject::Create(name, group.GetTransform());
    o->GetTransform()->SetLocalPosition(local);
    o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::PrimitiveMeshes::Box(settings.boxSize));
    o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::make_shared<Engine::Material>(name, colour)});
    auto* body = o->AddComponent<Engine::Rigidbody>();
    body->SetMass(settings.boxMass);
    auto* solid = o->AddComponent<Engine::BoxCollider>();
    solid->SetSize(settings.boxSize);
    // The trigger reaches out beside the box, so that a car sets the group off before it reaches
    // the solid boxes; it rises no higher than the box, so that it does not rest on the road.
    auto* reach = SceneObject::Create(name + " Trigger", o->GetTransform());
    reach->SetLayer(Engine::Physics::kIgnoreRaycastLayer);
    auto* trigger = reach->AddComponent<Engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    const float m = 2.0f * settings.triggerMargin;
    trigger->SetSize({settings.boxSize.x + m, settings.boxSize.y, settings.boxSize.z + m});
    auto* box = o->AddComponent<Korvanta::ObstacleBox>();
    box->boxRigidbody = body;
    box->boxCollider = solid;
    group.obstacleBoxes.emplace_back(box);
}

Korvanta::ObstacleBoxGroup* Group(const Place& at, const char* name) {
    auto* o = SceneObject::Create(name, at.marker);
    return o->AddComponent<Korvanta::ObstacleBoxGroup>();
}

// The centre height of row `row` above the road.
float RowHeight(const TrackPropSettings::Boxes& s, int row) {
    return kGap + s.boxSize.y * 0.5f + static_cast<float>(row) * (s.boxSize.y + kGap);
}

}  // namespace

void BoxWall(const Place& at) {
    const TrackPropSettings::Boxes& s = at.settings.boxWall;
    Korvanta::ObstacleBoxGroup* group = Group(at, "Box Wall");
    const float pitch = s.boxSize.x + kGap;
    int index = 0;
    for (int row = 0; row < s.rows; ++row)
        for (int column = 0; column < s.columns; ++column) {
            const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(s.columns - 1)) * pitch;
            if (std::fabs(x) < 0.5f * (s.gap + s.boxSize.x)) continue;  // the way through
            AddBox(*group, index, {x, RowHeight(s, row), 0}, s, kWallBoxes[(row + column) % 2]);
            ++index;
        }
}

void BoxStack(const Place& at) {
    const TrackPropSettings::Boxes& s = at.settings.boxStack;
    Korvanta::ObstacleBoxGroup* group = Group(at, "Box Stack");
    const float pitch = s.boxSize.x + kGap;
    int index = 0;
    for (int row = 0; row < std::min(s.rows, s.columns); ++row) {
        const int count = s.columns - row;
        for (int column = 0; column < count; ++column) {
            const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(count - 1)) * pitch;
            AddBox(*group, index, {x, RowHeight(s, row), 0}, s, kCrates[index % 3]);
            ++index;
        }
    }
}

}  // namespace Content::TrackProps
