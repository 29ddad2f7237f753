#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Text/Font.h"

namespace TextTests {

// A suite that reads the game's default font first; without that font file on the machine its
// tests are skipped, not failed.
class DefaultFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        _font = Engine::Font::Load(Engine::Font::DefaultPath, error);
        if (!_font) GTEST_SKIP() << error;
    }
    std::shared_ptr<const Engine::Font> _font;
};

}  // namespace TextTests
