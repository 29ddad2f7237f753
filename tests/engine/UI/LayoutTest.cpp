/*
 * Checks how layout groups and content size fitters place rectangles, by building small trees on a
 * canvas and comparing world rectangles with values worked out by hand. Each test sets up a group
 * or fitter, gives it children, and then forces a rebuild or steps the harness, since rectangles
 * show the settings of the last layout and not of the last field change. The row shared through
 * the fixture fixes the origin of the sums: x starts at 100 and the top edge is 300. Widths that
 * depend on a font are measured at run time, so those expectations follow the font in use.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Text/Font.h"
#include "engine/Text/TextLayout.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/LayoutRebuilder.h"
#include "engine/UI/Text.h"
#include "engine/UI/VerticalLayoutGroup.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using UITests::Box;
using UITests::SameRect;

class LayoutTest : public UITests::CanvasTest {
protected:
    // 1000x200 with its lower-left corner at (100, 100): its top edge is y 300.
    RectTransform* row = Box("Row", canvas->GetTransform(), {0, 0}, {0, 0}, {100, 100}, {1000, 200}, {0, 0});
};

TEST_F(LayoutTest, ARowPlacesFixedChildrenWithPaddingAndSpacing) {
    auto* group = row->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. The inner area therefore runs from x 110 to 1080 and
    // is 200 - 5 - 15 = 180 high.
    group->padding = {10, 20, 5, 15};
    group->spacing = 8;
    // With control off, the group moves the cells but leaves their own sizes alone, so the sizes
    // below come back unchanged in the checks.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = false;  // across, the cells still get the whole inner height to sit in
    group->childAlignment = Engine::TextAnchor::MiddleLeft;
    std::vector<RectTransform*> cells;
    for (Vector2 size : {Vector2{100, 50}, Vector2{200, 80}, Vector2{50, 30}})
        cells.push_back(Box("Cell", row->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size));
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // Left to right from the padding, each centred in the 180 units between top and bottom padding.
    const float middle = 300 - 5 - 90;
    // Each x is the one before plus its width and the gap: 110, then 110 + 100 + 8 = 218, then 218
    // + 200 + 8 = 426. The middle is 205, so the first cell's lower edge is at 180.
    EXPECT_TRUE(SameRect(cells[0]->WorldRect(), {110, middle - 25, 100, 50})) << cells[0]->WorldRect();
    EXPECT_TRUE(SameRect(cells[1]->WorldRect(), {218, middle - 40, 200, 80})) << cells[1]->WorldRect();
    EXPECT_TRUE(SameRect(cells[2]->WorldRect(), {426, middle - 15, 50, 30})) << cells[2]->WorldRect();
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 100 + 8 + 200 + 8 + 50 + 20);

    // Gathered at the right, the row keeps its order and ends at the right padding.
    group->childAlignment = Engine::TextAnchor::MiddleRight;
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_NEAR(cells[2]->WorldRect().XMax(), 1100 - 20, 1e-3f);
    // 366 is the cells with their gaps and without padding, 100 + 8 + 200 + 8 + 50, which puts the
    // first cell at x 714.
    EXPECT_NEAR(cells[0]->WorldRect().XMin(), 1100 - 20 - 366, 1e-3f);
}

TEST_F(LayoutTest, AControllingRowSizesChildrenFromTheirTextAndSharesWhatIsLeft) {
    auto* group = row->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->padding = {10, 20, 0, 0};
    group->spacing = 8;
    // Only the height flag is changed. The expected widths rely on the defaults for width, with
    // the group both controlling it and sharing out the spare space.
    group->childForceExpandHeight = false;
    group->childAlignment = Engine::TextAnchor::UpperLeft;
    std::vector<Engine::Text*> labels;
    for (const char* word : {"Beginner", "Pro", "Master"}) {
        labels.push_back(Engine::DefaultControls::CreateText(word, row->GetTransform(), word, 40));
        // Overflow keeps a word on one line whatever its box, so its preferred width can be
        // compared with a plain MeasureWidth.
        labels.back()->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    }
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    float total = 0;
    for (auto* l : labels) total += Engine::TextLayout::MeasureWidth(*l->GetFont(), l->GetText(), 40);
    // 30 is the left and right padding and 16 the two gaps. If the words measured 354 together,
    // each label would get (1000 - 30 - 16 - 354) / 3 = 200 on top of its own width.
    const float share = (1000 - 30 - 16 - total) / 3;  // the space left over, evenly
    float x = 110;
    for (auto* l : labels) {
        SCOPED_TRACE(l->GetText());
        const Rect r = l->GetRectTransform()->WorldRect();
        const float width = Engine::TextLayout::MeasureWidth(*l->GetFont(), l->GetText(), 40) + share;
        EXPECT_NEAR(r.x, x, 1e-2f);
        EXPECT_NEAR(r.width, width, 1e-2f);
        EXPECT_NEAR(r.height, l->PreferredHeight(), 1e-3f) << "not stretched: its own height, at the top";
        EXPECT_NEAR(r.YMax(), 300, 1e-3f);
        // Advances by the expected width, not the measured one, so a wrong label does not shift
        // what is expected of those after it.
        x += width + 8;
    }
}

TEST_F(LayoutTest, AFitterGrowsAColumnToItsChildrenAndALabelToItsText) {
    // Anchored to a single point, so the size delta is the size itself: 400 wide and 0 high until
    // the fitter supplies the height. The pivot on the top edge is what makes it grow downwards.
    RectTransform* content = Box("Content", canvas->GetTransform(), {0.5f, 1}, {0.5f, 1}, {0, -50}, {400, 0}, {0.5f, 1});
    auto* column = content->GetSceneObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->padding = {0, 0, 20, 20};
    column->spacing = 10;
    // Cards keep their height of 100, while their width is left to the group and goes from 300 to
    // the column's 400.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    content->GetSceneObject()->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cards;
    for (int i = 0; i < 4; ++i) cards.push_back(Box("Card", content->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}));
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    EXPECT_NEAR(content->GetRect().height, 20 + 4 * 100 + 3 * 10 + 20, 1e-3f);
    EXPECT_NEAR(content->WorldRect().YMax(), 1080 - 50, 1e-3f) << "grown downwards from its top pivot";
    EXPECT_NEAR(cards[0]->WorldRect().YMax(), 1080 - 50 - 20, 1e-3f);
    // The column is 470 high, so its bottom is at 560, and the last card ends above the bottom
    // padding at 580.
    EXPECT_NEAR(cards[3]->WorldRect().YMin(), 1080 - 50 - 470 + 20, 1e-3f);
    EXPECT_NEAR(cards[2]->WorldRect().width, 400, 1e-3f) << "width controlled and expanded";

    Engine::Text* label = Engine::DefaultControls::CreateText("Label", canvas->GetTransform(), "X LEVELS UNLOCKED", 36);
    label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    label->GetSceneObject()->AddComponent<Engine::ContentSizeFitter>()->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    // No group is involved here: the fitter takes the preferred width from the Text on the same
    // object.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*label->GetRectTransform());
    EXPECT_NEAR(label->GetRectTransform()->GetRect().width, Engine::TextLayout::MeasureWidth(*label->GetFont(), "X LEVELS UNLOCKED", 36), 1e-3f);
}

TEST_F(LayoutTest, DisabledGroupsLeaveChildrenWhereTheLastRebuildPutThem) {
    auto* group = row->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->spacing = 10;
    RectTransform* a = Box("A", row->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform* b = Box("B", row->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // Nothing forces a rebuild before this step, so the frame itself must run the layout. The
    // second cell then starts at 100 + 100 + 10 = 210.
    h.Step();
    EXPECT_NEAR(b->WorldRect().x, 210, 1e-3f) << "an enabled group lays out at the frame";

    // Rebuilt once, then switched off (the game's way with long lists): the places stay.
    group->SetEnabled(false);
    // A place no layout would give, so any pass that still touched the child would show.
    b->SetAnchoredPosition({999, 0});
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    h.Step();
    EXPECT_NEAR(b->AnchoredPosition().x, 999, 1e-3f) << "a disabled group does nothing";
    // Enabled for just one rebuild, which takes the child from 999 back to its place in the row
    // before the group goes off again.
    group->SetEnabled(true);
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    group->SetEnabled(false);
    RectTransform* c = Box("C", row->GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    h.Step(3);
    EXPECT_NEAR(b->WorldRect().x, 210, 1e-3f);
    // Centred in the row by its own anchors: 100 + 500 - 50 = 550. As a third cell it would have
    // been at 320.
    EXPECT_NEAR(c->WorldRect().x, 550, 1e-3f) << "a child added later is not laid out";
    (void)a;
}

}  // namespace
