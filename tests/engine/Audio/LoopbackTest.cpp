/*
 * Listens to what the mixer really produces: the fixture switches audio to a loopback device,
 * places sources around one listener and measures the rendered samples. A test changes the scene,
 * steps a frame and then renders. Loudness is mostly judged as a ratio between two measurements,
 * so the tests don't depend on the mixer's absolute level.
 */
#include <gtest/gtest.h>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Transform.h"
#include "engine/Testing/Harness.h"
#include "tests/engine/Audio/LoopbackSupport.h"

namespace {

using Engine::AudioListener;
using Engine::AudioSource;
using Engine::AudioSystem;
using Engine::Testing::Harness;
using Engine::Vector3;

// A scene with a listener at the origin looking down +z, heard through the loopback device.
class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so nothing is measured without the
        // loopback device.
        ASSERT_TRUE(AudioSystem::UseLoopback(AudioTest::Rate));
        Harness::CreateObject("Ears")->AddComponent<AudioListener>();
    }

    AudioSource* Source(const Vector3& position, float volume, float blend = 0.0f) {
        Engine::SceneObject* o = Harness::CreateObject("Speaker");
        o->GetTransform()->SetPosition(position);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = AudioTest::Sine(440);
        s->loop = true;
        s->volume = volume;
        s->spatialBlend = blend;
        s->Play();
        return s;
    }

    // Loudness of one source alone.
    float Loudness(const Vector3& position, float volume, float blend = 0.0f) {
        AudioSource* s = Source(position, volume, blend);
        h.Step();
        const float rms = AudioTest::Rms();
        // The clip loops and would go on sounding, so the source is removed and a frame stepped
        // before the next measurement.
        Engine::Destroy(s->GetSceneObject());
        h.Step();
        return rms;
    }

    Harness h;
};

TEST_F(Loopback, HalfVolumeIsHalfAsLoudAsFull) {
    const float full = Loudness({0, 0, 1}, 1.0f);
    const float half = Loudness({0, 0, 1}, 0.5f);
    // Guards the ratio below, which would mean nothing if both renders were almost silent.
    EXPECT_GT(full, 0.1f);
    EXPECT_NEAR(half / full, 0.5f, 0.03f);
}

TEST_F(Loopback, ListenerVolumeZeroIsSilentAndMixerGroupsScale) {
    AudioSource* s = Source({0, 0, 1}, 1.0f);
    h.Step();
    const float full = AudioTest::Rms();
    AudioListener::SetVolume(0.0f);
    h.Step();
    EXPECT_LT(AudioTest::Rms(), 1e-6f);
    AudioListener::SetVolume(1.0f);
    auto master = Engine::AudioMixerGroup::Create("Master");
    master->volume = 0.5f;
    // Only the parent group is turned down, so the halved level shows that a group's volume also
    // applies to its children.
    s->outputAudioMixerGroup = Engine::AudioMixerGroup::Create("Engine", master);
    h.Step();
    EXPECT_NEAR(AudioTest::Rms() / full, 0.5f, 0.03f);
}

TEST_F(Loopback, AFarSourceIsQuieterThanANearOneIn3DOnly) {
    const float near3d = Loudness({0, 0, 2}, 1.0f, 1.0f);
    const float far3d = Loudness({0, 0, 40}, 1.0f, 1.0f);
    const float far2d = Loudness({0, 0, 40}, 1.0f, 0.0f);
    // The expected ratio is (1/40) / (1/2) = 0.05; the limit of 0.2 leaves room.
    EXPECT_LT(far3d, near3d * 0.2f);   // about min / distance = 1/40 against 1/2
    EXPECT_NEAR(far2d / Loudness({0, 0, 2}, 1.0f, 0.0f), 1.0f, 0.03f);
}

TEST_F(Loopback, ASourceToTheRightIsLouderOnTheRight) {
    Source({5, 0, 0}, 1.0f, 1.0f);
    h.Step();
    // Thrown away: 2400 frames are 50 ms in which gain ramps can settle.
    AudioTest::Render(2400);
    const std::vector<float> s = AudioTest::Render(4800);
    double left = 0, right = 0;
    // Samples are interleaved, left at even and right at odd indexes. The sums are of squares, so
    // twice the power means about 1.41 times the amplitude.
    for (size_t i = 0; i < s.size(); i += 2) {
        left += s[i] * s[i];
        right += s[i + 1] * s[i + 1];
    }
    EXPECT_GT(right, left * 2);
}

TEST_F(Loopback, AOneShotEndsByItself) {
    AudioSource* s = Source({0, 0, 1}, 1.0f);
    // Silences the looping clip that Source started, leaving the one-shot as the only sound.
    s->Stop();
    s->PlayOneShot(AudioTest::Sine(440, 0.05f));
    h.Step();
    EXPECT_EQ(s->PlayingOneShots(), 1);
    const std::vector<float> during = AudioTest::Render(1200);  // 25 ms
    // The shot lasts 0.05 s x 48000 = 2400 frames. The first 1200 fall inside it, and these 4800
    // run well past its end.
    AudioTest::Render(4800);
    const float after = AudioTest::Rms();
    // The count of playing one-shots is read after another frame, once the device has played the
    // shot to its end.
    h.Step();
    EXPECT_GT(*std::max_element(during.begin(), during.end()), 0.1f);
    EXPECT_LT(after, 1e-6f);
    EXPECT_EQ(s->PlayingOneShots(), 0);
}

}  // namespace
