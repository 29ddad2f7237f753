/*
 * Checks how values from JSON are read into typed fields that already hold defaults. Each case
 * parses a small document, reads it into a fresh set of fields, and compares both the fields and
 * the captured error lines. A missing member is silent and keeps its default, while one that is
 * present but does not fit also logs an error. Defaults differ from the good values in the cases,
 * so a value that was never read cannot pass for one that was.
 */
#include "engine/Storage/EditorValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Storage/ScriptableObject.h"
#include "engine/Testing/LogCapture.h"

namespace {

using Engine::LogLevel;

// The gap between 0 and 3 is used below: 3 is accepted as a number, while 2 lies between the two
// but matches no entry and is an error.
enum class Surface { Asphalt = 0, Gravel = 3 };

// A link known only by its key, as the addressable references are.
class KeyLink {
public:
    KeyLink() = default;
    explicit KeyLink(std::string key) : _key(std::move(key)) {}
    const std::string& RuntimeKey() const { return _key; }

private:
    std::string _key;
};

struct Fields {
    bool flag = true;
    std::int32_t count = 7;
    float grip = 0.5f;
    std::string label = "default";
    KeyLink model{"Cars/Default"};
    Surface surface = Surface::Asphalt;

    void ReadFrom(const Engine::ScriptableObject& asset, const nlohmann::json& data) {
        // The asset is passed along with the data because the error lines name it.
        const Engine::EditorValues values(asset, data);
        values.Read("flag", flag);
        values.Read("count", count);
        values.Read("grip", grip);
        values.Read("label", label);
        values.Read("model", model);
        // The table decides what is valid, by name or by number: "Gravel" and 3 both give
        // Surface::Gravel.
        values.ReadEnum("surface", surface, {{"Asphalt", Surface::Asphalt}, {"Gravel", Surface::Gravel}});
    }
};

// Each member on its own: a value of the right kind is taken, anything else keeps the default and
// writes one error line naming the asset and the member.
TEST(EditorValues, TakeWhatFitsAndKeepTheDefaultWithOneErrorOtherwise) {
    // The cases sit on the limits. -2147483648 is the lowest 32-bit integer and fits, while
    // 2147483648 is one above the highest and does not; 1e300 is far beyond a float. A whole
    // number is fine for a float, but 0 is not a bool. An explicit null is an error, unlike a
    // missing member, and a document that is an array reads as having no members.
    struct Case {
        const char* json;
        int errors;
        void (*check)(const Fields&);
    };
    const Case cases[] = {
        {R"({})", 0, [](const Fields& f) { EXPECT_EQ(f.count, 7); }},
        {R"({"flag": false})", 0, [](const Fields& f) { EXPECT_FALSE(f.flag); }},
        {R"({"flag": 0})", 1, [](const Fields& f) { EXPECT_TRUE(f.flag); }},
        {R"({"count": -2147483648})", 0, [](const Fields& f) { EXPECT_EQ(f.count, INT32_MIN); }},
        {R"({"count": 2147483648})", 1, [](const Fields& f) { EXPECT_EQ(f.count, 7); }},
        {R"({"count": 2.5})", 1, [](const Fields& f) { EXPECT_EQ(f.count, 7); }},
        {R"({"grip": 1})", 0, [](const Fields& f) { EXPECT_EQ(f.grip, 1.0f); }},
        {R"({"grip": 1e300})", 1, [](const Fields& f) { EXPECT_EQ(f.grip, 0.5f); }},
        {R"({"label": 3})", 1, [](const Fields& f) { EXPECT_EQ(f.label, "default"); }},
        {R"({"model": "Cars/Hatch"})", 0, [](const Fields& f) { EXPECT_EQ(f.model.RuntimeKey(), "Cars/Hatch"); }},
        {R"({"model": null})", 1, [](const Fields& f) { EXPECT_EQ(f.model.RuntimeKey(), "Cars/Default"); }},
        {R"({"surface": "Gravel"})", 0, [](const Fields& f) { EXPECT_EQ(f.surface, Surface::Gravel); }},
        {R"({"surface": 3})", 0, [](const Fields& f) { EXPECT_EQ(f.surface, Surface::Gravel); }},
        {R"({"surface": 2})", 1, [](const Fields& f) { EXPECT_EQ(f.surface, Surface::Asphalt); }},
        {R"([1, 2])", 0, [](const Fields& f) { EXPECT_EQ(f.label, "default"); }},
    };
    Engine::ScriptableObject asset;
    asset.SetName("Tuning");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture per case keeps the error counts of the cases apart.
        Engine::Testing::LogCapture log;
        Fields fields;
        fields.ReadFrom(asset, nlohmann::json::parse(c.json));
        c.check(fields);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        if (c.errors > 0) {
            // Each failing case holds a single member, so the first key is the one the error must
            // name. The guard matters: the empty object and the array have no key to ask for.
            const std::string member = nlohmann::json::parse(c.json).begin().key();
            EXPECT_EQ(log.Count(LogLevel::Error, "\"Tuning\", member \"" + member + "\""), 1);
        }
    }
}

// ---------------------------------------------------------------- the designers' forms

using Engine::AnimationCurve;
using Engine::Keyframe;
using Engine::Vector3;

// The read forms start from these values, and the failing cases compare against a second,
// untouched instance.
struct DesignerForms {
    Vector3 position{1, 2, 3};
    AnimationCurve curve{Keyframe(0, 5)};
    Engine::Ease ease = Engine::Ease::InSine;
    float inner = 7;
};

DesignerForms ReadForms(const nlohmann::json& data) {
    Engine::ScriptableObject asset("Cameras/Test");
    const Engine::EditorValues v(asset, data);
    DesignerForms f;
    v.Read("position", f.position);
    v.Read("curve", f.curve);
    v.Read("ease", f.ease);
    // The inner value is reported under its full path, "section.inner". A document without the
    // section must stay silent, since the other failing cases leave it out and still expect one
    // error line in total.
    v.Section("section").Read("inner", f.inner);
    return f;
}

TEST(EditorValues, VectorsCurvesEasesAndSectionsAreReadInTheDesignersForms) {
    Engine::Testing::LogCapture log;
    const DesignerForms f = ReadForms(nlohmann::json::parse(
        R"({"position": [4, -5, 6.5], "curve": [[0, 1], [2, 3, 0.5, -0.5]], "ease": "OutBack", "section": {"inner": 9}})"));
    EXPECT_TRUE(f.position == Vector3(4, -5, 6.5f));
    // A curve key is either time and value or those two followed by two tangents, so [0, 1] and
    // [2, 3, 0.5, -0.5] may stand in one curve.
    EXPECT_EQ(f.curve, AnimationCurve({Keyframe(0, 1), Keyframe(2, 3, 0.5f, -0.5f)}));
    EXPECT_EQ(f.curve.PostWrapMode(), Engine::WrapMode::Clamp);
    EXPECT_EQ(f.ease, Engine::Ease::OutBack);
    EXPECT_FLOAT_EQ(f.inner, 9);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

// Each bad member keeps its field's default and writes one line naming the asset and the member.
TEST(EditorValues, AMemberOfTheWrongShapeKeepsItsDefaultWithOneLine) {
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
    // All four fields are compared in every case, so a bad member must neither be half taken, as
    // with the first number of [1, "2", 3], nor disturb the others.
    for (const auto& c : cases) {
        Engine::Testing::LogCapture log;
        const DesignerForms f = ReadForms(nlohmann::json::parse(c.json));
        const DesignerForms defaults;
        EXPECT_TRUE(f.position == defaults.position) << c.json;
        EXPECT_EQ(f.curve, defaults.curve) << c.json;
        EXPECT_EQ(f.ease, defaults.ease) << c.json;
        EXPECT_FLOAT_EQ(f.inner, defaults.inner) << c.json;
        // The total must be one and the matching lines must be one, so the single error is the
        // right one. For "section": 4 this means that reading inner afterwards adds no second
        // line.
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1) << c.json;
        EXPECT_EQ(log.Count(Engine::LogLevel::Error, std::string("\"Cameras/Test\", member ") + c.member), 1) << c.json;
    }
}

}  // namespace
