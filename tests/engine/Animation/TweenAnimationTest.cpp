/*
 * Runs TweenAnimation components through the frame loop and compares the pose they give with the
 * one worked out from their settings. The component makes its tween from its public fields, so the
 * tests fill these in before the frame or the RecreateTweenAndPlay call that builds it. SlideIn
 * supplies the set-up for the position tests. The rest cover pausing, unscaled time, custom
 * accessors and the end of the owning object.
 */
#include <gtest/gtest.h>

#include "engine/Animation/TweenAnimation.h"
#include "engine/Animation/Tweens.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

// A panel that slides in from 100 m to the left of where the designer put it, over 1 s.
TweenAnimation* SlideIn(SceneObject* panel) {
    auto* anim = panel->AddComponent<TweenAnimation>();
    anim->animationType = TweenAnimation::AnimationType::LocalMove;
    // Relative and from together turn endValue into the offset at which the slide starts, and the
    // authored pose into its end: a panel at x 10 runs from -90 to 10.
    anim->endValue = {-100, 0, 0};
    anim->isRelative = true;
    anim->isFrom = true;
    anim->duration = 1.0f;
    anim->easeType = Ease::Linear;
    return anim;
}

TEST(TweenAnimationTest, PlaysByItselfAndEveryRecreationStartsFromTheAuthoredPose) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    SceneObject* panel = SceneObject::Create("Panel");
    panel->GetTransform()->SetLocalPosition({10, 0, 0});
    TweenAnimation* anim = SlideIn(panel);
    int completions = 0;
    anim->onComplete += [&completions] { ++completions; };

    h.Step(2);  // Start made and played it; the first frame's update already moved it
    EXPECT_NEAR(panel->GetTransform()->LocalPosition().x, -40.0f, 1e-3f);
    // Measured from the present pose, -40, the slide would begin at -140. The authored 10 has to
    // be remembered across recreations.
    anim->RecreateTweenAndPlay();  // shown again half-way: back to the start of the slide
    EXPECT_NEAR(panel->GetTransform()->LocalPosition().x, -90.0f, 1e-3f);
    h.Step(4);
    EXPECT_NEAR(panel->GetTransform()->LocalPosition().x, 10.0f, 1e-3f);
    // The first tween was replaced half-way, so its completion is not counted.
    EXPECT_EQ(completions, 1);
    h.Step(4);
    EXPECT_EQ(completions, 1);
}

TEST(TweenAnimationTest, PauseHoldsItWhereItIs) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    SceneObject* gate = SceneObject::Create("Gate");
    auto* spin = gate->AddComponent<TweenAnimation>();
    spin->animationType = TweenAnimation::AnimationType::LocalRotate;
    // A full turn ends at the angle it began with, so the shortest way would be no movement at
    // all.
    spin->rotateMode = RotateMode::FastBeyond360;
    spin->endValue = {0, 360, 0};
    spin->easeType = Ease::Linear;
    spin->loops = -1;
    // The duration is left at its default: 90 degrees after 0.25 s relies on that being 1 s.
    h.Step(1);
    EXPECT_NEAR(gate->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    spin->Pause();
    h.Step(3);
    EXPECT_NEAR(gate->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
    spin->Play();
    h.Step(1);
    EXPECT_NEAR(gate->GetTransform()->LocalEulerAngles().y, 180.0f, 1e-3f);
}

TEST(TweenAnimationTest, IndependentUpdateRunsAtTimeScaleZero) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    SceneObject* panel = SceneObject::Create("Settings panel");
    TweenAnimation* anim = SlideIn(panel);
    anim->autoPlay = false;
    // Lets the component start while time still runs, without playing.
    h.Step();
    Time::SetTimeScale(0.0f);
    // Set before the call below, which builds the tween that must follow unscaled time. Authored
    // at 0, the panel runs from -100 and stands at -50 after 0.5 s.
    anim->isIndependentUpdate = true;
    anim->RecreateTweenAndPlay();
    h.Step(2);
    EXPECT_NEAR(panel->GetTransform()->LocalPosition().x, -50.0f, 1e-3f);
}

TEST(TweenAnimationTest, CustomAnimationWithoutAccessorsMakesNoTween) {
    Testing::Harness h;
    Testing::LogCapture log;
    auto* anim = SceneObject::Create("Label")->AddComponent<TweenAnimation>();
    anim->animationType = TweenAnimation::AnimationType::Custom;
    h.Step();
    EXPECT_FALSE(anim->GetTween());
    EXPECT_EQ(log.Count(LogLevel::Warning, "nothing to move"), 1);

    float alpha = 1.0f;
    // Vector3 is the value type here, so a single float travels in x.
    anim->customGetter = [&] { return Vector3{alpha, 0, 0}; };
    anim->customSetter = [&](const Vector3& v) { alpha = v.x; };
    anim->endValue = {0, 0, 0};
    anim->duration = 0.0f;
    anim->RecreateTweenAndPlay();
    EXPECT_FLOAT_EQ(alpha, 1.0f);  // the value it had when it could first be read is the authored one
    // Even a zero duration needs an update to land, and one of no length is enough.
    Tweens::Update(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
}

TEST(TweenAnimationTest, DestroyedObjectTakesItsTweenAlong) {
    Testing::Harness h;
    SceneObject* prop = SceneObject::Create("Prop");
    auto* anim = prop->AddComponent<TweenAnimation>();
    anim->endValue = {0, 5, 0};
    // Without an end of its own, the tween can become inactive here only through the loss of its
    // object.
    anim->loops = -1;
    anim->loopType = LoopType::Yoyo;
    h.Step();
    // This shared pointer keeps the tween readable after the component is gone.
    auto tween = anim->GetTween();
    ASSERT_TRUE(tween);
    Destroy(prop);
    h.Step(3);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
