/*
 * Checks the helpers that put UI elements on a canvas, lay them out and fill in their pictures.
 * The fixture registers two templates, one with a Card and one without, and spawns cards under a
 * content rect through the instantiation helper. The layout tests build on this with a row of
 * three cards, and the sprite tests with an image whose picture comes from a made asset. Many
 * checks depend on frames: some effects must be there at once, others only after the harness has
 * stepped, so the place of each step is part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Addressables/Addressables.h"
#include "engine/Objects/Pool.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Rendering/Sprite.h"
#include "engine/Rendering/Texture2D.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/ContentSizeFitter.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/GraphicRaycaster.h"
#include "engine/UI/HorizontalLayoutGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/UI/ElementBaseInstantiationHelper.h"
#include "korvanta/UI/LayoutHelperManager.h"
#include "korvanta/UI/NonDrawingGraphic.h"
#include "korvanta/UI/SpriteUIAddressableAtlas.h"

namespace {

using Korvanta::ElementBaseInstantiationHelper;
using Korvanta::UIComponent;

constexpr const char* CardTemplate = "ElementHelpersTest/Card";
constexpr const char* BareTemplate = "ElementHelpersTest/Bare";
constexpr const char* PictureKey = "ElementHelpersTest/Picture";

// A card that records what its Show saw of its set-up.
struct Card : UIComponent {
    int index = -1;
    // The two starting values differ on purpose. A card that was never shown keeps -2, and one
    // shown before its set-up would record -1, so the two failures can be told apart.
    int indexAtShow = -2;
    int shows = 0, hides = 0;
    void Show() override {
        UIComponent::Show();
        ++shows;
        indexAtShow = index;
    }
    void Hide() override {
        UIComponent::Hide();
        ++hides;
    }
};

class ElementHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A template is a function that fills a new object under a registered name. The card's
        // size of 200 by 100 matters beyond this line, since the layout tests compute their widths
        // and distances from it.
        Engine::Templates::Register(CardTemplate, [](Engine::SceneObject& o) {
            o.AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
            o.AddComponent<Card>();
        });
        // Has a rect but deliberately no Card, so that asking for a Card from this template takes
        // the helper's failure path.
        Engine::Templates::Register(BareTemplate, [](Engine::SceneObject& o) { o.AddComponent<Engine::RectTransform>(); });
        canvas = Engine::DefaultControls::CreateCanvas("Canvas");
        content = Engine::DefaultControls::CreateRect("Content", canvas->GetTransform());
    }

    // Spawns through the pool, with the index captured by value for the set-up function. The
    // set-up also runs on a card that is reused, so the index is the new one each time.
    Card* Spawn(int index, bool show) {
        return ElementBaseInstantiationHelper::InstantiateElementBaseOnPool<Card>(
            CardTemplate, [index](Card& c) { c.index = index; }, content->GetTransform(), show);
    }

    Engine::Testing::Harness h;
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(ElementHelpersTest, TheSetUpRunsBeforeTheShowAndOnlyAShownElementIsShown) {
    Card* shown = ElementBaseInstantiationHelper::InstantiateElementBase<Card>(CardTemplate, [](Card& c) { c.index = 7; },
                                                                               content->GetTransform(), true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->indexAtShow, 7);
    EXPECT_TRUE(shown->IsShown());
    EXPECT_EQ(shown->GetTransform()->Parent(), content->GetTransform());

    Card* column = Spawn(3, false);
    EXPECT_EQ(column->index, 3);
    EXPECT_EQ(column->shows, 0) << "a column spawned unshown waits for its owner";
    EXPECT_FALSE(column->IsShown());
}

TEST_F(ElementHelpersTest, PooledElementsComeBackFromThePoolAndLeaveTheirParentAtOnce) {
    std::vector<Card*> cards;
    for (int i = 0; i < 3; ++i) cards.push_back(Spawn(i, true));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(content->GetTransform()->GetChild(i), cards[i]->GetTransform()) << "spawned as the last child";

    // Takes out the first of three, so the remaining two move up to places 0 and 1. The card
    // spawned next must therefore be found at place 2, as the last child, and not back at its old
    // place.
    ElementBaseInstantiationHelper::DeSpawnElementBaseOnPool(cards[0], true);
    EXPECT_EQ(cards[0]->hides, 1);
    EXPECT_EQ(content->GetTransform()->ChildCount(), 2) << "back in its pool in the same frame";
    EXPECT_FALSE(cards[0]->GetSceneObject()->ActiveSelf());
    Card* again = Spawn(9, true);
    EXPECT_EQ(again, cards[0]) << "the parked card is used again";
    // The parked card still held index 0 from its first use. Reading 9 at its Show proves that the
    // set-up ran again, and before the Show.
    EXPECT_EQ(again->indexAtShow, 9);
    EXPECT_EQ(content->GetTransform()->GetChild(2), again->GetTransform());

    // The false skips Hide, hence the count of 0. The object itself lives until the end of the
    // frame, which is why cards[1] can still be read on the next line.
    ElementBaseInstantiationHelper::DestroyElementBase(cards[1], false);
    EXPECT_EQ(cards[1]->hides, 0);
    EXPECT_EQ(content->GetTransform()->ChildCount(), 2) << "off its parent before the frame ends";
    // The reference is taken while the card still exists and turns false once it is destroyed. The
    // raw pointer could not be used for that check after the step.
    const Engine::Ref<Card> gone(cards[1]);
    h.Step();
    EXPECT_FALSE(gone);
}

TEST_F(ElementHelpersTest, ATemplateWithoutTheElementGivesNothingAndLeavesNothingBehind) {
    // The capture has to start before the calls whose errors it counts. Each of the two calls must
    // log one error, the pooled one as well as the plain one.
    Engine::Testing::LogCapture log;
    EXPECT_EQ(ElementBaseInstantiationHelper::InstantiateElementBaseOnPool<Card>(BareTemplate, content->GetTransform(), true), nullptr);
    EXPECT_EQ(ElementBaseInstantiationHelper::InstantiateElementBase<Card>(BareTemplate, {}, content->GetTransform(), true), nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "has no"), 2);
    // Checked without a step in between, so an object built from the unsuitable template must
    // already be off the parent when the call returns.
    EXPECT_EQ(content->GetTransform()->ChildCount(), 0);
}

// A row of three cards laid out by a horizontal group and a fitter that stay switched off.
class LayoutHelperTest : public ElementHelpersTest {
protected:
    void SetUp() override {
        ElementHelpersTest::SetUp();
        row = content->GetSceneObject()->AddComponent<Engine::HorizontalLayoutGroup>();
        row->spacing = 20;
        // With control and forced expansion off, the cards keep their own size. The row's width
        // then follows from the card width and the spacing alone.
        row->childControlWidth = row->childControlHeight = false;
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        fitter = content->GetSceneObject()->AddComponent<Engine::ContentSizeFitter>();
        fitter->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
        // Both are switched off before the cards are spawned, so nothing is laid out until the
        // helper does it.
        row->SetEnabled(false);
        fitter->SetEnabled(false);
        helper = content->GetSceneObject()->AddComponent<Korvanta::LayoutHelperManager>();
        helper->layoutGroups = {row, fitter};
        helper->_rectTransform = content;
        for (int i = 0; i < 3; ++i) Spawn(i, true);
    }

    Engine::HorizontalLayoutGroup* row = nullptr;
    Engine::ContentSizeFitter* fitter = nullptr;
    Korvanta::LayoutHelperManager* helper = nullptr;
};

TEST_F(LayoutHelperTest, ShowLaysTheBlockOutOnceAndLeavesItsGroupsOff) {
    helper->Show();
    EXPECT_TRUE(helper->IsShown());
    EXPECT_FALSE(row->Enabled());
    EXPECT_FALSE(fitter->Enabled());
    // Three cards and the two gaps between them give 600 + 40 = 640. The fitter sets this width,
    // so the check shows that it ran along with the group.
    EXPECT_FLOAT_EQ(content->GetRect().width, 3 * 200 + 2 * 20);
    const float second = content->GetTransform()->GetChild(1)->LocalPosition().x;
    const float first = content->GetTransform()->GetChild(0)->LocalPosition().x;
    EXPECT_FLOAT_EQ(second - first, 220);
    h.Step(2);
    // The later position is measured against `first` as it was before the two frames. A row that
    // had shifted as a whole would therefore fail too.
    EXPECT_FLOAT_EQ(content->GetTransform()->GetChild(1)->LocalPosition().x - first, 220) << "the places stay while the groups are off";
}

TEST_F(LayoutHelperTest, SwitchingOffWaitsForTheEndOfTheFrameAndNeedsAnActiveObject) {
    // The groups come on within the call and go off only when the frame ends, which leaves them
    // one frame to lay out their children.
    helper->TriggerLayoutGroup();
    EXPECT_TRUE(row->Enabled());
    h.Step();
    EXPECT_FALSE(row->Enabled());
    EXPECT_FALSE(fitter->Enabled());

    // The order matters: the groups are switched on while the object is active, and only then is
    // it deactivated. The request to switch them off then finds no object to run its routine on.
    helper->SetLayoutGroupsActive(true);
    content->GetSceneObject()->SetActive(false);
    helper->SetLayoutGroupsActive(false);
    h.Step();
    EXPECT_TRUE(row->Enabled()) << "no routine runs on an inactive object, so the groups stay on";
    EXPECT_TRUE(fitter->Enabled());
}

class SpriteAtlasTest : public ElementHelpersTest {
protected:
    void SetUp() override {
        ElementHelpersTest::SetUp();
        Engine::SceneObject::Create("Routines")->AddComponent<Korvanta::Helper::CoroutineHelper>()->Init();
        image = Engine::DefaultControls::CreateImage("Thumbnail", canvas->GetTransform());
        atlas = image->GetSceneObject()->AddComponent<Korvanta::UI::SpriteUIAddressableAtlas>();
        atlas->image = image;
        picture = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(64, 32), Engine::Rect(0, 0, 64, 32), {0.5f, 0.5f});
        // The asset is made by a function that hands out the fixture's own sprite, so the tests
        // can compare the image's sprite with `picture` directly.
        Engine::Addressables::RegisterMadeAsset(PictureKey, [this] { return std::static_pointer_cast<Engine::Object>(picture); });
    }
    // The registered function captures `this`. It has to be taken out before the fixture is
    // destroyed, or a later load of the key would reach into a dead object.
    void TearDown() override { Engine::Addressables::UnregisterMadeAsset(PictureKey); }

    Engine::Image* image = nullptr;
    Korvanta::UI::SpriteUIAddressableAtlas* atlas = nullptr;
    std::shared_ptr<Engine::Sprite> picture;
};

TEST_F(SpriteAtlasTest, AnEmptyKeyLeavesTheImageOffAndALaterSpriteSwitchesItOn) {
    atlas->Init(Engine::AssetReference(), "Object");
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(atlas->IsLoading());
    // A sprite given directly needs no load, so the image must be on without a step in between.
    atlas->Init(picture);
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(image->GetSprite(), picture);
}

TEST_F(SpriteAtlasTest, AnAddressableSpriteShowsWhenItsLoadCompletesUnlessReleasedBefore) {
    atlas->useNativeSize = true;
    atlas->Init(Engine::AssetReference(PictureKey), "Object");
    EXPECT_TRUE(atlas->IsLoading());
    h.Step();
    EXPECT_TRUE(image->Enabled());
    EXPECT_EQ(image->GetSprite(), picture);
    EXPECT_EQ(image->GetRectTransform()->SizeDelta(), Engine::Vector2(64, 32)) << "resized to the picture";

    atlas->Init(Engine::AssetReference(PictureKey), "Object");
    EXPECT_FALSE(image->Enabled()) << "the previous picture goes at once";
    // The release comes before the step in which the load would complete; the first half of the
    // test shows that one step is enough for it. The two steps that follow give a late result time
    // to turn up.
    atlas->ReleaseAddressable();
    h.Step(2);
    EXPECT_FALSE(image->Enabled()) << "a released load never shows";
    EXPECT_EQ(image->GetSprite(), nullptr);
}

TEST_F(SpriteAtlasTest, EachTextureInitFreesTheSpriteMadeBefore) {
    auto texture = std::make_shared<Engine::Texture2D>(128, 64);
    atlas->Init(texture);
    // A weak pointer is used so that the test does not keep the sprite alive itself. With a shared
    // one, expired() could never become true.
    const std::weak_ptr<Engine::Sprite> first = atlas->GeneratedSprite();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(first.lock()->GetRect(), Engine::Rect(0, 0, 128, 64));
    EXPECT_EQ(first.lock()->Pivot(), Engine::Vector2(0.5f, 0.5f));
    // The same texture is passed again, and a new sprite is made all the same. For the old one to
    // expire, the image must have let go of it as well as the atlas.
    atlas->Init(texture);
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(image->GetSprite(), atlas->GeneratedSprite());
    atlas->ReleaseAddressable();
    EXPECT_EQ(atlas->GeneratedSprite(), nullptr);
    EXPECT_FALSE(image->Enabled());
}

TEST_F(ElementHelpersTest, ANonDrawingGraphicDrawsNothingButTakesThePointer) {
    auto* area = Engine::DefaultControls::CreateRect("HitArea", canvas->GetTransform());
    area->SetSizeDelta({300, 300});
    auto* graphic = area->GetSceneObject()->AddComponent<NonDrawingGraphic>();
    graphic->SetVerticesDirty();
    // Asks for the geometry directly instead of waiting for a frame. The raycast below then shows
    // that the rect, not drawn quads, decides what the pointer hits.
    EXPECT_EQ(graphic->UpdateGeometry(1.0f).QuadCount(), 0);
    EXPECT_EQ(Engine::GraphicRaycaster::Raycast(area->WorldRect().Center()), graphic);
}

}  // namespace
