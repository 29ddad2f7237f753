// Built without the debug switch, as a shipped build is.
#include "korvanta/Helper/KDebug.h"

#include <gtest/gtest.h>

#include "engine/Testing/LogCapture.h"

namespace {

using Korvanta::Helper::KDebug;

TEST(KDebugShipped, WritesNothingAndDebugModeIsOff) {
    // Checked while compiling: if the debug switch reaches this translation unit, the build stops
    // before the test can run.
    static_assert(!KDebug::isDebugBuild);
    Engine::Testing::LogCapture log;
    KDebug::SetIsDebugModeEnable(true);
    EXPECT_FALSE(KDebug::IsDebugModeEnable());
    // These calls all pass true as the write switch, so the empty log is due to the build variant
    // and not to the switch.
    KDebug::Log("x", true);
    KDebug::Log("x", 1, true);
    KDebug::Log(1, true);
    KDebug::Log(1.0f, true);
    KDebug::LogWarning("x", true);
    KDebug::LogError("x", true);
    KDebug::LogError("x", 2, true);
    KDebug::LogColored("x", DebugColor::green, true);
    KDebug::LogRed("x", true);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
