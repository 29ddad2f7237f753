#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/Content.h"
#include "content/Templates/CrasherTemplates.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "content/Visuals/GarageHall.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Core/GarageCrashManager.h"
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "tests/Support/VehicleDamageProbe.h"

namespace {

// Every crasher, made where the garage makes it, hits every vehicle of the list on the stand hard
// enough to dent it and to hurt a part, and for the whole crash leaves it in the hall, where the
// showroom's camera can see it (the walls stand 9 m from the stand; the side door is in one).
TEST(CrasherTemplates, EveryCrasherDentsEveryVehicleOnTheStandAndKeepsItInTheHall) {
    for (const std::string& id : Content::VehicleIds()) {
        for (const std::string& crasher : Content::CrasherTemplateKeys()) {
            SCOPED_TRACE(id + " hit by " + crasher);
            Engine::Testing::Harness harness;
            Engine::Testing::LogCapture log;
            Content::RegisterAll();
            Content::GarageHall::Build();
            Engine::SceneObject* vehicle = Engine::Instantiate(Content::VehicleTemplateKey(id), Content::GarageHall::VehiclePlace());
            ASSERT_NE(vehicle, nullptr);
            harness.StepSeconds(1);  // settled on the stand
            auto* damage = vehicle->GetComponent<Orvik::VehicleDamageController>();
            ASSERT_NE(damage, nullptr);
            ASSERT_TRUE(DamageTesting::DamageOf(*damage).Untouched());

            ASSERT_NE(Engine::Instantiate(crasher, Content::GarageHall::VehiclePlace()), nullptr);
            harness.StepSeconds(4);
            const DamageTesting::DamageState state = DamageTesting::DamageOf(*damage);
            EXPECT_GT(state.movedVertices, 0);
            EXPECT_GT(state.hurtParts, 0);
            float farthest = 0;  // metres, across the floor from the stand's centre
            const auto across = [&] {
                Engine::Vector3 p = vehicle->GetTransform()->Position();
                p.y = 0;
                return p.Magnitude();
            };
            for (double t = 4; t < Korvanta::GarageCrashManager::CrashSeconds; t += 1.0 / 60) {
                farthest = std::max(farthest, across());
                harness.Step();
            }
            EXPECT_LT(farthest, 8.5f) << "shoved out of the hall";
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        }
    }
}

}  // namespace
