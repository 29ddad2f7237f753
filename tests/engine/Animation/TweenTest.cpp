/*
 * Covers the easing curves and then single tweens: start, delay, loops, completion, killing, and
 * what happens when a target dies or a setter throws. Most tests make a tween over a local float
 * with FloatTween and advance it with Step, which updates the tweens without running a frame.
 * Tests about time scale, or about objects being destroyed, use the Harness instead, so that the
 * frame loop does the updating. Linear ease is set wherever a value is to be read as a plain share
 * of the duration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Animation/Easing.h"
#include "engine/Animation/FadeTweens.h"
#include "engine/Animation/TransformTweens.h"
#include "engine/Animation/Tweens.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

// Steps the tweens by hand: `steps` updates of `seconds` each, scaled and unscaled alike.
void Step(float seconds, int steps = 1) {
    for (int i = 0; i < steps; ++i) Tweens::Update(seconds, seconds);
}

// The lambdas refer to `value`, which must therefore outlive the last update of the tween. The
// result may be dropped, as several tests do: the tween system keeps a running tween alive itself.
std::shared_ptr<Tweener<float>> FloatTween(float& value, float end, float duration) {
    return Tweens::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration);
}

TEST(EasingTest, EveryEaseRunsFromZeroToOne) {
    // Walks the enumerators by number, so an ease is covered as long as it lies between these two
    // and the numbering has no gaps.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << e;
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << e;  // shares outside [0, 1] are clamped
        EXPECT_FLOAT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f) << e;
    }
}

TEST(EasingTest, ShapesBetweenTheEnds) {
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots its end
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below its start
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    // The expected values follow from the usual formulas: OutCubic at 0.5 is 1 - 0.5^3 = 0.875,
    // OutExpo is 1 - 2^-5 = 0.96875, and InOutQuad at 0.25 is 2 * 0.25^2 = 0.125.
    for (const auto& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EasingTest, AnEaseIsFoundByItsNameAsSpelled) {
    Ease ease = Ease::Linear;
    EXPECT_TRUE(Easing::TryParse("InOutBounce", ease));
    EXPECT_EQ(ease, Ease::InOutBounce);
    EXPECT_TRUE(Easing::TryParse("OutCubic", ease));
    EXPECT_EQ(ease, Ease::OutCubic);
    // The match is exact in case and spacing. `ease` holds OutCubic by now, so a failed parse that
    // reset it to Linear would be noticed.
    for (const char* wrong : {"outcubic", "OutCubic ", "", "Cubic"}) {
        EXPECT_FALSE(Easing::TryParse(wrong, ease)) << wrong;
        EXPECT_EQ(ease, Ease::OutCubic) << "a wrong name leaves the ease as it was";
    }
}

TEST(TweenTest, ValuesAtStartMiddleAndEndOfEachEase) {
    const struct {
        Ease ease;
        float middle;
    } cases[] = {{Ease::Linear, 15.0f}, {Ease::OutQuad, 17.5f}, {Ease::InOutQuad, 15.0f}, {Ease::OutBack, 20.876975f}};
    // The middle is 10 plus 10 times the eased half: OutQuad gives 0.75 and so 17.5, OutBack
    // 1.0876975 and so 20.876975, past the end value.
    for (const auto& c : cases) {
        Testing::Harness h;
        float value = 10.0f;
        auto tween = FloatTween(value, 20.0f, 2.0f);
        tween->SetEase(c.ease);
        // An update of no length starts the tween, and must write the start value rather than
        // jump.
        Step(0.0f);
        EXPECT_FLOAT_EQ(value, 10.0f);
        Step(0.5f, 2);
        EXPECT_NEAR(value, c.middle, 1e-4f) << static_cast<int>(c.ease);
        Step(0.5f, 2);
        EXPECT_FLOAT_EQ(value, 20.0f);
        EXPECT_TRUE(tween->IsComplete());
        EXPECT_FALSE(tween->IsActive());  // finished tweens are killed by default
    }
}

TEST(TweenTest, StartIsReadWhenTheDelayEnds) {
    Testing::Harness h;
    float value = 0.0f;
    auto tween = FloatTween(value, 10.0f, 1.0f);
    tween->SetDelay(1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    value = 4.0f;  // moved by something else while the tween waits
    // The delay is used up exactly here. The tween starts from 4, not from the 0 it was made with,
    // so half of its 1 s gives 4 + 6 * 0.5 = 7.
    Step(0.5f);
    EXPECT_FLOAT_EQ(tween->StartValue(), 4.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST(TweenTest, KillStopsWithoutCompletingAndCompletionCallsOnce) {
    Testing::Harness h;
    float killed = 0.0f, completed = 0.0f, finished = 0.0f;
    int killedCalls = 0, completedCalls = 0, finishedCalls = 0;
    auto a = FloatTween(killed, 10.0f, 1.0f);
    a->SetEase(Ease::Linear).OnComplete([&] { ++killedCalls; });
    auto b = FloatTween(completed, 10.0f, 1.0f);
    b->SetEase(Ease::Linear).OnComplete([&] { ++completedCalls; });
    auto c = FloatTween(finished, 10.0f, 1.0f);
    // Without SetAutoKill(false) the tween would be dead on finishing and could not be restarted
    // below.
    c->SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] { ++finishedCalls; });

    Step(0.5f);
    a->Kill();
    // Kill(true) jumps to the end and reports completion, where plain Kill does neither.
    b->Kill(true);
    // The further updates show that none of the three reports or moves again.
    Step(1.0f, 3);

    EXPECT_FLOAT_EQ(killed, 5.0f);  // left where it was
    EXPECT_EQ(killedCalls, 0);
    EXPECT_FLOAT_EQ(completed, 10.0f);  // jumped to its end
    EXPECT_EQ(completedCalls, 1);
    EXPECT_FLOAT_EQ(finished, 10.0f);
    EXPECT_EQ(finishedCalls, 1);  // kept alive, yet finishing is reported once
    EXPECT_TRUE(c->IsActive());
    c->Restart();
    Step(1.0f);
    EXPECT_EQ(finishedCalls, 2);  // a restarted tween finishes again
}

TEST(TweenTest, ZeroDurationLandsAtTheNextUpdate) {
    Testing::Harness h;
    float value = 1.0f;
    int completions = 0;
    // The end is never written while the tween is being made, so there is still time to attach
    // OnComplete.
    FloatTween(value, 0.0f, 0.0f)->OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(value, 1.0f);  // not at once
    Step(0.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenTest, IndependentTweensAdvanceWhileTimeIsStopped) {
    Testing::Harness h;
    h.SetFrameDelta(0.1);
    Time::SetTimeScale(0.0f);
    float scaled = 0.0f, unscaled = 0.0f;
    FloatTween(scaled, 1.0f, 1.0f)->SetEase(Ease::Linear);
    FloatTween(unscaled, 1.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    h.Step(5);  // the frame loop steps them after Update
    // Five frames of 0.1 s reach only the tween set to unscaled time: 0.5 of its 1 s.
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST(TweenTest, VolumeFadeTakesRealSecondsInSlowMotion) {
    Testing::Harness h;
    h.SetFrameDelta(0.1);
    Time::SetTimeScale(0.01f);
    auto* source = SceneObject::Create("Engine sound")->AddComponent<AudioSource>();
    source->volume = 1.0f;
    FadeTweens::Volume(*source, 0.5f, 2.0f)->SetEase(Ease::Linear).SetUpdate(true);
    // Ten frames are 1 s of real time, half of the fade from 1 to 0.5, but only 0.01 s of scaled
    // time.
    h.Step(10);
    EXPECT_NEAR(source->volume, 0.75f, 1e-4f);
    h.Step(10);
    EXPECT_NEAR(source->volume, 0.5f, 1e-4f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenTest, LoopTypes) {
    const struct {
        LoopType type;
        float at1_25, at2_25, atEnd;
    } cases[] = {
        {LoopType::Restart, 2.5f, 2.5f, 10.0f},
        {LoopType::Yoyo, 7.5f, 2.5f, 10.0f},  // forwards, back, forwards
        {LoopType::Incremental, 12.5f, 22.5f, 30.0f},
    };
    for (const auto& c : cases) {
        Testing::Harness h;
        float value = 0.0f;
        int completions = 0;
        auto tween = FloatTween(value, 10.0f, 1.0f);
        // Three rounds of 1 s from 0 to 10, read at 1.25, 2.25 and 3 s. Incremental starts each
        // round where the last one ended, so 2.25 s gives 20 + 2.5. Completion belongs to the
        // whole run, not to a round.
        tween->SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completions; });
        Step(0.25f, 5);
        EXPECT_NEAR(value, c.at1_25, 1e-4f) << static_cast<int>(c.type);
        Step(0.25f, 4);
        EXPECT_NEAR(value, c.at2_25, 1e-4f) << static_cast<int>(c.type);
        Step(0.25f, 3);
        EXPECT_NEAR(value, c.atEnd, 1e-4f) << static_cast<int>(c.type);
        EXPECT_EQ(completions, 1);
    }
}

TEST(TweenTest, EndlessLoopsNeverComplete) {
    Testing::Harness h;
    float value = 0.0f;
    int completions = 0;
    FloatTween(value, 1.0f, 0.5f)->SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completions; });
    // 80 updates of 0.25 s make 20 s, or 40 rounds of 0.5 s. The next 0.1 s is a fifth of a round.
    Step(0.25f, 80);
    Step(0.1f);
    EXPECT_NEAR(value, 0.2f, 1e-4f);  // 40 whole rounds and a fifth of the next
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Step(1000.25f);  // a long stall jumps over rounds instead of playing thousands
    EXPECT_NEAR(value, 0.7f, 1e-2f);  // 1020.35 s: 0.35 s into a round
}

TEST(TweenTest, RotationBeyond360TurnsTheWholeWay) {
    Testing::Harness h;
    Transform& beyond = *SceneObject::Create("Icon")->GetTransform();
    Transform& shortest = *SceneObject::Create("Other icon")->GetTransform();
    TransformTweens::LocalRotate(beyond, {0, 270, 0}, 1.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    TransformTweens::LocalRotate(shortest, {0, 270, 0}, 1.0f, RotateMode::Fast)->SetEase(Ease::Linear);
    // From 0 to 270, FastBeyond360 covers the full 270 and stands at 135, while Fast takes the 90
    // degrees backwards and stands at -45, which reads as 315.
    Step(0.5f);
    EXPECT_NEAR(beyond.LocalEulerAngles().y, 135.0f, 1e-3f);    // forwards through +135
    EXPECT_NEAR(shortest.LocalEulerAngles().y, 315.0f, 1e-3f);  // back the short way, -45

    // An icon spinning a full turn per second without end, eased in and out within each turn.
    Transform& spinner = *SceneObject::Create("Spinner")->GetTransform();
    TransformTweens::LocalRotate(spinner, {0, 0, -360}, 1.0f, RotateMode::FastBeyond360)
        ->SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Restart);
    // Half a turn remains after the whole ones, and InOutQuad at 0.5 is 0.5, so the ease does not
    // show in the 180 degrees.
    Step(0.25f, 10);  // two and a half turns
    EXPECT_NEAR(spinner.LocalEulerAngles().z, 180.0f, 1e-3f);
    Step(0.25f);  // InOutQuad three quarters through: 0.875 of a turn
    EXPECT_NEAR(spinner.LocalEulerAngles().z, 360.0f - 315.0f, 1e-3f);

    // Through the full difference from angles already past 360 when read back.
    Transform& door = *SceneObject::Create("Door")->GetTransform();
    door.SetLocalEulerAngles({0, 350, 0});
    // The target is 440 degrees. Half-way is 350 + 45 = 395, read back as 35.
    auto turn = TransformTweens::LocalRotate(door, door.LocalEulerAngles() + Vector3{0, 90, 0}, 1.0f, RotateMode::FastBeyond360);
    turn->SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(door.LocalEulerAngles().y, 35.0f, 1e-3f);
}

TEST(TweenTest, DestroyedTargetStopsItsTween) {
    Testing::Harness h;
    h.SetFrameDelta(0.1);
    SceneObject* box = SceneObject::Create("Box");
    auto* source = box->AddComponent<AudioSource>();
    // These two need no SetLink: the helpers tie a tween to the component they are given.
    auto move = TransformTweens::Move(*box->GetTransform(), {10, 0, 0}, 1.0f);
    auto fade = FadeTweens::Volume(*source, 0.0f, 1.0f);
    int writes = 0;
    auto linked = Tweens::To<float>([] { return 0.0f; }, [&writes](const float&) { ++writes; }, 1.0f, 1.0f);
    linked->SetLink(source);
    int reads = 0;
    // The getter counts its calls. The 10 s delay keeps the start unread up to the Kill(true)
    // below, so any count there would come from completing.
    auto waiting = Tweens::To<float>([&reads] { return static_cast<float>(++reads); }, [](const float&) {}, 1.0f, 1.0f);
    waiting->SetLink(source).SetDelay(10.0f);
    h.Step(2);
    const int writesBefore = writes;
    Destroy(box);
    h.Step();  // the box goes at the end of this frame; its tweens must not touch it after
    waiting->Kill(true);  // completing would read the start: not once the target is gone
    EXPECT_EQ(reads, 0);
    // Seven frames of 0.1 s in all: the 1 s tweens cannot have finished by themselves, so being
    // inactive means they were stopped.
    h.Step(4);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(fade->IsActive());
    EXPECT_FALSE(linked->IsActive());
    EXPECT_EQ(writes, writesBefore + 1);  // the frame of Destroy still runs: the object lives to its end
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenTest, TweensKilledByTarget) {
    Testing::Harness h;
    auto* a = SceneObject::Create("A")->AddComponent<AudioSource>();
    auto* b = SceneObject::Create("B")->AddComponent<AudioSource>();
    FadeTweens::Volume(*a, 0.0f, 1.0f);
    FadeTweens::Volume(*a, 0.2f, 1.0f);
    auto other = FadeTweens::Volume(*b, 0.0f, 1.0f);
    // Returns how many tweens it ended. The one to 0 completes first and the one to 0.2 after it,
    // so the later value stays.
    EXPECT_EQ(Tweens::Kill(*a, true), 2);
    EXPECT_FLOAT_EQ(a->volume, 0.2f);  // completed in the order made
    EXPECT_TRUE(other->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST(TweenTest, FailingSetterEndsOnlyItsTween) {
    Testing::Harness h;
    Testing::LogCapture log;
    float value = 0.0f;
    // The exception must not leave the update: the tween is ended and the message logged.
    // `healthy` needs both steps in full to reach 1, so a lost update would show.
    auto failing = Tweens::To<float>([] { return 0.0f; }, [](const float&) { throw std::runtime_error("label gone"); }, 1.0f, 1.0f);
    auto healthy = FloatTween(value, 1.0f, 1.0f);
    healthy->SetEase(Ease::Linear);
    Step(0.5f, 2);
    EXPECT_FALSE(failing->IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error, "label gone"), 1);  // reported once, not every frame
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST(TweenTest, TweensMadeInACallbackStartAtTheNextUpdate) {
    Testing::Harness h;
    float first = 0.0f, second = 0.0f;
    std::shared_ptr<Tweener<float>> chained;
    FloatTween(first, 1.0f, 0.5f)->SetEase(Ease::Linear).OnComplete([&] {
        // Made while the tweens are being updated. It must not take part in the update that
        // created it, or the 0.5 s step would finish it on the spot.
        chained = FloatTween(second, 1.0f, 0.5f);
        chained->SetEase(Ease::Linear);
    });
    Step(0.5f);
    ASSERT_TRUE(chained);
    EXPECT_FLOAT_EQ(second, 0.0f);
    // 0.25 s is half of the new tween's duration.
    Step(0.25f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST(TweenTest, TextIsWrittenOutFromTheFront) {
    Testing::Harness h;
    std::string label = "Go";
    auto tween = Tweens::To<std::string>([&] { return label; }, [&](const std::string& v) { label = v; }, "Hänsel", 1.0f);
    tween->SetEase(Ease::Linear);
    // Counted in characters, not bytes: the umlaut takes two bytes in UTF-8, and cutting after
    // three bytes would leave "Hä". The old text "Go" does not shine through.
    Step(0.5f);
    EXPECT_EQ(label, "Hän");  // three of six characters, the umlaut kept whole
    Step(0.5f);
    EXPECT_EQ(label, "Hänsel");
}

TEST(TweenTest, ATextOneCharacterLongerShowsItWellBeforeTheEnd) {
    Testing::Harness h;
    std::string label = "..";
    auto tween = Tweens::To<std::string>([&] { return label; }, [&](const std::string& v) { label = v; }, "...", 1.0f);
    tween->SetEase(Ease::Linear);
    // The count is rounded to the nearest: 0.8 * 3 = 2.4 shows two characters, 0.9 * 3 = 2.7 shows
    // three. The change falls at 2.5 / 3, about 0.83. Rounding down would hold the third dot back
    // until 1.0.
    Step(0.8f);
    EXPECT_EQ(label, "..") << "two and a half characters are not yet three";
    Step(0.1f);
    EXPECT_EQ(label, "...") << "shown for the last sixth, not only at the very end";
}

}  // namespace
