// The brain's late step as a race runs it: four virtual cameras in play and blends under way.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Animation/Animator.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/CameraRig/CameraExtension.h"
#include "engine/CameraRig/CameraNoise.h"
#include "engine/CameraRig/FollowBody.h"
#include "engine/CameraRig/LookAtAim.h"
#include "engine/CameraRig/NoiseProfile.h"
#include "engine/CameraRig/StateDrivenCamera.h"
#include "engine/CameraRig/VirtualCamera.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Testing/Harness.h"

namespace {

// A body-stage effect of the kind the race cameras carry: widens the lens and lifts the camera.
class SpeedLikeEffect : public Engine::CameraExtension {
public:
    void PostPipelineStageCallback(Engine::VirtualCameraBase&, Engine::CameraStage stage, Engine::CameraState& state,
                                   float) override {
        if (stage != Engine::CameraStage::Body) return;
        state.Lens.fieldOfView += 5.0f;
        state.RawPosition.y += 0.2f;
    }
};

Engine::VirtualCamera* ChaseCamera(const char* name, Engine::Transform* parent, const Engine::Vector3& offset,
                                   Engine::NoiseProfile* shake) {
    Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
    auto* vcam = o->AddComponent<Engine::VirtualCamera>();
    auto* body = o->AddComponent<Engine::FollowBody>();
    body->followOffset = offset;
    o->AddComponent<Engine::LookAtAim>()->damping = 0.1f;
    o->AddComponent<Engine::CameraNoise>()->noiseProfile = shake;
    o->AddComponent<SpeedLikeEffect>();
    return vcam;
}

// The race's state-driven camera, itself blending from its close child to its far one, while the
// brain blends from it to a finish camera: four pipelines and two blends every step. The car moves
// between steps.
void BM_BrainLateStepFourCamerasAndABlend(benchmark::State& state) {
    Engine::Testing::Harness harness;
    harness.Step();  // a frame's delta time for the brain to read
    auto shake = std::make_unique<Engine::NoiseProfile>();
    shake->position.x = {{1.2f, 0.05f}, {6.0f, 0.01f}};
    shake->position.y = {{1.7f, 0.04f}};
    shake->orientation.z = {{0.9f, 1.5f}};

    Engine::SceneObject* car = Engine::SceneObject::Create("Car");
    Engine::SceneObject* cameraObject = Engine::SceneObject::Create("Main Camera");
    cameraObject->AddComponent<Engine::Camera>();
    auto* brain = cameraObject->AddComponent<Engine::CameraBrain>();
    brain->updateMethod = Engine::CameraBrain::UpdateMethod::ManualUpdate;
    brain->defaultBlend = Engine::CameraBlendDefinition::Over(Engine::CameraBlendDefinition::Style::EaseInOut, 1e9f);

    Engine::VirtualCamera* finish = ChaseCamera("Finish", nullptr, {8, 3, 8}, shake.get());
    finish->follow = car->GetTransform();
    finish->lookAt = car->GetTransform();
    finish->priority = 0;

    auto* rig = Engine::SceneObject::Create("Race camera")->AddComponent<Engine::StateDrivenCamera>();
    auto* animator = rig->GetSceneObject()->AddComponent<Engine::Animator>();
    animator->states = {"Close", "Mid", "Far"};
    rig->animatedTarget = animator;
    rig->follow = car->GetTransform();
    rig->lookAt = car->GetTransform();
    rig->defaultBlend = brain->defaultBlend;
    rig->priority = 10;
    rig->instructions = {{"Close", ChaseCamera("Close", rig->GetTransform(), {0, 2, -5}, shake.get())},
                         {"Mid", ChaseCamera("Mid", rig->GetTransform(), {0, 3, -8}, shake.get())},
                         {"Far", ChaseCamera("Far", rig->GetTransform(), {0, 4, -12}, shake.get())}};
    brain->ManualUpdate();  // the race camera live, showing its close child
    animator->Play("Far");
    finish->priority = 11;
    brain->ManualUpdate();  // both blends begin; at 1e9 s they run for the whole benchmark

    float z = 0.0f;
    for (auto _ : state) {
        z += 0.3f;
        car->GetTransform()->SetPositionAndRotation({0.0f, 0.0f, z}, Engine::Quaternion::Euler(0.0f, z * 0.5f, 0.0f));
        brain->ManualUpdate();
        benchmark::DoNotOptimize(brain->CurrentCameraState().RawPosition);
    }
    if (!brain->IsBlending() || !rig->IsBlending()) state.SkipWithError("the blends ended early");
}
BENCHMARK(BM_BrainLateStepFourCamerasAndABlend)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
