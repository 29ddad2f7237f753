/*
 * Feeds small JSON objects to EditorValues and checks what lands in the fields. Read builds a
 * named asset, reads four members over preset defaults and returns the result, so the first test
 * sees the presets replaced and the second sees them kept. Both open a LogCapture before calling
 * Read, because the error lines are written while the members are read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Storage/ScriptableObject.h"
#include "engine/Testing/LogCapture.h"
#include "korvanta/ScriptableObjects/EditorValues.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::Vector3;
using Korvanta::EditorValues;

// The presets differ from the values in the first test, so a member that was not read shows up as
// a wrong value.
struct Fields {
    Vector3 position{1, 2, 3};
    AnimationCurve curve{Keyframe(0, 5)};
    Engine::Ease ease = Engine::Ease::InSine;
    float inner = 7;
};

// A member absent from data must leave its field alone without a line: each case of the second
// test gives one member, yet expects one error in all.
Fields Read(const nlohmann::json& data) {
    Engine::ScriptableObject asset("Cameras/Test");
    const EditorValues v(asset, data);
    Fields f;
    v.Read("position", f.position);
    v.Read("curve", f.curve);
    v.Read("ease", f.ease);
    v.Section("section").Read("inner", f.inner);
    return f;
}

TEST(EditorValuesTest, VectorsCurvesEasesAndSectionsAreReadInTheDesignersForms) {
    Engine::Testing::LogCapture log;
    const Fields f = Read(nlohmann::json::parse(
        R"({"position": [4, -5, 6.5], "curve": [[0, 1], [2, 3, 0.5, -0.5]], "ease": "OutBack", "section": {"inner": 9}})"));
    EXPECT_TRUE(f.position == Vector3(4, -5, 6.5f));
    EXPECT_EQ(f.curve, AnimationCurve({Keyframe(0, 1), Keyframe(2, 3, 0.5f, -0.5f)}));
    EXPECT_EQ(f.curve.PostWrapMode(), Engine::WrapMode::Clamp);
    EXPECT_EQ(f.ease, Engine::Ease::OutBack);
    EXPECT_FLOAT_EQ(f.inner, 9);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// Each bad member keeps its field's default and writes one line naming the asset and the member.
TEST(EditorValuesTest, AMemberOfTheWrongShapeKeepsItsDefaultWithOneLine) {
    const struct {
        const char* json;
        const char* member;  // as the error line names it
    } cases[] = {
        {R"({"position": [1, 2]})", "\"position\""},
        {R"({"position": [1, "2", 3]})", "\"position\""},
        {R"({"curve": [[0, 1], [0, 2]]})", "\"curve\""},        // times must rise
        {R"({"curve": [[0, 1, 2]]})", "\"curve\""},             // neither two nor four numbers
        {R"({"curve": {"keys": []}})", "\"curve\""},
        {R"({"ease": "Bouncy"})", "\"ease\""},
        {R"({"section": {"inner": "nine"}})", "\"section.inner\""},
        {R"({"section": 4})", "\"section\""},
    };
    for (const auto& c : cases) {
        Engine::Testing::LogCapture log;
        const Fields f = Read(nlohmann::json::parse(c.json));
        const Fields defaults;
        EXPECT_TRUE(f.position == defaults.position) << c.json;
        EXPECT_EQ(f.curve, defaults.curve) << c.json;
        EXPECT_EQ(f.ease, defaults.ease) << c.json;
        EXPECT_FLOAT_EQ(f.inner, defaults.inner) << c.json;
        // For {"section": 4} the line names the section alone, and reading inner from it must not
        // add a second one.
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1) << c.json;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, std::string("\"Cameras/Test\", member ") + c.member), 1) << c.json;
    }
}

}  // namespace
