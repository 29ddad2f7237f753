/*
 * Checks how anchors, pivot, position and size delta become rectangles on the screen, how a canvas
 * scales to the screen, and how objects are found by path. The geometry tests use a parent with a
 * known offset, so each expected value can be worked out from its corner at (100, 50). Two of the
 * tests run through tables of cases and trace the case in the failure message. After a change they
 * either read the result at once, to show that it needs no frame, or update the canvases first
 * where the layout is due later.
 */
#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using UITests::Box;
using UITests::SameRect;

// A parent 800x600 whose lower-left corner sits at (100, 50) of a 1920x1080 canvas.
struct ParentFixture {
    // The order of these members matters: the screen size is set before the canvas that scales to
    // it, and the canvas exists before the parent is put under it.
    UITests::ScreenSize screen{1920, 1080};
    Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
    RectTransform* parent = Box("Parent", canvas->GetTransform(), {0, 0}, {0, 0}, {100, 50}, {800, 600}, {0, 0});
};

TEST(RectTransform, AnchorsPlaceTheRectangleAtEachCornerAndStretchWithTheParent) {
    // The harness is declared before the fixture because the fixture creates scene objects as soon
    // as it is built.
    Engine::Testing::Harness h;
    ParentFixture f;
    const struct {
        const char* what;
        // The position runs from the anchor point to the pivot, and the size is added to the span
        // between the anchors. For the top-right case the anchor is (900, 650), the pivot lands on
        // (890, 630) and the lower-left corner on (790, 590). For the inset case the width is 800
        // - 20 = 780.
        Vector2 anchorMin, anchorMax, position, size, pivot;
        Rect screen;  // where it lands, pixels (the canvas is the screen at 1920x1080)
    } cases[] = {
        {"bottom-left corner", {0, 0}, {0, 0}, {10, 20}, {100, 40}, {0, 0}, {110, 70, 100, 40}},
        {"top-right corner, pivot at its own", {1, 1}, {1, 1}, {-10, -20}, {100, 40}, {1, 1}, {790, 590, 100, 40}},
        {"top-left, centre pivot", {0, 1}, {0, 1}, {60, -30}, {100, 40}, {0.5f, 0.5f}, {110, 600, 100, 40}},
        {"bottom-right", {1, 0}, {1, 0}, {0, 0}, {50, 50}, {1, 0}, {850, 50, 50, 50}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f}, {400, 300, 200, 100}},
        {"stretched, inset 10", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, {0.5f, 0.5f}, {110, 60, 780, 580}},
        {"stretched across, fixed height at the top", {0, 1}, {1, 1}, {0, -5}, {0, 80}, {0.5f, 1}, {100, 565, 800, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = Box("Child", f.parent->GetTransform(), c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
        EXPECT_TRUE(SameRect(rt->WorldRect(), c.screen)) << rt->WorldRect();
        // The local rectangle has its origin at the pivot, so 200x100 with a centred pivot starts
        // at (-100, -50).
        EXPECT_TRUE(SameRect(rt->GetRect(), Rect(-c.pivot.x * c.screen.width, -c.pivot.y * c.screen.height, c.screen.width, c.screen.height)));
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        EXPECT_EQ(Vector2(corners[1]), Vector2(c.screen.XMin(), c.screen.YMax())) << "top-left second";
        Engine::Destroy(rt->GetSceneObject());
        // Lets the destruction finish, so that each case starts with an empty parent.
        h.Step();
    }
}

TEST(RectTransform, ChildrenFollowTheirParentsSizeAndOtherMovesOfTheTransform) {
    Engine::Testing::Harness h;
    ParentFixture f;
    RectTransform* stretched = Box("Stretched", f.parent->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    RectTransform* corner = Box("Corner", stretched->GetTransform(), {1, 1}, {1, 1}, {0, 0}, {10, 10}, {1, 1});
    f.parent->SetSizeDelta({400, 300});
    // Read with no step after the resize: 400 - 20 by 300 - 20, still inset by 10 from the
    // parent's corner.
    EXPECT_TRUE(SameRect(stretched->WorldRect(), {110, 60, 380, 280}));
    EXPECT_TRUE(SameRect(corner->WorldRect(), {480, 330, 10, 10})) << "a grandchild follows at once";

    // A move of the Transform by other code (a tween of the local position) is a move of the
    // anchored position, which later layout keeps.
    corner->GetTransform()->SetLocalPosition(corner->GetTransform()->LocalPosition() + Vector3(-30, -40, 0));
    EXPECT_EQ(corner->AnchoredPosition(), Vector2(-30, -40));
    f.parent->SetSizeDelta({500, 300});
    // The stretched parent now ends at (590, 340). The kept offset puts the pivot at (560, 300),
    // and the corner box of 10 starts at (550, 290).
    EXPECT_TRUE(SameRect(corner->WorldRect(), {550, 290, 10, 10}));

    // Moved under another parent with its local placement kept, it is anchored in the new one.
    RectTransform* other = Box("Other", f.parent->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    // False keeps the local values and lets the place on the screen change. The new parent's
    // top-right corner is (200, 150), and the offset of (-30, -40) and the size of 10 lead to
    // (160, 100).
    corner->GetTransform()->SetParent(other->GetTransform(), false);
    Engine::Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(SameRect(corner->WorldRect(), {160, 100, 10, 10})) << corner->WorldRect();
}

TEST(Canvas, AScreenCanvasScalesItsReferenceResolutionToTheScreen) {
    const struct {
        int width, height;
        // Match 0 takes the width ratio alone and 1 the height ratio alone. Half way it is
        // sqrt(0.5333 * 0.7111) = 0.6158, not the plain average of 0.6222.
        float match, scale;
    } cases[] = {
        {640, 360, 0.5f, 1.0f / 3}, {1920, 1080, 0.5f, 1}, {3840, 2160, 0.5f, 2},
        {1024, 768, 0, 1024.0f / 1920}, {1024, 768, 1, 768.0f / 1080},
        {1024, 768, 0.5f, 0.61584f},  // the geometric mean of the two
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine::Testing::Harness h;
        UITests::ScreenSize screen(c.width, c.height);
        Engine::Canvas* canvas = Engine::DefaultControls::CreateCanvas("Canvas");
        canvas->matchWidthOrHeight = c.match;
        RectTransform* full = Box("Full", canvas->GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        RectTransform* button = Box("Button", canvas->GetTransform(), {1, 0}, {1, 0}, {-40, 40}, {360, 120}, {1, 0});
        // The match value was set after the canvas was created, so a frame is needed before the
        // scale is read.
        h.Step();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-3f);
        // World units are pixels, so a stretched child covers the screen whatever the scale. At
        // 1024x768 with match 0 the canvas is 1440 units high, not 1080, and still comes out at
        // 768 pixels.
        EXPECT_TRUE(SameRect(full->WorldRect(), Rect(0, 0, static_cast<float>(c.width), static_cast<float>(c.height)), 0.01f));
        // A button 40 reference pixels in from the bottom-right corner keeps its share of the screen.
        EXPECT_TRUE(SameRect(button->WorldRect(), Rect(c.width - 400 * c.scale, 40 * c.scale, 360 * c.scale, 120 * c.scale), 0.05f))
            << button->WorldRect();
    }
}

TEST(Canvas, FindsObjectsByPathUnderTheEnabledCanvases) {
    Engine::Testing::Harness h;
    Engine::Canvas* menu = Engine::DefaultControls::CreateCanvas("MainMenu");
    Engine::Canvas* hud = Engine::DefaultControls::CreateCanvas("HUD");
    RectTransform* garage = Engine::DefaultControls::CreateRect("Garage", menu->GetTransform());
    RectTransform* play = Engine::DefaultControls::CreateRect("PlayButton", garage->GetTransform());
    Engine::DefaultControls::CreateRect("Respawn", hud->GetTransform());
    play->GetSceneObject()->SetActive(false);
    // A path may start at a canvas's child or at the canvas's own name, as the next line shows.
    EXPECT_EQ(Engine::Canvas::Find("Garage/PlayButton"), play->GetSceneObject()) << "inactive objects are found";
    EXPECT_EQ(Engine::Canvas::Find("MainMenu/Garage/PlayButton"), play->GetSceneObject());
    EXPECT_EQ(Engine::Canvas::Find("HUD/Respawn")->GetName(), "Respawn");
    // The first part of the path exists, but a missing last part still gives null and not the
    // nearest match.
    EXPECT_EQ(Engine::Canvas::Find("Garage/Missing"), nullptr);
    hud->SetEnabled(false);
    EXPECT_EQ(Engine::Canvas::Find("Respawn"), nullptr) << "a disabled canvas is not searched";
}

}  // namespace
