/*
 * Turns the prop slots of a course layout into objects under each slot's marker. Build picks the
 * builder by the slot's kind, and the builder takes its sizes and strengths from the shared
 * settings in the Place it is given. Single mines and mine fields both go through MineAt, so they
 * behave alike. The spinning sign is made of two parts that work together: a trigger across the
 * road and a board that it turns.
 */
#include "content/Track/TrackProps.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/Track/CourseLine.h"
#include "content/Track/TrackPropSettings.h"
#include "content/Visuals/MeshBuilder.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/MeshRenderer.h"
#include "korvanta/Obstacle/ExplosiveMine.h"
#include "korvanta/Obstacle/TriggerRotate.h"

namespace Content::TrackProps {

namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

const Color kMineBody{0.2f, 0.22f, 0.2f, 1};
const Color kMineLight{1.0f, 0.12f, 0.08f, 1};
const Color kPost{0.55f, 0.56f, 0.6f, 1};
const Color kSignFace{1.0f, 0.82f, 0.1f, 1};
const Color kSignArrow{0.08f, 0.08f, 0.09f, 1};
constexpr float kSignHeight = 2.6f;    // m, the board's centre above the road
constexpr float kPassHeight = 5.0f;    // m, a trigger across the road reaches this high
constexpr float kPassDepth = 3.0f;     // m along the road

// A drawn piece whose colours are its mesh's, glowing by `glow` on its own.
void Look(SceneObject& o, const MeshBuilder& mesh, const std::string& name, const Color& glow = Color::black()) {
    auto* look = SceneObject::Create(name, o.GetTransform());
    look->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh.Build(name));
    auto material = std::make_shared<Engine::Material>(name, Color::white());
    material->emissionColor = glow;
    look->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({material});
}

// A trigger box of `size` standing on the object's position, which queries for the ground pass.
void StandingTrigger(SceneObject& o, const Vector3& size) {
    auto* box = o.AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    // Raised by half its height so that the bottom rests on the road: a box 0.6 m high is centred
    // at 0.3 m.
    box->SetCenter({0, size.y * 0.5f, 0});
    o.SetLayer(Engine::Physics::kIgnoreRaycastLayer);
}

// The pose is in world space, so a field can spread its mines along the course while all of them
// stay children of the one slot marker. The settings are copied into the mine, so later changes to
// them do not reach it.
SceneObject* MineAt(const std::string& name, Transform* parent, const Vector3& position, const Quaternion& rotation,
                    const TrackPropSettings::Mine& settings) {
    auto* o = SceneObject::Create(name, parent);
    o->GetTransform()->SetPositionAndRotation(position, rotation);
    StandingTrigger(*o, settings.triggerSize);
    auto* mine = o->AddComponent<Korvanta::ExplosiveMine>();
    mine->force = settings.force;
    mine->massFactor = settings.massFactor;
    mine->damageMultiplier = settings.damageMultiplier;
    MeshBuilder body;
    body.Frustum({0, 0, 0}, 0.1f, 0.34f, 0.28f, 12, kMineBody);
    // The light begins at 0.1 m, where the body ends, so it sits on top and is not buried in it.
    body.Frustum({0, 0.1f, 0}, 0.05f, 0.1f, 0.08f, 8, kMineLight);
    Look(*o, body, name + " Look", {0.6f, 0.05f, 0.02f, 1});
    return o;
}

}  // namespace

void Build(const Place& at) {
    using Builder = void (*)(const Place&);
    // Built once, on the first call. The keys must match the slot kinds letter for letter, and a
    // new kind needs its entry here or its slots stay empty.
    static const std::map<std::string, Builder> builders = {
        {"Mine", Mine},         {"MineField", MineField}, {"BoxWall", BoxWall},           {"BoxStack", BoxStack},
        {"Ragdoll", Ragdoll},     {"Elevator", Elevator},   {"SpinningSign", SpinningSign}, {"BarrelDrop", BarrelDrop}};
    // The layout refused any other kind when it loaded.
    if (auto it = builders.find(at.slot.kind); it != builders.end()) it->second(at);
}

void Mine(const Place& at) { MineAt("Mine", at.marker, at.marker->Position(), at.marker->Rotation(), at.settings.mine); }

void MineField(const Place& at) {
    const auto& field = at.settings.mineField;
    int index = 0;
    // Both ends of the field get a mine: from 100 m over 27 m with 9 m spacing they lie at 100,
    // 109, 118 and 127. The extra centimetre keeps the last one when rounding pushes the sum
    // slightly over. A length of 0 gives a single mine. The spacing must be above 0, or the loop
    // would not end.
    for (float s = at.slot.at; s <= at.slot.at + at.slot.length + 0.01f; s += field.spacing, ++index) {
        // Even mines go to the minus side and odd ones to the plus side: with an offset of 2 and a
        // scatter of 0.4 they alternate between 1.6 and 2.4.
        const float across = at.slot.offset + (index % 2 ? field.scatter : -field.scatter);
        MineAt("Mine " + std::to_string(index), at.marker, at.line.PointAt(s, across),
               Quaternion::Euler(0, at.line.At(s).heading, 0), at.settings.mine);
    }
}

void SpinningSign(const Place& at) {
    // The sign stands where the slot is; the pass that turns it is the road's width at the slot.
    auto* sign = SceneObject::Create("Spinning Sign", at.marker);
    MeshBuilder post;
    post.Box({0, kSignHeight * 0.5f, 0}, {0.15f, kSignHeight, 0.15f}, kPost);
    Look(*sign, post, "Sign Post");
    // The board is an object of its own, with its origin at its centre, so it can turn in place
    // while the post stands still.
    auto* board = SceneObject::Create("Sign Board", sign->GetTransform());
    board->GetTransform()->SetLocalPosition({0, kSignHeight, 0});
    MeshBuilder face;
    face.Box({0, 0, 0}, {2.0f, 1.0f, 0.08f}, kSignFace);
    // The board is 0.08 m thick, so its faces are at 0.04. Drawing the chevrons at 0.05 keeps them
    // 1 cm clear of the surface, where they would otherwise flicker.
    for (float z : {-0.05f, 0.05f})  // a chevron on each face
        for (int i = 0; i < 2; ++i) {
            const float x = -0.45f + 0.55f * static_cast<float>(i);
            face.Quad({x, -0.35f, z}, {x + 0.25f, 0, z}, {x, 0.35f, z}, {x - 0.2f, 0, z}, {0, 0, z < 0 ? -1.0f : 1.0f}, kSignArrow);
        }
    Look(*board, face, "Sign Face");

    const Transform* centre = at.marker;
    // Offset 0 puts the pass on the course line, however far to the side the sign itself stands.
    const Vector3 road = at.line.PointAt(at.slot.at, 0);
    auto* pass = SceneObject::Create("Sign Pass", at.marker);
    pass->GetTransform()->SetPositionAndRotation(road, centre->Rotation());
    // Road and both shoulders, so that a car on the edge still sets the sign off: 8 m of road with
    // 1.5 m shoulders gives 11 m.
    const float across = 2.0f * (at.layout.road.width * 0.5f + at.layout.road.shoulder);
    StandingTrigger(*pass, {across, kPassHeight, kPassDepth});
    auto* rotate = pass->AddComponent<TriggerRotate>();
    // The trigger and the board are separate objects, so this entry is what ties them together.
    // The post is left out and does not turn.
    rotate->objectsToRotate.emplace_back(board);
    rotate->rotationAngle = at.settings.spinningSign.rotationAngle;
    rotate->rotationSpeed = at.settings.spinningSign.rotationSpeed;
}

}  // namespace Content::TrackProps
