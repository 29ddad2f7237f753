// One crash event and its write-back on a vehicle's body meshes: the cost of a dent against the
// number of vertices, split over one or 30 meshes, with and without mesh colliders to rebuild.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/Content.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "engine/Objects/Mesh.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/MeshCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Rendering/MeshFilter.h"
#include "engine/Rendering/PrimitiveMeshes.h"
#include "engine/Runtime/FrameLoop.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"

namespace {

using Engine::Vector3;

constexpr float kLength = 4.0f;  // m, the car's body along z
constexpr float kWidth = 2.0f;   // m
constexpr float kHeight = 1.0f;  // m

// Cells per face edge of a subdivided box with about `vertices` vertices (6 faces of (c+1)² each).
int CellsFor(double vertices) { return std::max(1, static_cast<int>(std::lround(std::sqrt(vertices / 6.0)) - 1)); }

struct Car {
    Orvik::VehicleDamageController* damage = nullptr;
    int vertices = 0;
};

// The body as `meshes` panels in a grid that fills the 2 x 1 x 4 m box, with `vertices` in total.
Car BuildCar(int vertices, int meshes, bool colliders) {
    auto* root = Engine::SceneObject::Create("Car");
    root->AddComponent<Engine::BoxCollider>()->SetSize({kWidth, kHeight, kLength});
    auto* rb = root->AddComponent<Engine::Rigidbody>();
    rb->SetMass(1200);
    rb->SetIsKinematic(true);
    Car car;
    car.damage = root->AddComponent<Orvik::VehicleDamageController>();
    car.damage->MoveCarWhileRestoring = false;
    car.damage->DamageDistanceCurve =
        std::make_shared<Engine::AnimationCurve>(Engine::AnimationCurve::EaseInOut(0, 1, 1, 0));
    const int columns = meshes >= 30 ? 5 : 1, rows = meshes >= 30 ? 6 : 1;  // across x, along z
    const Vector3 size{kWidth / static_cast<float>(columns), kHeight, kLength / static_cast<float>(rows)};
    const int cells = CellsFor(static_cast<double>(vertices) / (columns * rows));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* panel = Engine::SceneObject::Create("Panel", root->GetTransform());
            panel->GetTransform()->SetLocalPosition({-kWidth / 2 + size.x * (static_cast<float>(c) + 0.5f), 0,
                                                     -kLength / 2 + size.z * (static_cast<float>(r) + 0.5f)});
            auto mesh = Engine::PrimitiveMeshes::Box(size, cells);
            car.vertices += mesh->VertexCount();
            panel->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
            if (colliders) {
                auto* mc = panel->AddComponent<Engine::MeshCollider>();
                mc->SetConvex(true);
                mc->SetSharedMesh(mesh);
            }
        }
    }
    return car;
}

// Head-on into the front centre at 15 m/s: a dent of 0.9 m radius.
Orvik::DamageData FrontHit() { return {{0, 0, kLength / 2}, {0, 0, -15}, {0, 0, -1}, 1, 1}; }

// Arguments: total vertices, meshes, mesh colliders (0/1). With colliders the step after the
// write-back is timed too, since that is where the physics rebuilds the changed shapes.
void BM_DamageEventAndFinalize(benchmark::State& state) {
    Engine::Testing::Harness h;
    const bool colliders = state.range(2) != 0;
    Car car = BuildCar(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), colliders);
    h.Step();
    h.StepFixed(1);
    for (auto _ : state) {
        car.damage->DoSetDamage(FrontHit());
        car.damage->FinalizeDamage();
        if (colliders) Engine::FrameLoop::RunFixedSteps(1);
        // Every hit lands on the undamaged car, as the first crash of a race does.
        state.PauseTiming();
        car.damage->ForceRestoreCar();
        if (colliders) Engine::FrameLoop::RunFixedSteps(1);  // the restored shapes are rebuilt untimed
        state.ResumeTiming();
    }
    state.counters["vertices"] = car.vertices;
    state.counters["ns_per_vertex"] = benchmark::Counter(static_cast<double>(car.vertices) * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DamageEventAndFinalize)
    ->ArgsProduct({{10000, 50000, 200000}, {1, 30}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The same physics step with nothing dented: subtract it from the collider figures above.
void BM_PhysicsStepWithoutDamage(benchmark::State& state) {
    Engine::Testing::Harness h;
    Car car = BuildCar(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    h.Step();
    h.StepFixed(1);
    for (auto _ : state) Engine::FrameLoop::RunFixedSteps(1);
    state.counters["vertices"] = car.vertices;
}
BENCHMARK(BM_PhysicsStepWithoutDamage)->ArgsProduct({{10000, 50000, 200000}, {1, 30}})->Unit(benchmark::kMicrosecond);

// A car of the content (about 12k vertices over two dozen meshes, convex colliders on the bumpers)
// hit head-on at 15 m/s, which also loosens its front bumper. Argument 1 also times the physics
// step that rebuilds the changed shapes.
void BM_ContentCarCrashEvent(benchmark::State& state) {
    Engine::Testing::Harness h;
    Content::RegisterAll();
    const std::string key = Content::VehicleTemplateKey("hatch");
    Engine::SceneObject* car = Engine::Instantiate(key, {0, 50, 0});
    car->GetComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    auto* damage = car->GetComponent<Orvik::VehicleDamageController>();
    damage->MoveCarWhileRestoring = false;
    h.Step();
    int vertices = 0;
    for (const auto& r : damage->DamageableMeshes()) vertices += static_cast<int>(r.Verts.size());
    const Engine::Transform* tr = car->GetTransform();
    const Orvik::DamageData hit{tr->TransformPoint({0, 0.25f, 2.06f}), tr->Forward() * -15.0f, tr->Forward() * -1.0f, 1, 1};
    for (auto _ : state) {
        damage->DoSetDamage(hit);
        damage->FinalizeDamage();
        if (state.range(0)) Engine::FrameLoop::RunFixedSteps(1);
        state.PauseTiming();
        damage->ForceRestoreCar();
        h.Step();  // a whole frame, so that the hinge and body of a loosened bumper are gone
        state.ResumeTiming();
    }
    state.counters["vertices"] = vertices;
    state.counters["meshes"] = static_cast<double>(damage->DamageableMeshes().size());
}
BENCHMARK(BM_ContentCarCrashEvent)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
