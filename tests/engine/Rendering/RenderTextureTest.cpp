/*
 * Checks the bookkeeping around render textures: the pool of temporaries, the record kept of
 * blits, and sprites cut from render textures or images. Results are read from counters, returned
 * pointers and captured log lines, so no window is opened and no pixels of a render texture are
 * examined. Bad input is expected to give a null or an adjusted value together with a log line.
 * Each test starts its own Harness, and the blit test relies on the blit log being empty at that
 * point.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Core/Log.h"
#include "engine/Rendering/Graphics.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/RenderTexture.h"
#include "engine/Rendering/Shader.h"
#include "engine/Rendering/Sprite.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

namespace Engine {
namespace {

TEST(RenderTextureTest, TemporariesAreReusedByDescription) {
    Testing::Harness h;
    auto a = RenderTexture::GetTemporary(320, 180, 16);
    auto b = RenderTexture::GetTemporary(320, 180, 16);
    EXPECT_NE(a, b) << "both in use";
    RenderTexture::ReleaseTemporary(a);
    // Only b is still out after the release. The next request with the same size and depth must
    // return a, and the one with depth 0 must make a third texture, which is why the pool ends at
    // 3 and not 4.
    EXPECT_EQ(RenderTexture::TemporaryInUseCount(), 1);
    EXPECT_EQ(RenderTexture::GetTemporary(320, 180, 16), a) << "the released one comes back";
    EXPECT_NE(RenderTexture::GetTemporary({320, 180, 0, RenderTextureFormat::ARGB32}), a) << "other depth, other texture";
    EXPECT_EQ(RenderTexture::TemporaryCount(), 3);
}

TEST(RenderTextureTest, UnusableSizesAreRefusedWithOneLine) {
    Testing::Harness h;
    Testing::LogCapture log;
    EXPECT_EQ(RenderTexture::GetTemporary(0, 100), nullptr);
    EXPECT_EQ(RenderTexture::GetTemporary(-5, 100), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    // Constructing a texture directly adjusts bad values where GetTemporary() returns null: a
    // width of 1048576 is cut to MaxSize and a depth of 7 becomes 24 bits.
    RenderTexture huge(1 << 20, 8, 7);
    EXPECT_EQ(huge.Width(), RenderTexture::MaxSize);
    EXPECT_EQ(huge.DepthBufferBits(), 24);

    auto own = std::make_shared<RenderTexture>(8, 8, 0);
    // This texture did not come from the pool, so handing it back must change nothing but the log,
    // with one warning.
    RenderTexture::ReleaseTemporary(own);
    EXPECT_EQ(log.Count(LogLevel::Warning, "not a temporary"), 1);
}

// The blurred-background chain: camera texture -> work/snapshot alternating, the offset set before
// each pass. The log keeps the order and the float each pass saw.
TEST(RenderTextureTest, BlitsAreRecordedInOrderWithTheirGlobalFloat) {
    Testing::Harness h;
    Material blur("Blur");
    blur.shader = "Blur";
    auto cameraTexture = RenderTexture::GetTemporary(400, 200, 16);
    auto work = RenderTexture::GetTemporary(100, 50);
    auto snapshot = std::make_shared<RenderTexture>(100, 50, 0);
    const int offset = Shader::PropertyToID("_offset");

    Shader::SetGlobalFloat(offset, 1.5f);
    Graphics::Blit(cameraTexture.get(), work.get(), &blur);
    // Setting the same value again must not show up as a second entry: each pass is expected to
    // record exactly one global float.
    Shader::SetGlobalFloat(offset, 1.5f);
    Graphics::Blit(work.get(), snapshot.get(), &blur);
    Shader::SetGlobalFloat(offset, 2.5f);
    Graphics::Blit(snapshot.get(), work.get(), &blur);
    Shader::SetGlobalFloat(offset, 3.5f);
    Graphics::Blit(work.get(), snapshot.get(), &blur);

    const auto& log = Graphics::BlitLog();
    ASSERT_EQ(log.size(), 4u);
    // These are the values at the time of each pass. A log that looked the float up later would
    // show 3.5 for all four.
    const float expected[] = {1.5f, 1.5f, 2.5f, 3.5f};
    const RenderTexture* targets[] = {work.get(), snapshot.get(), work.get(), snapshot.get()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(log[i].destination, targets[i]) << "pass " << i;
        EXPECT_EQ(log[i].material, "Blur");
        ASSERT_EQ(log[i].globalFloats.size(), 1u);
        EXPECT_EQ(log[i].globalFloats[0].first, "_offset");
        EXPECT_FLOAT_EQ(log[i].globalFloats[0].second, expected[i]) << "pass " << i;
    }
    EXPECT_EQ(log[0].source, cameraTexture.get());
    // Snapshot is the destination of the second and fourth passes, hence two writes; being read as
    // a source in the third does not count.
    EXPECT_EQ(snapshot->WriteCount(), 2);

    Testing::LogCapture errors;
    // A blit without a source is reported and left out of the log, so the size stays at 4.
    Graphics::Blit(nullptr, work.get(), &blur);
    EXPECT_EQ(errors.Count(LogLevel::Error, "no source"), 1);
    EXPECT_EQ(Graphics::BlitLog().size(), 4u);
}

TEST(RenderTextureTest, ASpriteOfARenderTextureShowsTheWholeOfIt) {
    Testing::Harness h;
    auto target = std::make_shared<RenderTexture>(480, 270, 24);
    auto sprite = Sprite::Create(target, {0.5f, 0.5f});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetRect().width, 480);
    EXPECT_EQ(sprite->GetRect().height, 270);
    EXPECT_EQ(sprite->Source(), target);
    EXPECT_EQ(sprite->GetTexture(), nullptr) << "no image behind it";
    Testing::LogCapture log;
    // The typed empty pointer selects the overload for render textures, which a bare nullptr would
    // not name.
    EXPECT_EQ(Sprite::Create(std::shared_ptr<RenderTexture>(), {0, 0}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(RenderTextureTest, SpritesClipTheirRectToTheTexture) {
    Testing::Harness h;
    auto texture = std::make_shared<Texture2D>(64, 32, "Thumb");
    texture->SetPixel(3, 4, Color::red());
    EXPECT_EQ(texture->GetPixel(3, 4), Color::red());
    // The texture is 64 x 32, so x = -10 clamps to 0 and y = 100 clamps to 31.
    EXPECT_EQ(texture->GetPixel(-10, 100), texture->GetPixel(0, 31)) << "reads clamp to the edge";

    auto whole = Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f});
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetRect().width, 64);
    EXPECT_EQ(whole->GetTexture(), texture);

    Testing::LogCapture log;
    // Starting at x = 32, only 64 - 32 = 32 columns remain, and the height of 64 is cut to the
    // texture's 32. The sprite is still made but logs an error; together with the null texture
    // below that makes two.
    auto clipped = Sprite::Create(texture, Rect(32, 0, 64, 64), {0, 0});
    EXPECT_EQ(clipped->GetRect().width, 32);
    EXPECT_EQ(clipped->GetRect().height, 32);
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0, 0}), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    // Slicing borders that cannot fit the rect are cut to it, each side keeping its share.
    auto sliced = Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, Vector4(10, 4, 10, 4));
    EXPECT_EQ(sliced->Border(), Vector4(10, 4, 10, 4));
    auto tooWide = Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, Vector4(48, -3, 16, 8));
    EXPECT_EQ(tooWide->Border(), Vector4(48, 0, 16, 8)) << "64 wide holds 48 + 16; a negative edge is none";
    // The left and right borders ask for 60 + 60 = 120 of 64 columns. Scaling both by 64 / 120
    // leaves 32 each. This and the negative edge above each log one error, while the border that
    // fits logs none, which brings the total from 2 to 4.
    auto overlapping = Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, Vector4(60, 0, 60, 0));
    EXPECT_EQ(overlapping->Border(), Vector4(32, 0, 32, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

}  // namespace
}  // namespace Engine
