/*
 * Checks how a sequence lays tweens, intervals and callbacks on one time line and plays them, by
 * the values reached and by the order of entries in a log. Each test makes a Harness first, builds
 * its sequence and then moves time on. Step does that by hand, while the test with scene objects
 * runs whole frames so that Destroy takes effect. The tweens read and write locals of the test
 * through lambdas, so those locals have to exist whenever time moves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/TransformTweens.h"
#include "engine/Animation/Tweens.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

void Step(float seconds, int steps = 1) {
    for (int i = 0; i < steps; ++i) Tweens::Update(seconds, seconds);
}

// A float whose tween records when it first reads it, so the log shows when each tween starts.
struct Watched {
    std::string name;
    float value = 0.0f;
    // Borrowed: the test's vector has to outlive the tweens that push to it.
    std::vector<std::string>* log;

    // Both lambdas hold `this`, so a Watched must stay at its address while its tween can still
    // run. Linear ease makes the values plain shares of the time.
    std::shared_ptr<Tweener<float>> To(float end, float duration) {
        auto t = Tweens::To<float>(
            [this] {
                log->push_back(name + " starts");
                return value;
            },
            [this](const float& v) { value = v; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
};

TEST(SequenceTest, PlaysItsItemsInOrderWithCallbacks) {
    Testing::Harness h;
    std::vector<std::string> log;
    Watched a{"a", 0, &log}, b{"b", 0, &log}, c{"c", 0, &log};
    auto s = Tweens::CreateSequence();
    // Before the prepend, a fills 0 to 1, b 1 to 2 and c 1 to 1.5, the interval ends at 2.5 and
    // "quarter" sits at 0.25. The prepend shifts all of it by 0.5, the inserted callback included:
    // 3.0 s in total, "quarter" at 0.75.
    s->Append(a.To(10, 1.0f))
        .AppendCallback([&] { log.push_back("after a"); })
        .Append(b.To(10, 1.0f))
        .Join(c.To(10, 0.5f))  // with b
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("end"); })
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
        .PrependInterval(0.5f);  // everything half a second later
    s->OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(s->Duration(), 3.0f);

    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a starts"}));
    Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a starts", "quarter"}));
    Step(0.75f);  // 1.5 s: a has ended, b and c begin together
    EXPECT_FLOAT_EQ(a.value, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a starts", "quarter", "after a", "b starts", "c starts"}));
    Step(0.5f);
    EXPECT_FLOAT_EQ(b.value, 5.0f);
    EXPECT_FLOAT_EQ(c.value, 10.0f);
    // The last callback sits exactly at the end, 3.0 s, and has to run before completion is
    // reported.
    Step(1.0f);
    EXPECT_FLOAT_EQ(b.value, 10.0f);
    EXPECT_EQ(log.back(), "complete");
    EXPECT_EQ(log[log.size() - 2], "end");
    EXPECT_FALSE(s->IsActive());
}

TEST(SequenceTest, LoadingDotsLoopWithoutEnd) {
    Testing::Harness h;
    std::string label = "...";
    auto dots = Tweens::CreateSequence();
    for (const char* text : {"", ".", "..", "..."})
        dots->Append(Tweens::To<std::string>([&] { return label; }, [&](const std::string& v) { label = v; }, text, 0.5f));
    dots->SetLoops(-1);
    const char* expected[] = {"", ".", "..", "..."};
    for (int round = 0; round < 2; ++round) {
        for (const char* e : expected) {
            // Each text takes 0.5 s, so the label is read just as its tween ends. The last reading
            // of a round falls on the 2 s border and must still give "...".
            Step(0.25f, 2);
            EXPECT_EQ(label, e) << "round " << round;
        }
    }
    dots->Kill();
    Step(0.25f);
    EXPECT_EQ(label, "...");
}

TEST(SequenceTest, EachRoundRewindsAndRunsItsCallbacksAgain) {
    Testing::Harness h;
    std::vector<std::string> log;
    Watched a{"a", 0, &log};
    int atStart = 0, atEnd = 0;
    auto s = Tweens::CreateSequence();
    s->AppendCallback([&] { ++atStart; }).Append(a.To(10, 1.0f)).AppendCallback([&] { ++atEnd; });
    s->SetLoops(2, LoopType::Restart);
    // One step crosses the border at 1 s: the end callback fires for the first round, the start
    // callback for the second, and a stands 0.25 s into its second run.
    Step(1.25f);
    EXPECT_FLOAT_EQ(a.value, 2.5f);  // the second round began from a's start
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 1);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a.value, 10.0f);
    EXPECT_EQ(atEnd, 2);
    EXPECT_EQ(log.size(), 1u);  // the start is read once, not each round

    // Yoyo plays the round back: the tween returns, the callback at the end is crossed again.
    Watched y{"y", 0, &log};
    int crossings = 0;
    auto yoyo = Tweens::CreateSequence();
    yoyo->Append(y.To(10, 1.0f)).InsertCallback(0.5f, [&] { ++crossings; });
    yoyo->SetLoops(2, LoopType::Yoyo);
    // 1.75 s is 0.75 s into the way back, so y stands where it was at 0.25 s. The callback is
    // passed at 0.5 s and again at 1.5 s.
    Step(1.75f);
    EXPECT_FLOAT_EQ(y.value, 2.5f);
    EXPECT_EQ(crossings, 2);
}

TEST(SequenceTest, TweenOfADestroyedObjectIsSkippedAndTheRestPlays) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    SceneObject* doomed = SceneObject::Create("Doomed");
    SceneObject* kept = SceneObject::Create("Kept");
    auto s = Tweens::CreateSequence();
    s->Append(TransformTweens::Move(*doomed->GetTransform(), {4, 0, 0}, 1.0f)->SetEase(Ease::Linear).shared_from_this())
        .Join(TransformTweens::Move(*kept->GetTransform(), {4, 0, 0}, 1.0f)->SetEase(Ease::Linear).shared_from_this());
    h.Step();
    Destroy(doomed);
    // Five frames of 0.25 s cover the 1 s, and the lost tween must not keep the sequence from
    // completing.
    h.Step(4);
    EXPECT_TRUE(kept->GetTransform()->Position() == Vector3(4, 0, 0));
    EXPECT_TRUE(s->IsComplete());
}

TEST(SequenceTest, RefusesWhatItCannotHold) {
    Testing::Harness h;
    Testing::LogCapture log;
    float v = 0.0f;
    auto tween = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f);
    auto first = Tweens::CreateSequence();
    auto second = Tweens::CreateSequence();
    first->Append(tween);
    second->Append(tween);   // already placed
    first->Append(first);    // itself
    second->Append(first);
    first->Append(second);   // would contain itself through `second`
    EXPECT_EQ(first->Count(), 1);
    EXPECT_EQ(second->Count(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);

    tween->Kill();  // a placed tween belongs to its sequence
    // The nesting that was accepted is second, first, tween. Time given to second runs down to the
    // tween, and v moves although the tween was told to die.
    Step(0.5f);
    EXPECT_FLOAT_EQ(second->Elapsed(), 0.5f);
    EXPECT_GT(v, 0.0f);
    second->AppendInterval(5.0f);  // too late: it has started
    EXPECT_FLOAT_EQ(second->Duration(), 1.0f);
}

}  // namespace
