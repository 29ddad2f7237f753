#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/Scenes/TestTrackScene.h"
#include "content/Vehicles/VehicleBuilder.h"
#include "content/Visuals/GarageHall.h"
#include "content/Visuals/SceneVisuals.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Rendering/Camera.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/Window.h"
#include "engine/Testing/FrameGrab.h"
#include "engine/Testing/Harness.h"

namespace {

using Engine::Testing::FrameGrab;
using Engine::Vector3;

// A car of the content in a scene of the content, seen by the scene's own main camera in a window
// of the size the screenshots in docs/ have.
class SceneShot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!FrameGrab::OpenTestWindow(960, 540, error)) GTEST_SKIP() << "no window: " << error;
        Content::RegisterAll();
    }
    void TearDown() override { Engine::Window::Close(); }

    Engine::SceneObject* PlaceCar(const std::string& id, const Vector3& at) {
        const std::string key = Content::VehicleTemplateKey(id);
        return Engine::Instantiate(key, at + Vector3(0, Content::VehicleSpawnHeight(key), 0));
    }

    // Lets the car settle on its springs, then takes the frame (and keeps it beside the build for
    // the docs).
    void Settle(const char* screenshotName) {
        harness.Step(45);
        ASSERT_TRUE(frame.Grab());
        const auto dir = std::filesystem::path(KORVANTA_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(frame.Save(dir / screenshotName, error)) << error;
    }

    // Sky at the top, ground at the bottom, the body's paint on the body, and the car's shadow,
    // which the sun behind the camera casts forwards and to the right, darker than the lit ground
    // on the car's left.
    void ExpectCarOnGroundUnderSky(Engine::SceneObject* car) {
        const Engine::Camera* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        EXPECT_TRUE(frame.At(frame.Width() / 2, 3).Near(Content::SceneVisuals::DaySky, 4)) << "sky at the top";
        const FrameGrab::Rgb ground = frame.At(frame.Width() / 2, frame.Height() - 3);
        EXPECT_LT(std::abs(ground.b - ground.r), 30) << "grey ground at the bottom, not sky";
        EXPECT_LT(ground.Brightness() + 60, frame.At(frame.Width() / 2, 3).Brightness());

        auto* body = car->GetTransform()->Find("Body")->GetSceneObject()->GetComponent<Engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        const Engine::Color paint = body->SharedMaterial()->color;
        const Engine::Bounds b = body->WorldBounds();
        const FrameGrab::Rgb seen = frame.AtWorld(*camera, b.center - Vector3(b.extents.x, 0, 0));
        // Lit paint is the paint scaled by the light: the same channel leads.
        const auto lead = [](float r, float g, float bl) { return r >= g && r >= bl ? 0 : (g >= bl ? 1 : 2); };
        EXPECT_EQ(lead(static_cast<float>(seen.r), static_cast<float>(seen.g), static_cast<float>(seen.b)),
                  lead(paint.r, paint.g, paint.b))
            << "body pixel " << seen.r << "," << seen.g << "," << seen.b;

        const float groundY = b.Min().y - 0.3f;  // the wheels' contact patch is below the body
        // Most of the shadow lies behind the car from here: the darkest ground seen just right of
        // its back is the part that shows.
        int dark = 3 * 255;
        for (float dx = 0.05f; dx < 0.8f; dx += 0.05f)
            for (float dz = 0.0f; dz < 0.6f; dz += 0.05f)
                dark = std::min(dark, frame.AtWorld(*camera, {b.Max().x + dx, groundY, b.Min().z + dz}).Brightness());
        const FrameGrab::Rgb lit = frame.AtWorld(*camera, {b.Min().x - 1.6f, groundY, b.center.z});
        EXPECT_LT(dark + 45, lit.Brightness()) << "shadow " << dark << " vs lit ground " << lit.Brightness();
    }

    Engine::Testing::Harness harness;
    FrameGrab frame;
};

TEST_F(SceneShot, ACarOnTheTestTrack) {
    Content::BuildTestTrackGround();
    Content::TestTrackSky();
    Engine::SceneObject* car = PlaceCar("hatch", {0, 0, 0});
    ASSERT_NE(car, nullptr);
    Settle("test-scene.png");
    ExpectCarOnGroundUnderSky(car);
}

// From the following camera's place the sun lights the back of a car: a white van reads white
// against the asphalt, not as its grey.
TEST_F(SceneShot, AWhiteVanSeenFromBehindIsLitWhiteAgainstTheRoad) {
    Content::BuildTestTrackGround();
    Engine::Camera* camera = Content::TestTrackSky();
    Engine::SceneObject* van = PlaceCar("van", {0, 0, 0});
    ASSERT_NE(van, nullptr);
    camera->GetTransform()->SetPosition({0, 2.0f, -9.0f});
    camera->GetTransform()->LookAt({0, 1.0f, 0});
    Settle("van-from-behind.png");
    const Engine::Bounds b = van->GetTransform()->Find("Body")->GetSceneObject()->GetComponent<Engine::MeshRenderer>()->WorldBounds();
    const int back = frame.AtWorld(*camera, {b.center.x, b.center.y, b.Min().z}).Brightness();
    const int road = frame.AtWorld(*camera, {b.Min().x - 1.5f, 0, b.Min().z - 1.0f}).Brightness();
    EXPECT_GT(back, road + 150) << "van's back " << back << " vs road " << road;
}

TEST_F(SceneShot, ACarOnTheGarageStand) {
    Content::GarageHall::Build();
    Engine::SceneObject* car = PlaceCar("saloon", Content::GarageHall::StandTop());
    ASSERT_NE(car, nullptr);
    Settle("garage.png");
    ExpectCarOnGroundUnderSky(car);
}

}  // namespace
