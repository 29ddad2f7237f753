#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PhysicsFixtures.h"

using namespace PhysicsTest;

// Cars on nitro reach 60-90 m/s: 1.2-1.8 m per step, more than the walls are thick. Wherever the
// car's front lands within a step (four start offsets), it must stop at the wall, not beyond. At
// 15 m/s (0.3 m per step, under half the body's thickness) a plain step would still sink it 0.3 m
// into the wall, more than half of the thin one.
TEST(ContinuousCollision, FastCarNeverPassesThroughAWall) {
    const float halfLength = 2.1f;  // m: the test car's body box, front to centre
    for (float speed : {15.0f, 30.0f, 60.0f, 90.0f}) {  // m/s
        for (float thickness : {0.2f, 1.0f}) {           // m
            for (float offset : {0.0f, 0.25f, 0.5f, 0.75f}) {  // share of a step's travel
                const std::string what = std::to_string(speed) + " m/s, " + std::to_string(thickness) + " m wall, offset " +
                                         std::to_string(offset);
                Engine::Testing::Harness h;
                Ground(0.0f);
                const float wallFront = halfLength + 6.0f + offset * speed * kDt;  // m
                auto* wall = Engine::SceneObject::Create("Wall");
                wall->GetTransform()->SetPosition({0, 1.5f, wallFront + thickness * 0.5f});
                wall->AddComponent<Engine::BoxCollider>()->SetSize({30, 3, thickness});
                CarSetup setup;
                Car car = BuildCar({0, Car::RestHeight(setup), 0}, setup);
                car.body->SetVelocity({0, 0, speed});
                float furthest = -1e9f;
                for (int i = 0; i < 60; ++i) {
                    h.StepFixed(1);
                    furthest = std::max(furthest, car.Position().z + halfLength);
                }
                // At most the allowed contact depth plus Bullet's margins beyond the front face.
                EXPECT_LT(furthest, wallFront + 0.1f) << what;
                EXPECT_LT(car.body->Velocity().z, 1.0f) << what << ": stopped by the wall";
            }
        }
    }
}
