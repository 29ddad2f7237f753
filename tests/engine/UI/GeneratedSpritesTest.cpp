/*
 * Checks the sprites drawn by code by sampling the alpha and colour of their pixels. Every listed
 * name must give a sprite of the same width on one shared sheet, with something drawn on it; a few
 * shapes are then probed at telling points.
 */
#include <gtest/gtest.h>

#include "engine/Rendering/Sprite.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Testing/LogCapture.h"
#include "engine/UI/GeneratedSprites.h"

namespace {

using Engine::GeneratedSprites;

// Alpha of a sprite at a share of its rect.
float AlphaAt(const Engine::Sprite& s, float u, float v) {
    // The sprite is a part of the sheet, so the share is scaled by its rect and offset by its
    // origin. Keep u and v below 1: at 1 the pixel read lies just past the rect.
    const Engine::Rect r = s.GetRect();
    return s.GetTexture()->GetPixel(static_cast<int>(r.x + u * r.width), static_cast<int>(r.y + v * r.height)).a;
}

TEST(GeneratedSprites, EveryNameHasItsShapeOnOneSheet) {
    const auto names = GeneratedSprites::Names();
    ASSERT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto sprite = GeneratedSprites::Get(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetTexture(), GeneratedSprites::Sheet()) << "one texture: one batch";
        EXPECT_EQ(sprite->GetRect().width, GeneratedSprites::IconSize);
        EXPECT_EQ(AlphaAt(*sprite, 0.01f, 0.99f), 0) << "clear in the top-left corner";
        float covered = 0;
        // Samples the centres of a 16 by 16 grid, such as 0.03125 for the first. The alphas must
        // add up to more than 25.6, a tenth of full cover.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) covered += AlphaAt(*sprite, (x + 0.5f) / 16, (y + 0.5f) / 16);
        EXPECT_GT(covered, 16 * 16 * 0.1f) << "something is drawn";
    }
    // Shapes where they should be: a disc's centre, the play triangle's point to the right, the gear's hole.
    EXPECT_EQ(AlphaAt(*GeneratedSprites::Get("Circle"), 0.5f, 0.5f), 1);
    EXPECT_EQ(AlphaAt(*GeneratedSprites::Get("Play"), 0.8f, 0.5f), 1);
    EXPECT_EQ(AlphaAt(*GeneratedSprites::Get("Play"), 0.2f, 0.5f), 0);
    EXPECT_EQ(AlphaAt(*GeneratedSprites::Get("Gear"), 0.5f, 0.5f), 0);
    // Probed 25 pixels right of the centre, not at the centre itself.
    const Engine::Color coin = GeneratedSprites::Get("Coin")->GetTexture()->GetPixel(
        static_cast<int>(GeneratedSprites::Get("Coin")->GetRect().Center().x) + 25, static_cast<int>(GeneratedSprites::Get("Coin")->GetRect().Center().y));
    EXPECT_GT(coin.r, coin.b + 0.5f) << "the coin is gold";
    EXPECT_EQ(GeneratedSprites::Get("Panel")->Border(), Engine::Vector4(36, 36, 36, 36));

    Engine::Testing::LogCapture log;
    // An unknown name gives null and one logged error with the name in it, and does not throw.
    EXPECT_EQ(GeneratedSprites::Get("Dragon"), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Dragon"), 1);
}

}  // namespace
