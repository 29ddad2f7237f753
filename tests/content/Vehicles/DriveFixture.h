#pragma once

// A car of the content on the test track, driven by a script on the real physics.

#include <algorithm>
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
#include "engine/Physics/WheelCollider.h"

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

    // The vehicle at the start of the long straight (z -140), on full throttle.
    struct Launched {
        Orvik::CarController* car;
        Orvik::ScriptedDriver* driver;
    };
    Launched Launch(const std::string& id) {
        Orvik::CarController* car = Spawn(id, 0, -140);
        return {car, Drive(car, R"({"throttle": [[0, 1]]})")};
    }
    // Plays `json` on the driver from now on.
    static void Replace(Orvik::ScriptedDriver* driver, const std::string& json) {
        std::string error;
        auto script = Orvik::DriveScript::Parse(json, error);
        ASSERT_TRUE(script) << error;
        driver->SetScript(*script);
    }
    // Until the speed gains less than 0.1 m/s in 5 s, or the straight ends.
    void UntilTopSpeed(const Orvik::CarController* car) {
        int steps = 0;
        float previous = 0;
        Until([&] {
            if (++steps % 250 != 0) return false;
            const bool settled = car->CurrentSpeed() - previous < 0.1f;
            previous = car->CurrentSpeed();
            return settled || car->GetTransform()->Position().z > Content::TestTrack::GroundZ1 - 150;
        }, 200);
    }

    void Seconds(float seconds) { harness.StepFixed(static_cast<int>(seconds / kDt + 0.5f)); }

    static float ForwardSpeed(const Orvik::CarController* car) {
        return Vector3::Dot(car->RB()->Velocity(), car->GetTransform()->Forward());
    }

    // Seconds until `done` answers true (checked every fixed step), or -1 after `limit` seconds.
    template <class F>
    float Until(F&& done, float limit) {
        for (int i = 1; i <= static_cast<int>(limit / kDt); ++i) {
            harness.StepFixed(1);
            if (done()) return static_cast<float>(i) * kDt;
        }
        return -1;
    }

    Engine::Testing::Harness harness;
};

// A driver that holds a speed by throttle and brake while the test sets the steering.
class CruiseDriver : public Engine::Component, public Orvik::ICarControl {
public:
    float targetSpeed = 0;  // m/s
    float steer = 0;        // -1..1
    Engine::Ref<Orvik::CarController> car;

    float Acceleration() const override { return std::clamp((targetSpeed - Speed()) * 0.5f, 0.0f, 1.0f); }
    float BrakeReverse() const override { return std::clamp((Speed() - targetSpeed - 1.0f) * 0.3f, 0.0f, 1.0f); }
    float Horizontal() const override { return steer; }
    float Pitch() const override { return 0; }
    bool HandBrake() const override { return false; }
    bool Boost() const override { return false; }
    bool BoosterArea() const override { return false; }

private:
    float Speed() const { return car ? car->CurrentSpeed() : 0.0f; }
};

// Wheel speed (rpm) of a tyre of radius r rolling at v m/s.
inline float RollingRpm(float v, float radius) { return v / (2 * 3.14159265f * radius) * 60; }

}  // namespace DriveTest
