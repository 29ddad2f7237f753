#include "engine/Storage/EditorValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Storage/ScriptableObject.h"
#include "engine/Testing/LogCapture.h"

namespace {

using Engine::LogLevel;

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
        const Engine::EditorValues values(asset, data);
        values.Read("flag", flag);
        values.Read("count", count);
        values.Read("grip", grip);
        values.Read("label", label);
        values.Read("model", model);
        values.ReadEnum("surface", surface, {{"Asphalt", Surface::Asphalt}, {"Gravel", Surface::Gravel}});
    }
};

// Each member on its own: a value of the right kind is taken, anything else keeps the default and
// writes one error line naming the asset and the member.
TEST(EditorValues, TakeWhatFitsAndKeepTheDefaultWithOneErrorOtherwise) {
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
        Engine::Testing::LogCapture log;
        Fields fields;
        fields.ReadFrom(asset, nlohmann::json::parse(c.json));
        c.check(fields);
        EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
        if (c.errors > 0) {
            const std::string member = nlohmann::json::parse(c.json).begin().key();
            EXPECT_EQ(log.Count(LogLevel::Error, "\"Tuning\", member \"" + member + "\""), 1);
        }
    }
}

}  // namespace
