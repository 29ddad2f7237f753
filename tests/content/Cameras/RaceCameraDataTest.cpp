// The race cameras' data as it ships, and what a faulty file does: one error line naming the asset,
// the faulty effect left off the camera, everything else as authored.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Cameras/RaceCameraEffects.h"
#include "content/Cameras/RaceCameraProfile.h"
#include "content/Cameras/RaceCameraRig.h"
#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/Resources.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Camera/CameraRigAdditiveEffectListener.h"
#include "korvanta/Camera/CameraRigMultipleNoise.h"
#include "korvanta/Camera/CameraRigNitroEffect.h"
#include "korvanta/Camera/CameraRigSlopeEffect.h"
#include "korvanta/Camera/CameraRigSpeedEffect.h"
#include "korvanta/Camera/CameraRigTiltEffect.h"
#include "korvanta/Camera/CameraRigZOffsetByFOVEffect.h"
#include "korvanta/Common/FloatVariable.h"

namespace {

using Content::RaceCameraEffects;
using Engine::LogLevel;
using namespace Korvanta::Camera;

// Reads the file anew on each call, so a test can spoil its own copy. A missing or malformed file
// makes parse throw, which fails the test.
nlohmann::json ShippedEffects() {
    std::ifstream in(Engine::Resources::ContentRoot() / "data" / "Cameras" / "RaceCameraEffects.json");
    return nlohmann::json::parse(in);
}

// The effects a camera carries, by what is on its object.
std::string Carried(const Engine::SceneObject& camera) {
    // The names are added in a fixed order, each with a trailing space, so expected strings must
    // keep both: a camera with only speed and tilt gives "speed tilt ".
    std::string s;
    if (camera.GetComponent<CameraRigSpeedEffect>()) s += "speed ";
    // Nitro counts only when its listener is there as well; either component alone leaves it out.
    if (camera.GetComponent<CameraRigNitroEffect>() && camera.GetComponent<CameraRigAdditiveEffectListener>()) s += "nitro ";
    if (camera.GetComponent<CameraRigSlopeEffect>()) s += "slope ";
    if (camera.GetComponent<CameraRigTiltEffect>()) s += "tilt ";
    if (camera.GetComponent<CameraRigZOffsetByFOVEffect>()) s += "zOffsetByFov ";
    if (camera.GetComponent<CameraRigMultipleNoise>()) s += "noise ";
    return s;
}

TEST(RaceCameraData, TheShippedRigHasOneCameraPerDistanceWithEveryEffect) {
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    Engine::Testing::LogCapture log;
    const auto* rig = Engine::Resources::Load<Content::RaceCameraRig>("Cameras/RaceCameraRig");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->StateNames(), (std::vector<std::string>{"Close", "Mid", "Far"}));
    // Starting from 0 makes the first camera's distance positive too, and the strict comparison
    // rejects two cameras at the same distance.
    float lastDistance = 0;
    for (const auto& ref : rig->cameras) {
        const Content::RaceCameraProfile* profile = ref.Get();
        ASSERT_NE(profile, nullptr);
        EXPECT_GT(profile->distance, lastDistance) << profile->state << " stands further back than the one before";
        lastDistance = profile->distance;
        ASSERT_NE(profile->effects.Get(), nullptr);
    }
    const RaceCameraEffects& effects = *rig->cameras[0]->effects.Get();
    auto* camera = Engine::SceneObject::Create("Camera");
    // The camera stays inactive throughout: Carried asks only which components are present, not
    // whether they run.
    camera->SetActive(false);
    effects.AddTo(*camera);
    EXPECT_EQ(Carried(*camera), "speed nitro slope tilt zOffsetByFov noise ");
    EXPECT_NE(effects.nitro->noiseEffect.noiseSettings.Get(), nullptr);
    EXPECT_NE(effects.noise->defaultNoise.noiseSettings.Get(), nullptr);
    // Fatal, unlike the checks before it, because the next line reads through this pointer.
    ASSERT_NE(effects.tilt->tiltAngle.Get(), nullptr);
    EXPECT_FLOAT_EQ(effects.tilt->tiltAngle->Value(), 0.0f) << "nothing writes the tilt: it stays level";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Each case spoils one member of the shipped data and expects that member's whole effect to be
// missing while the other five remain. A maxAngle of -20, for example, costs the camera its slope
// and nothing else.
TEST(RaceCameraData, AFaultyEffectIsReportedOnceAndStaysOff) {
    const struct {
        const char* effect;
        const char* member;
        nlohmann::json value;
        const char* carried;
    } cases[] = {
        {"speed", "fovSpeedCurve", {{0, 0}}, "nitro slope tilt zOffsetByFov noise "},
        {"speed", "accelerationMultiplierSpeedCurve", {{0, 1}, {70, 0.4}, {200, 0}}, "nitro slope tilt zOffsetByFov noise "},
        {"speed", "yOffsetCurve", nlohmann::json::array(), "nitro slope tilt zOffsetByFov noise "},
        {"slope", "maxAngle", -20, "speed nitro tilt zOffsetByFov noise "},
    };
    for (const auto& c : cases) {
        Engine::Testing::Harness harness;
        Content::RegisterAll();
        nlohmann::json data = ShippedEffects();
        // Only this member changes, so any error logged below comes from it and not from the rest
        // of the data.
        data[c.effect][c.member] = c.value;
        // Made anew for each case and just before loading, so one case's error cannot be counted
        // in the next.
        Engine::Testing::LogCapture log;
        RaceCameraEffects effects;
        effects.SetName("Cameras/Faulty");
        effects.LoadEditorValues(data);
        // The two counts work together: this one allows a single error in all, the next requires
        // that error to name both the asset and the effect.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.member;
        EXPECT_EQ(log.Count(LogLevel::Error, std::string("\"Cameras/Faulty\", effect \"") + c.effect + "\""), 1) << c.member;
        auto* camera = Engine::SceneObject::Create("Camera");
        camera->SetActive(false);
        effects.AddTo(*camera);
        EXPECT_EQ(Carried(*camera), c.carried) << c.member;
    }
}

TEST(RaceCameraData, ANitroShakeThatNeverLastsIsReportedAndTheNitroStaysOff) {
    for (const char* phase : {"inDuration", "outDuration"}) {
        Engine::Testing::Harness harness;
        Content::RegisterAll();
        nlohmann::json data = ShippedEffects();
        // Either phase at zero is enough to reject the effect, so each is tried alone with the
        // other left as shipped.
        data["nitro"]["noiseEffect"][phase] = 0;
        Engine::Testing::LogCapture log;
        RaceCameraEffects effects;
        effects.SetName("Cameras/Faulty");
        effects.LoadEditorValues(data);
        EXPECT_EQ(log.Count(LogLevel::Error, "effect \"nitro\""), 1) << phase;
        // A rejected effect is left as an empty optional, while speed, untouched, still holds its
        // value.
        EXPECT_FALSE(effects.nitro.has_value()) << phase;
        EXPECT_TRUE(effects.speed.has_value());
    }
}

TEST(RaceCameraData, ARigWithoutACameraForEveryDistanceIsReported) {
    Engine::Testing::Harness harness;
    Content::RegisterAll();
    // The second case lists three cameras but only two different ones, so counting the entries
    // alone would not catch it.
    const struct {
        const char* name;
        nlohmann::json cameras;
    } cases[] = {
        {"two cameras", {"Cameras/RaceCameraClose", "Cameras/RaceCameraMid"}},
        {"one state twice", {"Cameras/RaceCameraClose", "Cameras/RaceCameraMid", "Cameras/RaceCameraMid"}},
    };
    for (const auto& c : cases) {
        Engine::Testing::LogCapture log;
        Content::RaceCameraRig rig;
        rig.SetName("Cameras/ShortRig");
        // The inner pair begins with a string, so the JSON library builds an object with the key
        // "cameras" rather than a nested array.
        rig.LoadEditorValues({{"cameras", c.cameras}});
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.name;
        // The message must carry the rig's name and the number needed; with the count above, it is
        // also the only error.
        EXPECT_EQ(log.Count(LogLevel::Error, "\"Cameras/ShortRig\": \"cameras\" needs 3"), 1) << c.name;
    }
}

}  // namespace
