#pragma once

// A car of the content on the test track, driven by a script on the real physics.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Vehicles/VehicleCatalog.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Testing/Harness.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/Controls/ScriptedDriver.h"
#include "orvik/GamePlay/Wheel.h"

namespace DriveTest {

using Engine::Vector3;

constexpr float kG = 9.81f;   // m/s²
constexpr float kDt = 0.02f;  // s, fixed step

// Keeps a measured figure beside the expected one in the test report (--gtest_output=xml).
inline void Figure(const std::string& name, float measured, float expected) {
    ::testing::Test::RecordProperty(name, std::to_string(measured) + " (expected " + std::to_string(expected) + ")");
}

class Track {
public:
    Track() {
        Content::RegisterAll();
        Content::BuildTestTrackGround();
    }

    // The vehicle `id` standing at (x, z) on flat ground, facing `yaw` degrees from +Z.
    Orvik::CarController* Spawn(const std::string& id, float x = 0, float z = 0, float yaw = 0, float y = 0) {
        const std::string key = Content::VehicleTemplateKey(id);
        Engine::SceneObject* root = Engine::Instantiate(key, {x, y + Content::VehicleSpawnHeight(key), z},
                                                        Engine::Quaternion::Euler(0, yaw, 0));
        return root ? root->GetComponent<Orvik::CarController>() : nullptr;
    }

    static Orvik::ScriptedDriver* Drive(Orvik::CarController* car, const std::string& json) {
        std::string error;
        auto script = Orvik::DriveScript::Parse(json, error);
        EXPECT_TRUE(script) << error;
        auto* driver = car->GetSceneObject()->AddComponent<Orvik::ScriptedDriver>();
        if (script) driver->SetScript(*script);
        car->SetCarControl(driver);
        return driver;
    }

    void Seconds(float seconds) { harness.StepFixed(static_cast<int>(seconds / kDt + 0.5f)); }

    static float ForwardSpeed(const Orvik::CarController* car) {
        return Vector3::Dot(car->RB()->Velocity(), car->GetTransform()->Forward());
    }

    Engine::Testing::Harness harness;
};

}  // namespace DriveTest
