#pragma once

// A race's two track scenes loaded the way a race loads them: the base scene, then the additive
// scene, as addressable scenes in additive mode, but without the race: the test puts its own car
// on the track, so the base scene's spawner lets go of the vehicle it starts to spawn. Construct
// it inside a live harness.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Content.h"
#include "content/Track/CourseLine.h"
#include "content/Track/TrackLayout.h"
#include "content/Track/TrackMarkers.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Addressables/Addressables.h"
#include "engine/Objects/Ref.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "korvanta/ScriptableObjects/AllRacesHolderSO.h"
#include "korvanta/ScriptableObjects/RaceSO.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/PlayerControl/GameController.h"
#include "tests/Support/RaceContext.h"

namespace TrackTests {

class RaceTrack {
public:
    RaceTrack(Engine::Testing::Harness& harness, const std::string& raceId) {
        Content::RegisterAll();
        race = Engine::Resources::Load<Korvanta::RaceSO>("Races/" + raceId);
        layout = Content::TrackLayout::ForRace(raceId);
        if (!race || !layout) return;
        context.emplace();
        context->AddInputAndRoutines();
        auto base = Engine::Addressables::LoadSceneAsync(race->BaseSceneName(), Engine::LoadSceneMode::Additive);
        auto additive = Engine::Addressables::LoadSceneAsync(race->AdditiveSceneName(), Engine::LoadSceneMode::Additive);
        for (int i = 0; i < 10 && !(base.IsDone() && additive.IsDone()); ++i) harness.Step();
        loaded = base.IsDone() && additive.IsDone() && base.Status() == Engine::OperationStatus::Succeeded &&
                 additive.Status() == Engine::OperationStatus::Succeeded;
        if (auto* spawner = Engine::FindObjectOfType<Orvik::GameController>()) spawner->SetEnabled(false);
        root = Engine::SceneObject::Find(Content::TrackMarkers::AdditiveRootName);
        line.emplace(layout.Get()->course);
    }

    // An object of the additive scene by its path below the root ("CheckpointManager/Checkpoint 0").
    Engine::SceneObject* Find(const std::string& path) const {
        if (!root) return nullptr;
        Engine::Transform* t = root.Get()->GetTransform()->Find(path);
        return t ? t->GetSceneObject() : nullptr;
    }

    // The vehicle `id` standing on the start point facing +Z, as the race puts it there; or `at`
    // m along the course, facing along the road.
    Orvik::CarController* PlaceCar(const std::string& id = "hatch", float at = 0) const {
        const std::string key = Content::VehicleTemplateKey(id);
        const Content::CoursePose pose = line->At(at);
        Engine::SceneObject* car = Engine::Instantiate(key, pose.position + Engine::Vector3(0, Content::VehicleSpawnHeight(key), 0),
                                                       Engine::Quaternion::Euler(0, pose.heading, 0));
        return car ? car->GetComponent<Orvik::CarController>() : nullptr;
    }

    std::optional<RaceTesting::RaceContext> context;  // the game's references the track's objects look up
    Engine::Ref<Korvanta::RaceSO> race;
    Engine::Ref<Content::TrackLayout> layout;
    std::optional<Content::CourseLine> line;
    Engine::Ref<Engine::SceneObject> root;  // the additive scene's
    bool loaded = false;
};

// The solid ground straight below `p` from 3 m above it (a ray that starts inside a shape passes
// through it), or false.
inline bool GroundBelow(const Engine::Vector3& p, Engine::RaycastHit& hit, float reach = 3.0f) {
    return Engine::Physics::Raycast(p + Engine::Vector3(0, 3, 0), Engine::Vector3::down(), hit, reach + 3,
                                    Engine::Physics::kDefaultRaycastLayers, Engine::QueryTriggerInteraction::Ignore);
}

// A trigger box in the world, as the physics holds it.
struct Box {
    Engine::Vector3 centre;
    Engine::Quaternion rotation;
    Engine::Vector3 half;  // m
    bool Holds(const Engine::Vector3& p) const {
        const Engine::Vector3 local = Engine::Quaternion::Inverse(rotation) * (p - centre);
        return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
    }
};

// The trigger boxes of every object whose name starts with `prefix`, in every open scene.
inline std::vector<Box> Zones(std::string_view prefix) {
    std::vector<Box> boxes;
    for (Engine::BoxCollider* c : Engine::FindObjectsOfType<Engine::BoxCollider>()) {
        if (!c->IsTrigger() || c->GetSceneObject()->GetName().rfind(prefix, 0) != 0) continue;
        const Engine::Transform* t = c->GetTransform();
        boxes.push_back({t->Position() + t->Rotation() * c->Center(), t->Rotation(), c->Size() * 0.5f});
    }
    return boxes;
}

inline bool InAny(const std::vector<Box>& boxes, const Engine::Vector3& p) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Holds(p); });
}

// Every race of the races database, by id.
inline std::vector<std::string> AllRaceIds() {
    Engine::Testing::Harness h;
    Content::RegisterAll();
    std::vector<std::string> ids;
    if (auto* races = Korvanta::AllRacesHolderSO::Instance())
        for (const auto& r : races->AllRaces())
            if (r) ids.push_back(r->RaceId());
    return ids;
}

}  // namespace TrackTests
