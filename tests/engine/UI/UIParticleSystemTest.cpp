/*
 * Runs particle systems on a canvas and checks how they emit, fall, age and vanish as the harness
 * steps time. Make() gives each system a rectangle of 800 by 600 around the canvas centre, so in
 * local coordinates the top edge is at y 300 and the sides at x -400 and 400. The tests read the
 * live particle list directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIParticleSystem.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::UIParticleSystem;

class UIParticleSystemTest : public ::testing::Test {
protected:
    UIParticleSystem* Make(const char* name) {
        Engine::RectTransform* rect = Engine::DefaultControls::CreateRect(name, canvas->GetTransform());
        Engine::DefaultControls::Place(*rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600});
        auto* p = rect->GetSceneObject()->AddComponent<UIParticleSystem>();
        p->colors = {Engine::Color::red(), Engine::Color::white()};
        return p;
    }

    Engine::Testing::Harness h;
    UITests::ScreenSize screen{1920, 1080};
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
};

TEST_F(UIParticleSystemTest, ItRainsFromTheTopEdgeOnUnscaledTimeTheSameWayForTheSameSeed) {
    UIParticleSystem* a = Make("A");
    UIParticleSystem* b = Make("B");
    a->Play();
    b->Play();
    Engine::Time::SetTimeScale(0.01f);  // the finish's slow motion does not slow the celebration
    h.StepSeconds(1.0);
    // On scaled time the same second would count as 0.01 s and leave about one particle at most.
    ASSERT_NEAR(static_cast<double>(a->Particles().size()), 60.0, 2.0);
    // The loop indexes both lists with one counter, so unequal sizes must end the test here.
    ASSERT_EQ(a->Particles().size(), b->Particles().size());
    for (size_t i = 0; i < a->Particles().size(); ++i) {
        const auto& p = a->Particles()[i];
        EXPECT_EQ(p.position.x, b->Particles()[i].position.x);
        EXPECT_LE(p.position.y, 300.0f) << "born on the top edge, then falling";
        EXPECT_LT(p.velocity.y, 0.0f);
    }
    const auto& newest = a->Particles().back();
    // The last particle in the list has had little time to fall, so it is still within 10 units of
    // the top edge.
    EXPECT_GT(newest.position.y, 290.0f);
    EXPECT_LE(std::abs(newest.position.x), 410.0f);
    // The time scale is set through a static call and is not a member of the fixture, so it is put
    // back by hand.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(UIParticleSystemTest, StoppedItsParticlesLiveOutTheirLivesAndDisabledItForgetsThem) {
    UIParticleSystem* p = Make("P");
    p->Play();
    h.StepSeconds(1.0);
    p->Stop();
    const size_t living = p->Particles().size();
    ASSERT_GT(living, 0u);
    // Long enough for some particles to die but not all; 3.75 s after the stop none may be left.
    h.StepSeconds(1.75);
    EXPECT_GT(p->Particles().size(), 0u);
    EXPECT_LT(p->Particles().size(), living);
    h.StepSeconds(2.0);
    EXPECT_TRUE(p->Particles().empty());

    p->Play();
    h.StepSeconds(0.5);
    // No frame is stepped after this, so the list has to be emptied by the disabling itself.
    p->SetEnabled(false);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->Particles().empty());
}

}  // namespace
