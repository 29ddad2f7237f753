#pragma once

#include <string>

#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Testing/Harness.h"

namespace RigTest {

// A real camera with a brain that the test updates by hand, after stepping a frame.
inline Engine::CameraBrain* MakeBrain(const Engine::CameraBlendDefinition& blend = Engine::CameraBlendDefinition::Cut()) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Main Camera");
    o->AddComponent<Engine::Camera>();
    auto* brain = o->AddComponent<Engine::CameraBrain>();
    brain->updateMethod = Engine::CameraBrain::UpdateMethod::ManualUpdate;
    brain->defaultBlend = blend;
    return brain;
}

// A virtual camera standing at `position` looking along +Z, with no pipeline components.
inline Engine::VirtualCamera* Shot(const std::string& name, const Engine::Vector3& position, int priority,
                                   Engine::Transform* parent = nullptr) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
    o->GetTransform()->SetPosition(position);
    auto* vcam = o->AddComponent<Engine::VirtualCamera>();
    vcam->priority = priority;
    return vcam;
}

inline Engine::Vector3 CameraPosition(const Engine::CameraBrain& brain) { return brain.GetTransform()->Position(); }

// One frame stepped, then the brain updated by hand; where the camera stands then.
inline Engine::Vector3 StepAndUpdate(Engine::Testing::Harness& harness, Engine::CameraBrain& brain) {
    harness.Step();
    brain.ManualUpdate();
    return CameraPosition(brain);
}

}  // namespace RigTest
