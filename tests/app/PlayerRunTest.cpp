/*
 * Drives the test track through the application's own entry point with keys already held, and
 * checks how the car answers. The helper performs one complete run per call and returns the
 * vehicle part of the printed status. A run with no keys sets the baseline, and the others hold
 * gas, gas with left, and brake, reading Z as the way ahead and X as the side.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "engine/Input/InputSystem.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Camera.h"
#include "engine/Testing/Harness.h"
#include "tests/Support/TestDataDirectory.h"

namespace {

// A run without a drive script: the keys held before it starts are the player's.
nlohmann::json VehicleAfterRun(const std::vector<std::string>& heldKeys, const std::string& seconds = "6",
                               float* cameraDistance = nullptr) {
    // Set up before the keys are held and alive until the function returns, so it still stands
    // when the camera is read after the run.
    Engine::Testing::Harness harness;
    for (const std::string& key : heldKeys) Engine::InputSystem::SetControl(key, 1.0f);
    const auto dir = TestSupport::TestDataDirectory("PlayerRun");
    const std::vector<std::string> args = {"korvanta", "--headless", "--status", "--log-level", "error",
                                           "--data-dir", dir.string(), "--start-scene", "TestTrack",
                                           "--vehicle", "hatch", "--seconds", seconds};
    // Holds pointers into the strings of `args`, which must stay alive and unchanged until RunMain
    // has returned.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // recorded and the code goes on.
    EXPECT_EQ(Korvanta::App::RunMain(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
    // A status without a vehicle gives null here, because this operator[] adds a missing key as
    // null. That is why the tests assert is_object before reading any value.
    nlohmann::json vehicle = nlohmann::json::parse(out.str(), nullptr, false)["vehicle"];
    if (cameraDistance && vehicle.is_object()) {
        const Engine::Camera* camera = Engine::Camera::Main();
        *cameraDistance = camera ? Engine::Vector3::Distance(camera->GetTransform()->Position(),
                                                             {vehicle["position"][0].get<float>(), vehicle["position"][1].get<float>(),
                                                              vehicle["position"][2].get<float>()})
                                 : -1.0f;
    }
    return vehicle;
}

TEST(PlayerRun, TheCarOfARunWithoutScriptAnswersTheKeys) {
    // Without keys the car must stay where it is, so the movement in the later runs can be put
    // down to the keys.
    const nlohmann::json idle = VehicleAfterRun({});
    ASSERT_TRUE(idle.is_object()) << idle;
    EXPECT_LT(idle["speedMs"].get<double>(), 0.05);
    EXPECT_NEAR(idle["position"][2].get<double>(), 0.0, 0.1);

    float cameraDistance = 0;
    const nlohmann::json gas = VehicleAfterRun({"<Keyboard>/w"}, "6", &cameraDistance);
    ASSERT_TRUE(gas.is_object()) << gas;
    // The scene's camera follows the car (6.5 m behind, 2.4 m up: about 7 m away), also when the
    // track is loaded as a scene rather than built by a test.
    EXPECT_NEAR(cameraDistance, 6.9f, 1.0f);
    EXPECT_GT(gas["speedMs"].get<double>(), 10.0);
    EXPECT_GT(gas["position"][2].get<double>(), 20.0);
    EXPECT_NEAR(gas["position"][0].get<double>(), 0.0, 1.0) << "straight on";

    // Two seconds instead of six: after six the car would have nearly closed its circle and be
    // back near X = 0.
    const nlohmann::json left = VehicleAfterRun({"<Keyboard>/w", "<Keyboard>/a"}, "2");
    ASSERT_TRUE(left.is_object()) << left;
    EXPECT_LT(left["position"][0].get<double>(), -3.0) << "held left: the car curves off to -X (a full circle takes about 7 s)";

    const nlohmann::json back = VehicleAfterRun({"<Keyboard>/s"});
    ASSERT_TRUE(back.is_object()) << back;
    EXPECT_LT(back["position"][2].get<double>(), -3.0) << "the brake held at a standstill reverses";
    EXPECT_EQ(back["gear"].get<int>(), -1);
}

}  // namespace
