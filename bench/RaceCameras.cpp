// The racing camera manager's late step as a race runs it: the racing scene's chase camera built
// from its content, with every effect on (speed, nitro with its shake playing, slope, tilt, field of
// view, the speed noise), following the player's car at 30 m/s.
#include <benchmark/benchmark.h>

#include "content/Cameras/RaceCameraRigBuilder.h"
#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/CameraRig/CameraBrain.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "korvanta/Camera/RacingCameraManager.h"
#include "korvanta/Core/EventManager.h"
#include "orvik/GamePlay/CarController.h"

namespace {

void BM_RacingCameraLateStepAllEffects(benchmark::State& state) {
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    Korvanta::Camera::RacingCameraManager* cameras = Content::RaceCameraRigBuilder::Build();
    if (!cameras) return state.SkipWithError("no race camera rig");
    cameras->EnableInit();
    Engine::SceneObject* car = Engine::Instantiate(Content::VehicleTemplateKey("hatch"), {0, 200, 0});
    auto* body = car->GetComponent<Orvik::CarController>()->RB();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 30});
    harness.Step();  // the car reads its speed; the frame's delta time for the rig
    Korvanta::EventManager::NitroUsing(true);
    harness.Step(30);  // the nitro's widening and shake under way
    cameras->LateInit();

    float z = 0.0f;
    for (auto _ : state) {
        z += 0.5f;
        car->GetTransform()->SetPositionAndRotation({0.0f, 200.0f, z}, Engine::Quaternion::Euler(2.0f, z * 0.2f, 0.0f));
        cameras->LateInit();
        benchmark::DoNotOptimize(cameras->CameraRigBrain()->CurrentCameraState().RawPosition);
    }
}
BENCHMARK(BM_RacingCameraLateStepAllEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
