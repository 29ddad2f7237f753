/*
 * Checks which graphic a screen point hits and whether a pointer counts as over the interface.
 * Tests place overlapping squares around (500, 500) and change one thing at a time, such as order,
 * enabled state, a canvas group or a mask, so that a new answer has one cause. Hits are compared
 * by object name through a helper that asks GraphicRaycaster directly. The last test goes through
 * EventSystem instead, which keeps its answer for each pointer id.
 */
#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::Graphic;
using Engine::GraphicRaycaster;
using Engine::Image;
using Engine::Vector2;

class RaycastTest : public UITests::CanvasTest {
protected:
    // Both anchors are at the parent's lower-left corner, so the centre is measured from there. A
    // side of 400 at (500, 500) covers 300 to 700 both ways.
    Image* Square(const char* name, Engine::Transform* parent, Vector2 centre, float side) {
        Image* image = Engine::DefaultControls::CreateImage(name, parent);
        Engine::DefaultControls::Place(*image->GetRectTransform(), {0, 0}, {0, 0}, centre, {side, side});
        return image;
    }
    // A miss becomes a word and not a null pointer, so hits and misses can go through the same
    // string comparison.
    static const char* HitName(Vector2 p) {
        Graphic* g = GraphicRaycaster::Raycast(p);
        return g ? g->GetSceneObject()->GetName().c_str() : "nothing";
    }
};

TEST_F(RaycastTest, TheTopmostRaycastTargetWins) {
    Image* back = Square("Back", canvas->GetTransform(), {500, 500}, 400);
    Image* front = Square("Front", canvas->GetTransform(), {500, 500}, 100);
    Image* child = Square("Child", back->GetTransform(), {0, 0}, 50);  // below Front: drawn before it
    (void)child;
    EXPECT_STREQ(HitName({500, 500}), "Front") << "the later sibling is drawn over";
    EXPECT_STREQ(HitName({380, 500}), "Back");
    EXPECT_STREQ(HitName({900, 900}), "nothing");

    front->raycastTarget = false;
    EXPECT_STREQ(HitName({500, 500}), "Back") << "a graphic that is no target is passed over";
    // Reordered while it is still no target, then made one again, so that the next check depends
    // on sibling order alone.
    front->GetTransform()->SetAsFirstSibling();
    front->raycastTarget = true;
    EXPECT_STREQ(HitName({500, 500}), "Back") << "now drawn first, under Back";

    // Another canvas of a higher order is over this one, wherever its objects are.
    Engine::Canvas* popup = Engine::DefaultControls::CreateCanvas("Popup", 10);
    Square("Dialog", popup->GetTransform(), {500, 500}, 10);
    EXPECT_STREQ(HitName({500, 500}), "Dialog");
    // Only the Canvas component goes off. The dialog's object and image stay as they were, so the
    // canvas state decides.
    popup->SetEnabled(false);
    EXPECT_STREQ(HitName({500, 500}), "Back") << "a disabled canvas is not hit";

    // A disabled canvas below the root hides its part of the tree from the pointer.
    auto* nested = back->GetSceneObject()->AddComponent<Engine::Canvas>();
    // The canvas sits on Back itself, so Back drops out along with its children, and Front, which
    // covers 450 to 550, is hit though it is drawn first.
    nested->SetEnabled(false);
    EXPECT_STREQ(HitName({500, 500}), "Front");
    // Added as the last sibling, it would win at this point if it were enabled.
    Image* disabled = Square("Disabled", canvas->GetTransform(), {500, 500}, 10);
    disabled->SetEnabled(false);
    EXPECT_STREQ(HitName({500, 500}), "Front") << "a disabled graphic is not hit";
}

TEST_F(RaycastTest, ACanvasGroupCanLetPointersThroughItsPart) {
    Image* back = Square("Back", canvas->GetTransform(), {500, 500}, 400);
    Engine::RectTransform* view = Engine::DefaultControls::CreateRect("View", canvas->GetTransform());
    Engine::DefaultControls::Stretch(*view);
    // Covers exactly the same area as Back and is drawn later, so the answer tells whether the
    // group lets the pointer through.
    Square("Cover", view->GetTransform(), {500, 500}, 400);
    auto* group = view->GetSceneObject()->AddComponent<Engine::CanvasGroup>();
    EXPECT_STREQ(HitName({500, 500}), "Cover");
    group->blocksRaycasts = false;
    EXPECT_STREQ(HitName({500, 500}), "Back");
    // A group that ignores its parents decides alone for its part.
    Engine::RectTransform* inner = Engine::DefaultControls::CreateRect("Inner", view->GetTransform());
    Engine::DefaultControls::Stretch(*inner);
    Square("Badge", inner->GetTransform(), {500, 500}, 20);
    // Without this flag the outer group's blocksRaycasts = false would hold for the badge too, and
    // Back would be hit.
    inner->GetSceneObject()->AddComponent<Engine::CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_STREQ(HitName({500, 500}), "Badge");
    (void)back;
}

TEST_F(RaycastTest, AViewportClipsWhatItsContentCanBeHitAt) {
    Engine::ScrollRect* scroll = Engine::DefaultControls::CreateScrollView("List", canvas->GetTransform());
    Engine::DefaultControls::Place(*scroll->GetComponent<Engine::RectTransform>(), {0, 0}, {0, 0}, {500, 500}, {600, 400});
    // A card reaching out of the viewport's right edge (the view spans 208..792 across).
    Image* card = Engine::DefaultControls::CreateImage("Card", scroll->content->GetTransform());
    // Placed from the content's top-left corner, which is at (208, 692) on the screen. The card
    // then spans 708 to 1108 across and 492 to 592 up, so x 750 is inside both card and viewport,
    // and x 850 only inside the card.
    Engine::DefaultControls::Place(*card->GetRectTransform(), {0, 1}, {0, 1}, {500, -100}, {400, 100}, {0, 1});
    const float y = 692 - 150;
    EXPECT_STREQ(HitName({750, y}), "Card");
    EXPECT_STREQ(HitName({850, y}), "nothing") << "outside the viewport the card is not there";
    // The card does not move, so the changed answer at the same point comes from the mask alone.
    scroll->viewport->GetComponent<Engine::RectMask2D>()->SetEnabled(false);
    EXPECT_STREQ(HitName({850, y}), "Card");
}

TEST_F(RaycastTest, EachPointerKnowsWhetherItIsOverTheInterface) {
    Square("Panel", canvas->GetTransform(), {500, 500}, 200);
    // The panel covers 400 to 600 both ways, so pointer 3 is over it and pointer 4 is not. Two ids
    // in use at once show that one does not overwrite the other.
    Engine::EventSystem::PointerMove(3, {500, 500});
    Engine::EventSystem::PointerMove(4, {50, 50});
    EXPECT_TRUE(Engine::EventSystem::IsPointerOverGameObject(3));
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverGameObject(4));
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverGameObject(7)) << "a pointer never seen";
    // Removing a pointer drops its state, and asking for it then gives the same answer as for an
    // id never seen.
    Engine::EventSystem::PointerRemove(3);
    EXPECT_FALSE(Engine::EventSystem::IsPointerOverGameObject(3));
}

}  // namespace
