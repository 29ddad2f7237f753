/*
 * Checks how layered JSON settings answer typed lookups. A value is addressed by service and key,
 * comes from the content folder's data/services.json, can be overlaid by a second file or set
 * directly, and gives way to the caller's default when it is absent or of another type. Refusals
 * show up in the log, so a LogCapture has to exist before the call it watches.
 */
#include "engine/Services/ServiceConfig.h"

#include "engine/Testing/LogCapture.h"
#include "tests/engine/Services/ServicesFixture.h"

using Engine::LogLevel;
using Engine::ServiceConfig;
using Engine::Testing::LogCapture;
using nlohmann::json;

namespace {

using ServiceConfigTest = ServicesTests::ServicesTest;

TEST_F(ServiceConfigTest, AnOverrideFileMergesOverTheContentDefaults) {
    WriteContent("data/services.json",
                 R"({"consent": {"answer": "error", "errorText": "offline", "delayFrames": 4},
                     "ads": {"fill": true}})");
    const StorageTests::TempDirectory runner;
    const auto overrideFile = runner.Path() / "services.json";
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // LoadOverride opens the file.
    std::ofstream(overrideFile) << R"({"consent": {"answer": "ok", "errorText": null}})";

    // The content file was written after the engine was set up, so this lookup also shows that it
    // is read on demand.
    EXPECT_EQ(ServiceConfig::GetString("consent", "answer", "?"), "error");
    ASSERT_TRUE(ServiceConfig::LoadOverride(overrideFile));
    EXPECT_EQ(ServiceConfig::GetString("consent", "answer", "?"), "ok");
    EXPECT_EQ(ServiceConfig::GetInt("consent", "delayFrames", 1), 4);        // kept from the defaults
    EXPECT_EQ(ServiceConfig::GetString("consent", "errorText", "none"), "none");  // removed by null
    EXPECT_TRUE(ServiceConfig::GetBool("ads", "fill", false));
    EXPECT_EQ(ServiceConfig::Settings("analytics"), json::object());

    ASSERT_TRUE(ServiceConfig::LoadDefaults());  // drops the override
    EXPECT_EQ(ServiceConfig::GetString("consent", "answer", "?"), "error");
}

TEST_F(ServiceConfigTest, ABadFileChangesNothingAndNamesItself) {
    WriteContent("data/services.json", R"({"consent": {"answer": "never"}})");
    const StorageTests::TempDirectory runner;
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file does not exist
        const char* reason;
    };
    // The cases fail at successive steps: opening, parsing, the shape of the whole file, and the
    // shape of one service.
    const Case cases[] = {
        {"missing.json", nullptr, "cannot read"},
        {"broken.json", R"({"consent": {"answer": )", "not valid JSON"},
        {"list.json", R"(["consent"])", "not an object"},
        {"flat.json", R"({"consent": "ok"})", "\"consent\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = runner.Path() / c.file;
        if (c.text) std::ofstream(path) << c.text;
        LogCapture log;
        EXPECT_FALSE(ServiceConfig::LoadOverride(path));
        // One error in total and one match each for path and reason: both must stand in the same
        // entry.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, path.string()), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.reason), 1);
        EXPECT_EQ(ServiceConfig::GetString("consent", "answer", "?"), "never");
    }
}

TEST_F(ServiceConfigTest, MissingDefaultsAreNoErrorAndWrongTypesFallBackToTheDefault) {
    LogCapture log;
    EXPECT_EQ(ServiceConfig::GetInt("consent", "delayFrames", 1), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // Each value has a type its getter below does not accept; 5000000000 is an integer but exceeds
    // the 32-bit maximum of 2147483647.
    ServiceConfig::Set("consent", "delayFrames", "three");
    ServiceConfig::Set("consent", "huge", 5000000000LL);
    ServiceConfig::Set("consent", "answer", 3);
    ServiceConfig::Set("consent", "canRequestAds", 1);
    EXPECT_EQ(ServiceConfig::GetInt("consent", "delayFrames", 1), 1);
    EXPECT_EQ(ServiceConfig::GetInt("consent", "huge", 2), 2);
    EXPECT_EQ(ServiceConfig::GetString("consent", "answer", "ok"), "ok");
    // The answer would be the same if 1 were taken as true; the fourth error below is what shows
    // the refusal.
    EXPECT_TRUE(ServiceConfig::GetBool("consent", "canRequestAds", true));
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(log.Count(LogLevel::Error, "consent.delayFrames"), 1);
}

}  // namespace
