#include <gtest/gtest.h>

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
#include "orvik/GamePlay/Damage/VehicleDamageController.h"
#include "tests/Support/VehicleDamageProbe.h"

namespace {

// Every crasher, made where the garage makes it, hits every vehicle of the list on the stand hard
// enough to dent it and to hurt a part.
TEST(CrasherTemplates, EveryCrasherDentsEveryVehicleOnTheStand) {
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
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
        }
    }
}

}  // namespace
