/*
 * Checks the list of quads that a canvas hands to the renderer: positions, colours, UVs, batches
 * and clips. A test sets up graphics, forces the canvases to update, builds the list and reads its
 * vertices back as boxes. The small screen makes a reference pixel a third of a screen pixel, so a
 * mix-up of the two units shows in the numbers. Further tests count geometry rebuilds and follow a
 * world canvas, whose quads are in metres.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/AlphaTexture.h"
#include "engine/Rendering/Sprite.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Rendering/UIDrawList.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "engine/Text/GlyphAtlas.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/CanvasUpdate.h"
#include "engine/UI/GeneratedSprites.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::Image;
using Engine::Rect;
using Engine::UIDrawList;

// The box a quad of the list covers, pixels.
Rect QuadRect(const UIDrawList& list, int quad) {
    // A quad owns four vertices in a row, of which the first and third are opposite corners,
    // lower-left and upper-right. Quad 4, for example, is read from vertices 16 and 18.
    const auto& v = list.Vertices();
    const size_t i = static_cast<size_t>(quad) * 4;
    return Rect::MinMaxRect(v[i].position[0], v[i].position[1], v[i + 2].position[0], v[i + 2].position[1]);
}

class DrawListTest : public ::testing::Test {
protected:
    Image* Panel(const char* name, Engine::Transform* parent, Engine::Vector2 position, Engine::Vector2 size) {
        Image* image = Engine::DefaultControls::CreatePanel(name, parent, Engine::Color(0.2f, 0.4f, 0.8f, 1));
        // Anchors and pivot are all at the lower-left, so position is the panel's lower-left
        // corner measured from its parent's, in reference pixels.
        Engine::DefaultControls::Place(*image->GetRectTransform(), {0, 0}, {0, 0}, position, size, {0, 0});
        return image;
    }
    const UIDrawList& Build() {
        // Layout has to be settled before the list is built, or the quads would show the
        // rectangles from before the test's last change. The result is a reference, so the tests
        // finish reading one list before they build the next.
        Engine::Canvas::ForceUpdateCanvases();
        return Engine::CanvasUpdate::BuildDrawList(*canvas);
    }

    // Declaration order is set-up order: the harness first, then the screen size, then the canvas
    // that is scaled to it. They are torn down in reverse.
    Engine::Testing::Harness h;
    UITests::ScreenSize screen{640, 360};
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
};

TEST_F(DrawListTest, ImagesBecomeQuadsInScreenPixels) {
    // At 640x360 a reference pixel is a third of a screen pixel.
    Image* plain = Engine::DefaultControls::CreateImage("Plain", canvas->GetTransform());
    Engine::DefaultControls::Place(*plain->GetRectTransform(), {0, 0}, {0, 0}, {300, 150}, {600, 300}, {0, 0});
    plain->SetColor(Engine::Color(1, 0, 0, 0.5f));
    const UIDrawList& list = Build();
    ASSERT_EQ(list.QuadCount(), 1);
    // Each number is a third of the placement above: 300, 150, 600 and 300 become 100, 50, 200 and
    // 100.
    EXPECT_TRUE(UITests::SameRect(QuadRect(list, 0), {100, 50, 200, 100}));
    EXPECT_EQ(list.Batches()[0].texture, nullptr) << "no sprite: the colour alone";
    EXPECT_EQ(list.Vertices()[0].colour[0], 255);
    // Half of 255 is 127.5, which is rounded up rather than cut to 127.
    EXPECT_EQ(list.Vertices()[0].colour[3], 128);

    // Sliced: nine quads whose corners keep the sprite's 36-pixel borders (12 screen pixels here).
    plain->SetSprite(Engine::GeneratedSprites::Get("Panel"));
    plain->SetType(Image::Type::Sliced);
    const UIDrawList& sliced = Build();
    ASSERT_EQ(sliced.QuadCount(), 9);
    EXPECT_TRUE(UITests::SameRect(QuadRect(sliced, 0), {100, 50, 12, 12}));
    // Quads run in three rows of three, so index 4 is the middle. It starts 12 in from the corner
    // at 100, 50 and loses 12 on both sides: 200 - 24 = 176 and 100 - 24 = 76.
    EXPECT_TRUE(UITests::SameRect(QuadRect(sliced, 4), {112, 62, 176, 76})) << "the stretched middle";
    EXPECT_EQ(sliced.Batches().size(), 1u) << "one texture, one batch";

    // Filled to 30 % from the right: a progress bar.
    plain->SetType(Image::Type::Filled);
    plain->SetFillOrigin(Image::Origin::End);
    plain->SetFillAmount(0.3f);
    const UIDrawList& filled = Build();
    ASSERT_EQ(filled.QuadCount(), 1);
    // 30 % of 200 is 60 wide, and filling from the end puts its left edge at 100 + 140 = 240.
    EXPECT_TRUE(UITests::SameRect(QuadRect(filled, 0), {240, 50, 60, 100}));
    const auto& v = filled.Vertices();
    const Engine::Rect spriteRect = Engine::GeneratedSprites::Get("Panel")->GetRect();
    // The texture is cut along with the quad, not squeezed into it: the left edge samples the
    // sprite at 70 % of its width. The sprite is a part of the sheet, hence the offset and the
    // division by the sheet's width.
    EXPECT_NEAR(v[0].uv[0], (spriteRect.x + spriteRect.width * 0.7f) / Engine::GeneratedSprites::Sheet()->Width(), 1e-5f);
}

TEST_F(DrawListTest, OnlyChangedGraphicsAreMadeAgain) {
    Image* a = Panel("A", canvas->GetTransform(), {0, 0}, {300, 300});
    Engine::Text* label = Engine::DefaultControls::CreateText("Count", canvas->GetTransform(), "2/3", 60);
    Build();
    // Counts are taken after a first build, because new graphics have to be made once anyway. What
    // matters below is the growth from here.
    const int aBuilds = a->GeometryBuilds(), labelBuilds = label->GeometryBuilds();
    Build();
    EXPECT_EQ(a->GeometryBuilds(), aBuilds);
    EXPECT_EQ(label->GeometryBuilds(), labelBuilds);
    label->SetText("1/3");
    a->GetRectTransform()->SetAnchoredPosition({30, 30});  // moving needs no new quads
    Build();
    EXPECT_EQ(label->GeometryBuilds(), labelBuilds + 1);
    EXPECT_EQ(a->GeometryBuilds(), aBuilds);
    // A new size changes the corners relative to the graphic's own origin, so unlike a move it
    // does need new quads.
    a->GetRectTransform()->SetSizeDelta({200, 300});
    Build();
    EXPECT_EQ(a->GeometryBuilds(), aBuilds + 1);
}

TEST_F(DrawListTest, ALabelDrawsItsGlyphsInsideItsRectangleFromTheStrikeOfItsScreenSize) {
    Engine::Text* label = Engine::DefaultControls::CreateText("Timer", canvas->GetTransform(), "10", 90);
    label->SetAlignment(Engine::TextAnchor::MiddleCenter);
    const UIDrawList& list = Build();
    ASSERT_EQ(list.QuadCount(), 2);
    const auto* page = dynamic_cast<Engine::AlphaTexture*>(list.Batches()[0].texture.get());
    ASSERT_NE(page, nullptr) << "glyphs come from the coverage atlas";
    // On a screen canvas the world rectangle is in screen pixels and can be compared with the
    // quads directly.
    const Rect box = label->GetRectTransform()->WorldRect();
    for (int q = 0; q < 2; ++q) {
        const Rect glyph = QuadRect(list, q);
        EXPECT_GE(glyph.XMin(), box.XMin());
        EXPECT_LE(glyph.XMax(), box.XMax());
        EXPECT_GE(glyph.YMin(), box.YMin() - 1);
        EXPECT_LE(glyph.YMax(), box.YMax() + 1);
        EXPECT_EQ(glyph.XMin(), std::round(glyph.XMin())) << "glyphs land on whole pixels";
        // 90 reference pixels are 30 on this screen: the quad is the 30-pixel strike's glyph, unscaled.
        const auto& v = list.Vertices();
        // The UV width times the page size is the number of texels across the glyph. If it equals
        // the quad's width, one texel covers one pixel and the text is not blurred by scaling.
        const float texels = (v[static_cast<size_t>(q) * 4 + 2].uv[0] - v[static_cast<size_t>(q) * 4].uv[0]) * Engine::GlyphAtlas::PageSize;
        EXPECT_NEAR(glyph.width, texels, 1e-3f);
    }
}

TEST_F(DrawListTest, ClipsAlphaAndHiddenPartsReachTheList) {
    Engine::ScrollRect* scroll = Engine::DefaultControls::CreateScrollView("List", canvas->GetTransform());
    Panel("Card", scroll->content->GetTransform(), {0, 0}, {100, 100});
    // 5000 reference pixels are about 1667 on this screen, far beyond its width of 640, so the
    // panel cannot overlap the viewport.
    Image* offView = Panel("Far", scroll->content->GetTransform(), {5000, 0}, {100, 100});
    const UIDrawList& list = Build();
    const Rect view = scroll->viewport->WorldRect();
    int clippedQuads = 0;
    for (const auto& b : list.Batches())
        if (b.clipped) {
            EXPECT_TRUE(UITests::SameRect(b.clip, view));
            // Summed over the batches, since the test does not depend on how the clipped quads are
            // grouped.
            clippedQuads += b.vertexCount / 4;
        }
    EXPECT_EQ(clippedQuads, 9) << "the card inside the viewport; the one far outside is left out";
    (void)offView;

    // A canvas group's alpha multiplies; a disabled nested canvas takes its part away.
    auto* group = scroll->GetSceneObject()->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0.5f;
    const UIDrawList& faded = Build();
    // The first quad has an alpha of 0.85 without the group. Half of that is 0.425, and times 255
    // gives 108.4, stored as 108.
    EXPECT_EQ(faded.Vertices()[0].colour[3], static_cast<int>(std::lround(0.85f * 0.5f * 255)));
    // The canvas is added to the scroll view's own object, so disabling it removes the background
    // as well as the content and leaves nothing to draw.
    scroll->GetSceneObject()->AddComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(Build().QuadCount(), 0);
}

TEST_F(DrawListTest, AWorldCanvasListsItsQuadsInMetresForTheScenesPass) {
    Engine::SceneObject* sign = Engine::SceneObject::Create("Sign");
    // Four metres wide and centred on x = 10, the sign reaches from 8 to 12, the limits checked
    // for the quads below.
    sign->AddComponent<Engine::RectTransform>()->SetSizeDelta({4, 1});  // metres
    sign->GetTransform()->SetPosition({10, 2, 30});
    sign->SetLayer(5);
    auto* world = sign->AddComponent<Engine::Canvas>();
    world->renderMode = Engine::RenderMode::WorldSpace;
    Engine::Text* text = Engine::DefaultControls::CreateText("Points", sign->GetTransform(), "+100", 0.5f);
    Engine::DefaultControls::Stretch(*text->GetRectTransform());
    Engine::Canvas::ForceUpdateCanvases();
    // Build is not used here because it lists the fixture's screen canvas; this one has to be
    // named itself.
    const UIDrawList& list = Engine::CanvasUpdate::BuildDrawList(*world);
    EXPECT_EQ(list.space, UIDrawList::Space::World);
    EXPECT_EQ(list.layer, 5) << "cameras pick it by its object's layer";
    ASSERT_EQ(list.QuadCount(), 4);
    for (int q = 0; q < 4; ++q) {
        const Rect r = QuadRect(list, q);
        EXPECT_GE(r.XMin(), 8);
        EXPECT_LE(r.XMax(), 12);
        EXPECT_EQ(list.Vertices()[static_cast<size_t>(q) * 4].position[2], 30);
    }
    // Half a metre of text at 100 glyph pixels a metre: the 50-pixel strike, not snapped to pixels.
    const auto& v = list.Vertices();
    const float texels = (v[2].uv[1] - v[0].uv[1]) * Engine::GlyphAtlas::PageSize;
    // One texel is 0.5 / 50 = 0.01 metres, so a glyph 36 texels high must give a quad 0.36 metres
    // high.
    EXPECT_NEAR(QuadRect(list, 0).height, texels * 0.5f / 50, 1e-4f);
    EXPECT_TRUE(Engine::GraphicRaycaster::RaycastAll({10, 2}).empty()) << "world canvases take no pointer";
}

}  // namespace
