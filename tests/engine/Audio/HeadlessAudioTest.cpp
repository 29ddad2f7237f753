/*
 * Checks audio sources on the headless backend, where no sound is rendered and playback moves only
 * as the harness steps its virtual clock. Playing state, clip time, one-shot counts and computed
 * gain can therefore be compared with exact expected values.
 */
#include <gtest/gtest.h>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "tests/engine/Audio/LoopbackSupport.h"

namespace {

using Engine::AudioSource;
using Engine::Testing::Harness;

TEST(HeadlessAudio, KeepsPlayingStateAndTimeOnTheVirtualClock) {
    Harness h;
    EXPECT_STREQ(Engine::AudioSystem::BackendName(), "headless");
    auto* s = Harness::CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioTest::Sine(440, 0.5f);
    s->pitch = 2.0f;
    s->Play();
    // Each frame now moves the clip by 0.1 s x pitch 2 = 0.2 s, which the times below build on.
    h.SetFrameDelta(0.1);
    h.Step();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.2f, 1e-4f);  // twice as fast at pitch 2
    s->Pause();
    h.Step(3);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.2f, 1e-4f);
    s->UnPause();
    h.Step(2);  // 0.2 + 0.4 passes the 0.5 s end
    EXPECT_FALSE(s->IsPlaying());

    s->loop = true;
    // The clip had run out, so Play starts again from 0: three frames give 0.6 s, and 0.6 - 0.5 =
    // 0.1.
    s->Play();
    h.Step(3);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.1f, 1e-4f);  // 0.6 s wrapped
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST(HeadlessAudio, OneShotsAndClipsAtAPointEndByThemselves) {
    Harness h;
    auto* s = Harness::CreateObject("Speaker")->AddComponent<AudioSource>();
    s->PlayOneShot(AudioTest::Sine(440, 0.25f));
    s->PlayOneShot(AudioTest::Sine(440, 0.5f));
    // Needs no source of its own: it plays on a temporary object, found by name below, which
    // disappears once the clip has ended.
    AudioSource::PlayClipAtPoint(AudioTest::Sine(440, 0.3f), {0, 0, 10});
    h.Step();
    EXPECT_EQ(s->PlayingOneShots(), 2);
    EXPECT_NE(Engine::SceneObject::Find("One shot audio"), nullptr);
    // Past 0.3 s the 0.25 s shot is over and the 0.5 s one still plays; the next 0.3 s ends that
    // too.
    h.StepSeconds(0.3);
    EXPECT_EQ(s->PlayingOneShots(), 1);
    h.StepSeconds(0.3);
    EXPECT_EQ(s->PlayingOneShots(), 0);
    EXPECT_EQ(Engine::SceneObject::Find("One shot audio"), nullptr);
}

TEST(HeadlessAudio, BadSettingsStayAudibleOrSilentButFinite) {
    Harness h;
    Harness::CreateObject("Ears")->AddComponent<Engine::AudioListener>();
    auto* s = Harness::CreateObject("Speaker")->AddComponent<AudioSource>();
    // Fully spatial, so distance alone shapes the gain. The source is 10 units from the listener,
    // which makes the first row 1 / 10 = 0.1 and the second, with distance capped at 5, 1 / 5 =
    // 0.2.
    s->spatialBlend = 1.0f;
    s->GetTransform()->SetPosition({0, 0, 10});
    struct Case {
        float volume, minDistance, maxDistance, expected;
    };
    const std::vector<Case> cases = {
        {1, 1, 500, 0.1f},       // min / distance
        {1, 1, 5, 0.2f},         // no quieter than at maxDistance
        {1, 20, 5, 1.0f},        // max below min: full within min
        {2, 1, 500, 0.1f},       // volume above 1 is 1
        {-1, 1, 500, 0.0f},
        {NAN, 1, 500, 0.0f},
        {1, NAN, 500, 0.0f},     // no full-volume radius: silent away from the source
        {1, 0, 500, 0.0f},
        {1, 1, NAN, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.minDistance << " " << c.maxDistance);
        s->volume = c.volume;
        s->minDistance = c.minDistance;
        s->maxDistance = c.maxDistance;
        // A NaN gain would fail this comparison as well, so the rows with NaN settings also prove
        // that the result is finite.
        EXPECT_NEAR(s->EffectiveGain(), c.expected, 1e-5f);
    }
}

TEST(HeadlessAudio, ADisabledSourceDoesNotPlay) {
    Harness h;
    auto* s = Harness::CreateObject("Speaker")->AddComponent<AudioSource>();
    s->clip = AudioTest::Sine(440);
    s->SetEnabled(false);
    // Starts after the source is disabled, so the one warning counted comes from Play.
    Engine::Testing::LogCapture log;
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Speaker"), 1);
}

}  // namespace
