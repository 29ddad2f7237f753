/*
 * Gives RemoteConfigClassSO variables their values as text and as editor JSON, and checks the
 * typed value that comes out. Variable supplies a key and a way to set the default, while Ramp is
 * the curve that CurveText writes out and the tests expect back. Input that cannot be read must
 * leave the value from before in place and write one line.
 */
#include "korvanta/ScriptableObjects/RemoteConfigClassSO.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Core/AnimationCurve.h"
#include "engine/Core/Keyframe.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/Helper/AnimationCurveJsonConverter.h"
#include "korvanta/Helper/KeyFrameJsonConverter.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::LogLevel;
using Korvanta::Helper::AnimationCurveJsonConverter;
using Korvanta::Helper::KeyFrameJsonConverter;

// A type of the game's own, read through its from_json with a curve inside.
struct LapTuning {
    int laps = 0;
    AnimationCurve grip;
    bool operator==(const LapTuning&) const = default;
};
// The library finds this function through the namespace of LapTuning, so the two have to stay
// together. A missing member makes at throw, and laps that are no number make get throw.
void from_json(const nlohmann::json& j, LapTuning& t) {
    t.laps = j.at("laps").get<int>();
    t.grip = AnimationCurveJsonConverter::Read(j.at("grip"));
}

template <class T>
class Variable : public Korvanta::RemoteConfigClassSO<T> {
public:
    // The base depends on T, so its members are found only through this.
    Variable() { this->key = "tuning"; }
    void SetDefault(T value) { this->defaultValue = std::move(value); }
};

// The slopes and the Loop mode are part of the comparison, so a round trip that dropped them would
// fail.
AnimationCurve Ramp() {
    AnimationCurve curve;
    curve.SetKeys({Keyframe(0, 0), Keyframe(1, 0.75f, 0.5f, 0.5f)});
    curve.SetPostWrapMode(Engine::WrapMode::Loop);
    return curve;
}

std::string CurveText(const AnimationCurve& curve) { return AnimationCurveJsonConverter::Write(curve).dump(); }

TEST(RemoteConfigClassSO, ReadsCurvesKeyFramesAndOwnTypesThroughTheConverters) {
    Engine::Testing::LogCapture log;
    Variable<AnimationCurve> curve;
    curve.SetValue(CurveText(Ramp()));
    EXPECT_EQ(curve.GetValue(), Ramp());

    Variable<Keyframe> key;
    const Keyframe k(2, 3, 0.25f, -1);
    // The quotes make the text a JSON string, the form in which a key frame travels.
    key.SetValue("\"" + KeyFrameJsonConverter::ToText(k) + "\"");
    EXPECT_EQ(key.GetValue(), k);

    Variable<LapTuning> tuning;
    tuning.SetValue(R"({"laps": 3, "grip": )" + CurveText(Ramp()) + "}");
    EXPECT_EQ(tuning.GetValue(), (LapTuning{3, Ramp()}));

    // "null" is none: the type's empty value.
    tuning.SetValue("null");
    EXPECT_EQ(tuning.GetValue(), LapTuning{});
    EXPECT_TRUE(log.Lines().empty());
}

TEST(RemoteConfigClassSO, ATextThatDescribesNoValueKeepsTheCurrentOneWithAWarning) {
    const std::string bad[] = {
        "not json",
        R"({"ps": 1, "pr": 1})",                         // no keys
        R"({"ps": 1, "pr": 1, "k": ["short"]})",         // a key frame that is not 28 bytes
        R"({"ps": 99, "pr": 1, "k": []})",               // no wrap mode
        std::string(100000, '[') + std::string(100000, ']'),  // far deeper than any value
        "",
    };
    Variable<AnimationCurve> curve;
    curve.SetValue(CurveText(Ramp()));
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 40));
        // A new capture for each text keeps the counts apart. The curve itself was set once before
        // the loop, so each bad text has to leave it whole for the next.
        Engine::Testing::LogCapture log;
        curve.SetValue(text);
        EXPECT_EQ(curve.GetValue(), Ramp());
        EXPECT_EQ(log.Count(LogLevel::Warning, "Remote value \"tuning\""), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }

    Engine::Testing::LogCapture log;
    Variable<LapTuning> tuning;
    tuning.SetValue(R"({"laps": "three", "grip": )" + CurveText(Ramp()) + "}");
    // The grip is well formed, but the bad laps reject the whole value, so no half-read LapTuning
    // comes through.
    EXPECT_EQ(tuning.GetValue(), LapTuning{});
    EXPECT_EQ(log.Count(LogLevel::Warning, "Remote value \"tuning\""), 1);
}

TEST(RemoteConfigClassSO, TheEditorDefaultIsTheJsonFormOfTheValue) {
    Variable<AnimationCurve> curve;
    curve.SetName("GripCurve");
    // Nested braces whose inner pairs begin with a string build a JSON object, not an array.
    curve.LoadEditorValues({{"key", "grip_curve"}, {"defaultValue", AnimationCurveJsonConverter::Write(Ramp())}});
    EXPECT_EQ(curve.Key(), "grip_curve");
    curve.SetToDefaultValue();
    EXPECT_EQ(curve.GetValue(), Ramp());

    // A default that is no curve keeps the one the class starts with, and says so once.
    Engine::Testing::LogCapture log;
    Variable<AnimationCurve> broken;
    broken.SetName("BrokenCurve");
    broken.SetDefault(Ramp());
    broken.LoadEditorValues({{"key", "grip_curve"}, {"defaultValue", {{"ps", 1}}}});
    broken.SetToDefaultValue();
    EXPECT_EQ(broken.GetValue(), Ramp());
    EXPECT_EQ(log.Count(LogLevel::Error, "\"BrokenCurve\", member \"defaultValue\""), 1);
}

}  // namespace
