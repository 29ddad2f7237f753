/*
 * Drives a horizontal scroll list with simulated pointer input and checks where its content ends
 * up. Build() makes the canvas, the list and one card; the tests then drag from the card's centre
 * or set a normalised position, and read the content's anchored x. That x is 0 at the left end and
 * falls to -1216 at the right end, which is the 1800 units of content less the 584 in view. The
 * pointers are null until Build() has run, so a test calls it first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/Button.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/ScrollRect.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::EventSystem;
using Engine::ScrollRect;
using Engine::Vector2;

// A horizontal list 584 units wide showing a row of cards 1800 units long.
class ScrollRectTest : public ::testing::Test {
protected:
    void Build(int width, int height) {
        screen = std::make_unique<UITests::ScreenSize>(width, height);
        canvas = Engine::DefaultControls::CreateCanvas("Canvas");
        scroll = Engine::DefaultControls::CreateScrollView("Cars", canvas->GetTransform());
        scroll->vertical = false;
        scroll->content->SetSizeDelta({1800, 384});
        card = Engine::DefaultControls::CreateButton("Card", scroll->content->GetTransform(), "HATCH");
        // The card is a child of the content and travels with the list. It is wide enough that the
        // same screen point still hits it after a scroll of a few units.
        Engine::DefaultControls::Place(*card->GetComponent<Engine::RectTransform>(), {0, 0.5f}, {0, 0.5f}, {200, 0}, {300, 300});
        card->onClick.AddListener([this] { ++clicks; });
        h.Step();
    }
    float ContentX() const { return scroll->content->AnchoredPosition().x; }
    // Screen pixels per canvas unit: a pointer distance meant in units is multiplied by it.
    float Scale() const { return canvas->ScaleFactor(); }

    Engine::Testing::Harness h;
    std::unique_ptr<UITests::ScreenSize> screen;
    Engine::Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    Engine::Button* card = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, APressThatMovesPastTenReferencePixelsDragsTheListAndClicksNothing) {
    for (Vector2 size : {Vector2{1920, 1080}, Vector2{640, 360}}) {
        SCOPED_TRACE(size.x);
        Build(static_cast<int>(size.x), static_cast<int>(size.y));
        const Vector2 start = UITests::ScreenCentre(*card->GetComponent<Engine::RectTransform>());
        // 9 reference pixels: still a tap.
        EventSystem::Drag(start, start - Vector2(9 * Scale(), 0), 3);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(ContentX(), 0);
        // 11: a drag of the list, which follows the finger all the way, and no click.
        EventSystem::Drag(start, start - Vector2(11 * Scale(), 0), 3);
        EXPECT_EQ(clicks, 1);
        // The threshold is not subtracted from the drag: a list that followed only after its ten
        // pixels would stand at -1 here.
        EXPECT_NEAR(ContentX(), -11, 1e-2f);
        EventSystem::Drag(start, start - Vector2(200 * Scale(), 0), 5);
        // The new drag adds to the old one: -11 - 200 = -211.
        EXPECT_NEAR(ContentX(), -211, 1e-2f);
        EXPECT_FALSE(card->IsPointerDown()) << "the card let go when the drag began";
        Engine::Destroy(canvas->GetSceneObject());
        h.Step();
        // The counter belongs to the fixture, not to the card, so without the reset the next pass
        // would count its first tap as 2.
        clicks = 0;
    }
}

TEST_F(ScrollRectTest, NormalisedPositionReadsAndMovesTheContent) {
    Build(1920, 1080);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-4f) << "at its left end";
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(ContentX(), -(1800 - 584), 1e-2f) << "its right end at the viewport's right edge";
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
    // Half of the 1216 units of travel, so -608.
    EXPECT_NEAR(ContentX(), -(1800 - 584) / 2.0f, 1e-2f);
}

TEST_F(ScrollRectTest, ReleasedItGlidesSpringsBackOrStaysInsideByItsMovementType) {
    Build(1920, 1080);
    const Vector2 start = UITests::ScreenCentre(*card->GetComponent<Engine::RectTransform>());
    const float rightEnd = -(1800 - 584);

    // A quick flick over several frames: it glides on and slows down.
    EventSystem::PointerDown(1, start);
    // A frame passes after each move of 30 pixels, because a speed can only come from distance
    // over time.
    for (int i = 1; i <= 4; ++i) {
        EventSystem::PointerMove(1, start - Vector2(30.0f * i, 0));
        h.Step();
    }
    EventSystem::PointerUp(1, start - Vector2(120, 0));
    const float released = ContentX();
    EXPECT_LT(scroll->Velocity().x, -500) << "moving left at the release";
    h.Step(10);
    EXPECT_LT(ContentX(), released - 50);
    const float speed = std::fabs(scroll->Velocity().x);
    h.StepSeconds(1);
    EXPECT_LT(std::fabs(scroll->Velocity().x), speed * 0.5f) << "it slows down";

    // Elastic: pulled beyond its left end, it follows less and springs back once let go.
    scroll->StopMovement();
    // The rest of the flick is stopped first, so the pull starts from 0 with the card back under
    // `start`.
    scroll->SetHorizontalNormalizedPosition(0);
    EventSystem::Drag(start, start + Vector2(300, 0), 5);
    EXPECT_GT(ContentX(), 10);
    EXPECT_LT(ContentX(), 300) << "stretched less than the pull";
    h.StepSeconds(1.5);
    EXPECT_NEAR(ContentX(), 0, 1.0f);

    // Clamped: it never leaves the edges; unrestricted: it goes where it is pulled.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EventSystem::Drag(start, start + Vector2(300, 0), 5);
    EXPECT_NEAR(ContentX(), 0, 1e-2f);
    // 3000 pixels is more than the 1216 units of travel, so the drag has to be cut off at the
    // right end.
    EventSystem::Drag(start, start - Vector2(3000, 0), 5);
    EXPECT_NEAR(ContentX(), rightEnd, 1e-2f);
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->inertia = false;
    // From -1216 this goes on to -1616. The card has scrolled away from `start` by now, so the
    // press lands on the list and not on the card. With inertia off, nothing carries the content
    // further in the second that follows.
    EventSystem::Drag(start, start - Vector2(400, 0), 5);
    EXPECT_NEAR(ContentX(), rightEnd - 400, 1e-2f);
    h.StepSeconds(1);
    EXPECT_NEAR(ContentX(), rightEnd - 400, 1e-2f);
}

}  // namespace
