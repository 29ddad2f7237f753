/*
 * Exercises translation lookups through LocalizationHelper over the engine's static Localization
 * library. The fixture fills the library with three languages and two terms, and the tests then
 * read texts, substitute named parameters and switch language. A missing key, a missing text and
 * an index past the end all give an empty string.
 */
#include <gtest/gtest.h>

#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "engine/Text/Localization.h"
#include "korvanta/Helper/LocalizationHelper.h"

namespace {

using Engine::Localization;
using Korvanta::Helper::LocalizationHelper;

class LocalizationHelperTest : public ::testing::Test {
protected:
    // The third field marks right-to-left languages and the fourth enabled ones. English is
    // current without any ChangeLanguage call, and the first test relies on that.
    void SetUp() override {
        Localization::AddLanguage({"English", "en", false, true});
        Localization::AddLanguage({"German", "de", false, false});  // disabled
        Localization::AddLanguage({"Hebrew", "he", true, true});
        Localization::SetTerm("COMPLETE_X_LEVELS", "English", "Complete {[X]} levels");
        Localization::SetTerm("COMPLETE_X_LEVELS", "Hebrew", "אב {[X]} 12");
        Localization::SetTerm("SOUNDS", "English", "Sounds");
    }
    // As a member it is constructed before SetUp runs, so the library is emptied before it is
    // filled.
    Engine::Testing::Harness _harness;  // gives each test an empty library
};

TEST_F(LocalizationHelperTest, TranslatesPlainAndWithNamedParameters) {
    EXPECT_EQ(LocalizationHelper::GetTranslation("SOUNDS"), "Sounds");
    // Without parameters the placeholder stays as written.
    EXPECT_EQ(LocalizationHelper::GetTranslation("COMPLETE_X_LEVELS"), "Complete {[X]} levels");
    EXPECT_EQ(LocalizationHelper::GetTranslation("COMPLETE_X_LEVELS", {{"X", "5"}}), "Complete 5 levels");
    // A repeated name takes its last value, and a name the text does not contain changes nothing.
    EXPECT_EQ(LocalizationHelper::GetTranslation("COMPLETE_X_LEVELS", {{"X", "5"}, {"X", "6"}}), "Complete 6 levels");
    EXPECT_EQ(LocalizationHelper::GetTranslation("COMPLETE_X_LEVELS", {{"Y", "5"}}), "Complete {[X]} levels");
    EXPECT_EQ(LocalizationHelper::GetTranslation("MISSING"), "");
    EXPECT_TRUE(LocalizationHelper::ExistKey("SOUNDS"));
    EXPECT_FALSE(LocalizationHelper::ExistKey("MISSING"));
}

TEST_F(LocalizationHelperTest, LanguagesAreTheEnabledOnesAndRightToLeftTextIsFixed) {
    // German was added second but is disabled, so it is neither counted nor given an index: Hebrew
    // moves up to 1.
    ASSERT_EQ(LocalizationHelper::LanguagesCount(), 2);
    EXPECT_EQ(LocalizationHelper::GetLanguageAt(0), "English");
    EXPECT_EQ(LocalizationHelper::GetLanguageAt(1), "Hebrew");
    EXPECT_EQ(LocalizationHelper::GetLanguageAt(2), "");

    {
        Engine::Testing::LogCapture log;
        LocalizationHelper::ChangeLanguage("German");  // disabled: stays English, with a warning
        EXPECT_EQ(Localization::CurrentLanguage(), "English");
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "German"), 1);
    }

    // The stored text holds two letters, the placeholder and 12. With 34 filled in and the order
    // turned, 12 comes first, then 34, then the letters swapped. Substituting after the turn would
    // have to find a reversed placeholder.
    LocalizationHelper::ChangeLanguage("Hebrew");
    // Display order: code points reversed, the digits "12" still read 12; the parameter is put in
    // before the text is turned.
    EXPECT_EQ(LocalizationHelper::GetTranslation("COMPLETE_X_LEVELS", {{"X", "34"}}), "12 34 בא");
    // The English text for this key exists, so the empty result shows that there is no fallback to
    // it.
    EXPECT_EQ(LocalizationHelper::GetTranslation("SOUNDS"), "");  // no Hebrew text
}

}  // namespace
