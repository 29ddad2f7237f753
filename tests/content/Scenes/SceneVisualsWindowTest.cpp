#include <gtest/gtest.h>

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
    // which the sun casts towards the camera behind the car, darker than the lit ground beside it.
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
        const Vector3 inShadow{b.center.x + 0.3f, groundY, b.Min().z - 0.35f};
        const Vector3 inSun{b.Min().x - 1.6f, groundY, b.Min().z - 0.35f};
        const FrameGrab::Rgb dark = frame.AtWorld(*camera, inShadow), lit = frame.AtWorld(*camera, inSun);
        EXPECT_LT(dark.Brightness() + 45, lit.Brightness())
            << "shadow " << dark.Brightness() << " vs lit ground " << lit.Brightness();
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

TEST_F(SceneShot, ACarOnTheGarageStand) {
    Content::GarageHall::Build();
    Engine::SceneObject* car = PlaceCar("saloon", Content::GarageHall::StandTop());
    ASSERT_NE(car, nullptr);
    Settle("garage.png");
    ExpectCarOnGroundUnderSky(car);
}

}  // namespace
