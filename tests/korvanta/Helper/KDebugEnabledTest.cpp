// Built with the debug switch on: the writing variant of KDebug.
#define ENABLE_KDEBUG
#include "korvanta/Helper/KDebug.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Testing/LogCapture.h"

namespace {

using Engine::LogLevel;
using Korvanta::Helper::KDebug;

// One row of the table: a call that takes the write switch, and the single line it must produce
// when the switch is true.
struct LineCase {
    const char* what;
    std::function<void(bool)> write;  // the call, given isAlwaysWritingEnable
    LogLevel level;
    std::string text;
};

TEST(KDebugEnabled, WritesOnlyWhenAskedWithItsPrefixesAndLevels) {
    // The prefixes do not follow the level in every case: warnings share "KDebug Log: " with plain
    // lines, and only errors get "KDebug Error: ". A value follows its label after ": ", and a
    // null text leaves that place empty. The colour tag encloses the prefix too.
    const LineCase cases[] = {
        {"Log", [](bool w) { KDebug::Log("hello", w); }, LogLevel::Info, "KDebug Log: hello"},
        {"Log value", [](bool w) { KDebug::Log("speed", 12.5f, w); }, LogLevel::Info, "KDebug Log: speed: 12.5"},
        {"Log text value", [](bool w) { KDebug::Log("key", std::string("gv"), w); }, LogLevel::Info, "KDebug Log: key: gv"},
        {"Log null value", [](bool w) { KDebug::Log("asset", static_cast<const char*>(nullptr), w); }, LogLevel::Info, "KDebug Log: asset: "},
        {"Log int", [](bool w) { KDebug::Log(42, w); }, LogLevel::Info, "KDebug Log: 42"},
        {"Log float", [](bool w) { KDebug::Log(0.25f, w); }, LogLevel::Info, "KDebug Log: 0.25"},
        {"LogWarning", [](bool w) { KDebug::LogWarning("careful", w); }, LogLevel::Warning, "KDebug Log: careful"},
        {"LogWarning value", [](bool w) { KDebug::LogWarning("count", 3, w); }, LogLevel::Warning, "KDebug Log: count: 3"},
        {"LogError", [](bool w) { KDebug::LogError("broken", w); }, LogLevel::Error, "KDebug Error: broken"},
        {"LogError value", [](bool w) { KDebug::LogError("id", 7, w); }, LogLevel::Error, "KDebug Error: id: 7"},
        {"LogColored", [](bool w) { KDebug::LogColored("tint", DebugColor::orange, w); }, LogLevel::Info,
         "<color=orange>KDebug Log: tint</color>"},
        {"LogRed", [](bool w) { KDebug::LogRed("r", w); }, LogLevel::Info, "<color=red>KDebug Log: r</color>"},
        {"LogGreen", [](bool w) { KDebug::LogGreen("g", w); }, LogLevel::Info, "<color=green>KDebug Log: g</color>"},
        {"LogBlue", [](bool w) { KDebug::LogBlue("b", w); }, LogLevel::Info, "<color=blue>KDebug Log: b</color>"},
    };
    for (const LineCase& c : cases) {
        // A new capture for each row keeps the lines of earlier rows out of the count.
        Engine::Testing::LogCapture log;
        // The silent call goes first, so the one line found after the second call can only come
        // from that one.
        c.write(false);
        EXPECT_TRUE(log.Lines().empty()) << c.what << " wrote without being asked";
        c.write(true);
        auto lines = log.Lines();
        // Stops here when nothing was written, because lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0].level, c.level) << c.what;
        EXPECT_EQ(lines[0].text, c.text) << c.what;
    }
}

// Label-and-value calls and message-and-switch calls both take two arguments. A bool in second
// place must select the switch: as a value it would give "plain: true", or no line at all.
TEST(KDebugEnabled, SecondArgumentBoolIsTheWriteSwitchNotAValue) {
    Engine::Testing::LogCapture log;
    KDebug::Log("plain", true);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "KDebug Log: plain");
}

TEST(KDebugEnabled, DebugModeStaysOffEvenWithLoggingCompiledIn) {
    // The sequence stores true, then false, then true again, so the getter is read after a change
    // in either direction and must answer false each time.
    for (bool stored : {true, false, true}) {
        KDebug::SetIsDebugModeEnable(stored);
        EXPECT_FALSE(KDebug::IsDebugModeEnable()) << "stored " << stored;
    }
}

}  // namespace
