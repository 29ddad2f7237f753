/*
 * Drives a TimelineDirector with a track that writes down what is asked of it, and an Animator on
 * its own. The director takes its length from its timeline, evaluates the track with the object
 * bound to it as time goes on, and tells the track to stop when playing ends. Intro wires the two
 * together and counts the `stopped` event, so a test can compare what the track saw with what
 * listeners heard. The Harness comes first in each test, since the set-up creates scene objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Animation/TimelineDirector.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

// Records what the director asks of it.
class RecordingTrack : public TimelineTrack {
public:
    RecordingTrack(std::string name, double length) : TimelineTrack(std::move(name)), _length(length) {}
    double Duration() const override { return _length; }
    void Evaluate(double time, Object* binding) override {
        // Times are kept in call order, so a skipped or doubled evaluation shows up in the list.
        times.push_back(time);
        lastBinding = binding;
    }
    void Stop(Object* binding) override {
        ++stops;
        lastBinding = binding;
    }

    std::vector<double> times;
    Object* lastBinding = nullptr;
    int stops = 0;

private:
    double _length;
};

// The test and the timeline share the track, whose raw pointer is the key for SetGenericBinding.
// The event handler holds `this`, so an Intro must not be copied or moved once built.
struct Intro {
    std::shared_ptr<RecordingTrack> track = std::make_shared<RecordingTrack>("Shots", 1.0);
    TimelineDirector* director = nullptr;
    int stoppedCalls = 0;

    Intro() {
        auto timeline = std::make_shared<Timeline>();
        timeline->tracks.push_back(track);
        director = SceneObject::Create("Intro")->AddComponent<TimelineDirector>();
        director->timeline = timeline;
        director->stopped += [this](TimelineDirector&) { ++stoppedCalls; };
    }
};

TEST(TimelineDirectorTest, TimeAdvancesToTheEndThenStopsAndNotifiesOnce) {
    Testing::Harness h;
    // 0.25 is exact in binary, so the summed times can be compared for equality.
    h.SetFrameDelta(0.25);
    Intro intro;
    SceneObject* brain = SceneObject::Create("Brain");
    intro.director->SetGenericBinding(intro.track.get(), brain);
    EXPECT_DOUBLE_EQ(intro.director->Duration(), 1.0);

    intro.director->Play();
    h.Step(2);
    EXPECT_DOUBLE_EQ(intro.director->Time(), 0.5);
    EXPECT_EQ(intro.director->State(), TimelineDirector::PlayState::Playing);
    // The fourth frame reaches 1.0, evaluates the end and stops. The fifth finds the director
    // stopped and adds no entry.
    h.Step(3);
    EXPECT_EQ(intro.director->State(), TimelineDirector::PlayState::Stopped);
    // Time goes back to 0 without a further evaluation, or the recorded list would end in 0.0.
    EXPECT_DOUBLE_EQ(intro.director->Time(), 0.0);
    EXPECT_EQ(intro.stoppedCalls, 1);
    EXPECT_EQ(intro.track->times, (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));  // Play shows time 0 at once
    EXPECT_EQ(intro.track->stops, 1);
    EXPECT_EQ(intro.track->lastBinding, brain);
    intro.director->Stop();  // already stopped
    EXPECT_EQ(intro.stoppedCalls, 1);
}

TEST(TimelineDirectorTest, StopNotifiesOnceAndDisablingStopsQuietly) {
    Testing::Harness h;
    h.SetFrameDelta(0.25);
    Intro skipped;
    skipped.director->Play();
    h.Step();
    skipped.director->Stop();
    skipped.director->Stop();
    EXPECT_EQ(skipped.stoppedCalls, 1);

    Intro unloaded;
    unloaded.director->Play();
    h.Step();
    unloaded.director->GetSceneObject()->SetActive(false);
    EXPECT_EQ(unloaded.track->stops, 1);  // let go of its binding
    EXPECT_EQ(unloaded.stoppedCalls, 0);
}

TEST(TimelineDirectorTest, DestroyedBindingReadsAsNone) {
    Testing::Harness h;
    Intro intro;
    SceneObject* brain = SceneObject::Create("Brain");
    intro.director->SetGenericBinding(intro.track.get(), brain);
    Destroy(brain);
    // Destruction waits for the end of the frame, so a frame has to pass before Play looks the
    // binding up. Play evaluates at once, which is why no step follows it.
    h.Step();
    intro.director->Play();
    EXPECT_EQ(intro.track->lastBinding, nullptr);
}

TEST(AnimatorTest, PlaysNamedStatesAndKeepsFlags) {
    Testing::Harness h;
    Testing::LogCapture log;
    auto* animator = SceneObject::Create("Race camera states")->AddComponent<Animator>();
    animator->states = {"Close", "Mid", "Far"};
    // The first state in the list is current before anything is played.
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    animator->Play("Far");
    EXPECT_EQ(animator->CurrentStateName(), "Far");
    EXPECT_EQ(animator->CurrentStateHash(), Animator::StringToHash("Far"));
    const long changes = animator->StateChanges();
    animator->Play("Far");
    EXPECT_EQ(animator->StateChanges(), changes);
    // An unknown name warns and leaves the current state alone.
    animator->Play("Orbit");
    EXPECT_EQ(animator->CurrentStateName(), "Far");
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Orbit\""), 1);

    // Set by name and read by hash: both reach the same flag. One that was never set reads as
    // false.
    animator->SetBool("LightIsOn", true);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("LightIsOn")));
    EXPECT_FALSE(animator->GetBool("IsBroken"));
}

}  // namespace
