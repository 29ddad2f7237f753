/*
 * Checks the typed variable assets by themselves: setting and adding values, reading a flag
 * through a reference that may be missing, and loading and writing the editor JSON. Tests that
 * count errors create the log capture before the calls that log. Each test makes its own
 * variables, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/Testing/LogCapture.h"
#include "korvanta/Common/BoolVariable.h"
#include "korvanta/Common/DoubleVariable.h"
#include "korvanta/Common/FloatVariable.h"
#include "korvanta/Common/IntVariable.h"

namespace {

using namespace Korvanta::Common;

TEST(Variables, ApplyChangeAddsNumbersAndSetsTheFlag) {
    IntVariable i;
    i.SetValue(2);
    i.ApplyChange(5);
    EXPECT_EQ(i.Value(), 7);
    IntVariable step;
    step.SetValue(-10);
    i.ApplyChange(step);  // through another variable
    EXPECT_EQ(i.Value(), -3);
    i.SetValue(INT_MAX);
    i.ApplyChange(1);  // wraps instead of undefined overflow
    EXPECT_EQ(i.Value(), INT_MIN);

    FloatVariable f;
    f.SetValue(1.5f);
    f.ApplyChange(0.25f);
    EXPECT_FLOAT_EQ(f.Value(), 1.75f);

    DoubleVariable d;
    d.ApplyChange(0.1);
    d.ApplyChange(0.2);
    // The expected value is the same sum, not 0.3, because binary doubles hold neither term
    // exactly.
    EXPECT_DOUBLE_EQ(d.Value(), 0.1 + 0.2);

    BoolVariable b;
    b.SetValue(true);
    b.ApplyChange(false);
    EXPECT_FALSE(b.Value());
    b.ApplyChange(true);
    b.ApplyChange(true);  // sets, never toggles
    EXPECT_TRUE(b.Value());

    BoolVariable other;
    other.SetValue(b);
    EXPECT_TRUE(other.Value());
}

TEST(Variables, MissingBoolVariableReadsFalseWithAnError) {
    Engine::Testing::LogCapture log;
    EXPECT_FALSE(BoolVariable::ToBool(static_cast<const BoolVariable*>(nullptr)));

    auto asset = std::make_unique<BoolVariable>();
    asset->SetValue(true);
    Engine::Ref<BoolVariable> ref(asset.get());
    EXPECT_TRUE(BoolVariable::ToBool(ref));
    // Still one, from the null pointer above: reading a live asset logs nothing.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1);

    asset.reset();  // a destroyed asset is as missing as an unassigned one
    EXPECT_FALSE(BoolVariable::ToBool(ref));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Null reference from BoolVariable. Did you forget to assign it?"), 2);
}

TEST(Variables, EditorValueIsReadFromVAndABadOneKeepsTheDefault) {
    Engine::Testing::LogCapture log;
    IntVariable i;
    i.LoadEditorValues({{"v", 12}, {"DeveloperDescription", "laps"}});
    EXPECT_EQ(i.Value(), 12);
    EXPECT_EQ(i.DeveloperDescription, "laps");
    // The description is loaded but not written back; the output holds v alone.
    EXPECT_EQ(i.ToJson().dump(), R"({"v":12})");

    IntVariable tooBig;
    // Five billion exceeds the largest 32-bit int, 2147483647, and is refused rather than cut
    // down, so the value stays 0.
    tooBig.LoadEditorValues({{"v", 5000000000LL}});
    BoolVariable notAFlag;
    notAFlag.LoadEditorValues({{"v", "yes"}});
    EXPECT_EQ(tooBig.Value(), 0);
    EXPECT_FALSE(notAFlag.Value());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2);

    BoolVariable unset;
    EXPECT_EQ(unset.ToJson().dump(), R"({"v":false})");  // written at the default too
}

}  // namespace
