// The test track's pieces as a player sees them: nothing hangs in the air, nothing lies in the road.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/Scenes/TestTrackScene.h"
#include "engine/Core/Bounds.h"
#include "engine/Core/Mathf.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Testing/Harness.h"

namespace {

using T = Content::TestTrack;
using Engine::Vector3;

class TestTrackScene : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterAll();
        Content::BuildTestTrackGround();
        harness.StepFixed(1);
    }
    Engine::Testing::Harness harness;
};

// A ray along the ground from beside an incline, just short of its high end, meets the incline: it
// is solid down to the road there, not a plank propped on its low edge.
TEST_F(TestTrackScene, TheSlopeAndTheJumpRampStandOnTheGroundAtTheirHighEnd) {
    struct Case {
        const char* name;
        float x, zHighEnd;  // m
        float sideOffset;   // m from the lane's middle to where the ray starts
    };
    const float slopeEnd = 100 * std::cos(T::SlopeDegrees * Engine::Mathf::Deg2Rad);
    const float jumpEnd = T::JumpZ + T::JumpLength * std::cos(T::JumpDegrees * Engine::Mathf::Deg2Rad);
    for (const Case& c : {Case{"Slope", T::SlopeX, slopeEnd, 30}, Case{"Jump Ramp", T::JumpX, jumpEnd, 6}}) {
        Engine::RaycastHit hit;
        const Vector3 from{c.x + c.sideOffset, 0.3f, c.zHighEnd - 0.5f};
        ASSERT_TRUE(Engine::Physics::Raycast(from, {-1, 0, 0}, hit, c.sideOffset)) << c.name;
        EXPECT_EQ(hit.GetCollider()->GetSceneObject()->GetName(), c.name);
    }
}

TEST_F(TestTrackScene, TriggerBoxesHoverClearOfTheRoadSoNoFaceLiesInIt) {
    for (const char* name : {"Booster Area", "Nitro Pickup"}) {
        Engine::SceneObject* o = Engine::SceneObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        const Engine::Bounds b = o->GetComponent<Engine::MeshRenderer>()->WorldBounds();
        EXPECT_GT(b.Min().y, 0.02f) << name << ": its floor is off the asphalt (top at 0)";
        EXPECT_LT(b.Min().y, 0.3f) << name << ": low enough for any car's trigger to enter";
    }
}

}  // namespace
