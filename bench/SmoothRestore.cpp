// One frame of a smooth restore on a content car: the blend writes every deformable mesh (and hands
// the dented bumpers' colliders their shape) each frame for half a second; argument 0 times a
// frame of the same car without a restore for comparison.

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"

namespace {

void BM_SmoothRestoreFrame(benchmark::State& state) {
    Engine::Testing::Harness h;
    Content::RegisterAll();
    Engine::SceneObject* car = Engine::Instantiate(Content::VehicleTemplateKey("hatch"), {0, 50, 0});
    car->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* damage = car->GetComponent<Orvik::VehicleDamageController>();
    damage->MoveCarWhileRestoring = false;  // straight to the blend
    h.Step();
    const Engine::Transform* tr = car->GetTransform();
    const Orvik::DamageData hit{tr->TransformPoint({0, 0.25f, 2.06f}), tr->Forward() * -15.0f, tr->Forward() * -1.0f, 1, 1};
    int framesLeft = 0;
    int vertices = 0;
    for (const auto& r : damage->DamageableMeshes()) vertices += static_cast<int>(r.Verts.size());
    for (auto _ : state) {
        if (state.range(0) && framesLeft == 0) {
            state.PauseTiming();
            damage->ForceRestoreCar();
            h.Step();
            damage->DoSetDamage(hit);
            damage->FinalizeDamage();
            damage->RestoreCar();
            framesLeft = 28;  // the blend's frames at 60 per second, less its first and last
            state.ResumeTiming();
        }
        h.Step();
        --framesLeft;
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_SmoothRestoreFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
