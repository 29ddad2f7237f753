/*
 * Checks that faulty input descriptions are reported and contained instead of stopping the rest.
 * Bad bindings and broken JSON are found while the asset is being built, so the log capture has to
 * exist before that call. Setting an unknown control at run time gives a warning and a false
 * return instead of an error.
 */
#include <gtest/gtest.h>

#include "engine/Input/InputSystem.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "tests/engine/Input/ActionTestSupport.h"

namespace {

using Engine::InputSystem;
using Engine::LogLevel;
using Engine::Testing::Harness;
using Engine::Testing::LogCapture;
using InputTest::Action;
using InputTest::Asset;
using InputTest::Binding;

// Each bad binding is refused with one error that names it; the good action beside it still works.
TEST(InputDescriptions, ABadBindingIsNamedAndTheRestWorks) {
    struct Case {
        const char* what;
        std::string bindings;
        const char* mentions;
    };
    // The composite cases supply two bindings but still allow one error, so a refused composite
    // must not be reported again for its part. The "no path" text is written by hand because
    // Binding always adds a path. In the last case the position is counted from one: the good
    // binding is 1 and the bad one is 2.
    const std::vector<Case> cases = {
        {"unknown control", Binding("Bad", "<Keyboard>/noSuchKey", "broken"), "<Keyboard>/noSuchKey"},
        {"unknown device", Binding("Bad", "<Joystick>/trigger", "broken"), "<Joystick>/trigger"},
        {"unknown composite",
         Binding("Bad", "3DAxis", "broken", true) + "," + Binding("Bad", "<Keyboard>/a", "negative", false, true),
         "3DAxis"},
        {"unknown part", Binding("Bad", "1DAxis", "axis", true) + "," + Binding("Bad", "<Keyboard>/a", "sideways", false, true),
         "\"sideways\""},
        {"no path", R"({"name": "broken", "action": "Bad"})", "no control path"},
        {"unknown action", Binding("Nobody", "<Keyboard>/a", "broken"), "\"Nobody\""},
        {"not an object", R"("<Keyboard>/a")", "binding 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        LogCapture log;
        auto asset = Asset("[" + Action("Good", "Button", "", false) + "," + Action("Bad", "Button", "", false) + "]",
                           "[" + Binding("Good", "<Keyboard>/space") + "," + c.bindings + "]");
        // The two counts together mean that the only error logged is the one that mentions the
        // fault.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, c.mentions), 1) << (log.Lines().empty() ? "" : log.Lines().front().text);
        // The good action shares the asset with the bad binding and has to perform as usual.
        int performed = 0;
        asset->FindAction("Good")->performed += [&performed](const auto&) { ++performed; };
        asset->Enable();
        InputSystem::SetControl("<Keyboard>/space", 1.0f);
        h.Step();
        EXPECT_EQ(performed, 1);
    }
}

TEST(InputDescriptions, MalformedJsonGivesOneErrorAndAnEmptyAsset) {
    Harness h;
    LogCapture log;
    // The text ends inside the open maps array. The caller still gets an asset, just one without
    // maps, so it needs no null check for this failure.
    auto asset = Engine::InputActionAsset::FromJson(R"({"name": "Broken", "maps": [)", "Broken");
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->Maps().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "malformed JSON"), 1);
    EXPECT_EQ(asset->FindAction("Anything"), nullptr);
    // With true as the second argument a missing action throws; without it the lookup returns
    // null.
    EXPECT_THROW(asset->FindAction("Anything", true), std::out_of_range);
    // Enabling and stepping an asset with no actions has to work as well.
    asset->Enable();
    h.Step();
}

TEST(InputDescriptions, SettingAnUnknownControlWarnsAndChangesNothing) {
    Harness h;
    LogCapture log;
    // The first path names a known device with an unknown key; the second lacks the angle
    // brackets. Each is refused with its own warning.
    EXPECT_FALSE(InputSystem::SetControl("<Keyboard>/noSuchKey", 1.0f));
    EXPECT_FALSE(InputSystem::SetControl("Keyboard/w", 1.0f));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
