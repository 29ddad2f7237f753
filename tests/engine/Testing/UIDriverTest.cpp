/*
 * Tests that UIDriver finds widgets by name path, operates them as a player would, and gives a
 * reason when it refuses. SetUp builds one screen whose widgets are each blocked in a different
 * way, then steps the harness once. Listeners on the widgets record into plays, cardPresses and
 * changes, so a test checks the effect of an action and not just its return value. UIDriver is
 * called through static functions, and the tests read the outcome straight after a call, without
 * another step. The last test adds a screen graph and needs a second step for its start node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Objects/Templates.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/UIDriver.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/Popup.h"
#include "engine/UI/PopupCanvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/View.h"

namespace {

using Engine::DefaultControls;
using Engine::Testing::UIDriver;

// SetUp registers the template under this name and the popup list refers to it by the same name;
// tests show the popup as "Cover".
constexpr const char* CoverTemplate = "UIDriverTest/Cover";

// A garage screen: a play button, a locked button, a slider, a list of cards in a scroll view (the
// second card parked inactive, the last one scrolled out of sight), a hidden panel, and a HUD
// whose own canvas is switched off; a popup canvas above it.
class UIDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        garage = DefaultControls::CreateCanvas("Garage");
        Engine::Transform* root = garage->GetTransform();
        play = DefaultControls::CreateButton("PlayButton", root, "PLAY");
        Place(play, {0, 300});
        play->onClick.AddListener([this] { ++plays; });
        locked = DefaultControls::CreateButton("LockedButton", root, "LOCKED");
        Place(locked, {0, 150});
        // The button stays active and visible, so interactability is the only thing that can block
        // a press on it.
        locked->SetInteractable(false);
        quality = DefaultControls::CreateSlider("Quality", root);
        Place(quality, {0, 0});
        quality->onValueChanged.AddListener([this](float v) { changes.push_back(v); });

        list = DefaultControls::CreateScrollView("List", root);
        Place(list, {0, -250});
        list->GetComponent<Engine::RectTransform>()->SetSizeDelta({600, 200});
        Engine::RectTransform* content = list->content.Get();
        // The content is 1400 wide in a view of 600, which leaves 800 units to scroll sideways for
        // the drag test.
        content->SetSizeDelta({1400, 184});
        list->vertical = false;
        // The parked card lies where the next one stands; the last one is beyond the 600-wide view.
        const float left[] = {20, 320, 320, 920};
        for (int i = 0; i < 4; ++i) {
            Engine::Button* card = DefaultControls::CreateButton("Card", content->GetTransform(), "Car " + std::to_string(i));
            // The anchors and the pivot are all at the left middle, so left[i] is the card's left
            // edge. Card 2 spans 320 to 580 and fits in the view; card 3 spans 920 to 1180 and
            // lies wholly outside it.
            DefaultControls::Place(*card->GetComponent<Engine::RectTransform>(), {0, 0.5f}, {0, 0.5f}, {left[i], 0}, {260, 160},
                                   {0, 0.5f});
            // The index is captured by value, so a press records the card's creation number and
            // not its position in a path: pressing Card[1] records 2.
            card->onClick.AddListener([this, i] { cardPresses.push_back(i); });
            cards.push_back(card);
        }
        cards[1]->GetSceneObject()->SetActive(false);

        Engine::Image* panel = DefaultControls::CreatePanel("Hidden", root, Engine::Color::white());
        DefaultControls::CreateButton("Inner", panel->GetTransform(), "INNER");
        // Only the panel is switched off. The button inside it is inactive through its parent,
        // which is the case the tests ask about.
        panel->GetSceneObject()->SetActive(false);

        Engine::RectTransform* hud = DefaultControls::CreateRect("Hud", root);
        DefaultControls::Stretch(*hud);
        hudCanvas = hud->GetSceneObject()->AddComponent<Engine::Canvas>();
        Engine::Button* pause = DefaultControls::CreateButton("PauseButton", hud->GetTransform(), "II");
        Place(pause, {700, 400});
        // Disabling the canvas leaves its objects active, so the pause button is refused because
        // of its canvas and not as inactive.
        hudCanvas->SetEnabled(false);

        Engine::Templates::Register(CoverTemplate, [](Engine::SceneObject& o) {
            DefaultControls::Stretch(*o.AddComponent<Engine::RectTransform>());
            // The backdrop fills the whole popup, so while the popup is shown it covers the
            // garage's widgets.
            DefaultControls::Stretch(*DefaultControls::CreateImage("Backdrop", o.GetTransform())->GetRectTransform());
        });
        auto* popups = DefaultControls::CreateCanvas("Popups", 100)->GetSceneObject()->AddComponent<Engine::PopupCanvas>();
        popups->popupTemplates = {{"Cover", CoverTemplate}};
        // Stepped once the screen is complete, so each test starts with widgets the engine has
        // already processed.
        h.Step();
    }

    // Works for any component whose object also carries a RectTransform; the result of the lookup
    // is used unchecked, so the object must have one.
    template <class T>
    static void Place(T* widget, Engine::Vector2 at) {
        widget->template GetComponent<Engine::RectTransform>()->SetAnchoredPosition(at);
    }

    // The harness exists before SetUp runs and lasts for the whole test. The pointers below only
    // refer to widgets; the fixture never deletes them.
    Engine::Testing::Harness h;
    Engine::Canvas* garage = nullptr;
    Engine::Canvas* hudCanvas = nullptr;
    Engine::Button* play = nullptr;
    Engine::Button* locked = nullptr;
    Engine::Slider* quality = nullptr;
    Engine::ScrollRect* list = nullptr;
    std::vector<Engine::Button*> cards;
    int plays = 0;
    std::vector<float> changes;
    std::vector<int> cardPresses;
};

TEST_F(UIDriverTest, NamePathsStartAtACanvasOrBelowItAndIndicesCountActiveSiblings) {
    EXPECT_EQ(UIDriver::Find("Garage/PlayButton"), play->GetSceneObject());
    EXPECT_EQ(UIDriver::Find("PlayButton"), play->GetSceneObject());
    const std::string cardsPath = "Garage/List/Viewport/Content/";
    // Four siblings are named Card. A bare name means the first one, and since the inactive card
    // is skipped, [0], [1] and [2] are cards 0, 2 and 3, while [3] is past the end.
    EXPECT_EQ(UIDriver::Find(cardsPath + "Card"), cards[0]->GetSceneObject());
    EXPECT_EQ(UIDriver::Find(cardsPath + "Card[0]"), cards[0]->GetSceneObject());
    EXPECT_EQ(UIDriver::Find(cardsPath + "Card[1]"), cards[2]->GetSceneObject()) << "the parked card does not count";
    EXPECT_EQ(UIDriver::Find(cardsPath + "Card[2]"), cards[3]->GetSceneObject());
    EXPECT_EQ(UIDriver::Find("Garage/Hidden/Inner")->GetName(), "Inner") << "inactive objects are found too";
    EXPECT_EQ(UIDriver::Text(cardsPath + "Card[1]"), "Car 2") << "the label below the button";

    std::string why;
    EXPECT_EQ(UIDriver::Find(cardsPath + "Card[3]", &why), nullptr);
    EXPECT_EQ(why, "no object at '" + cardsPath + "Card[3]'");
    // Malformed paths get a different message from paths that are well formed but lead nowhere: an
    // empty path or part, an index that is not a number or is negative, an index without a name,
    // an unclosed bracket.
    for (const char* bad : {"", "Garage//PlayButton", "Card[x]", "Card[-1]", "[0]", "Card[1"}) {
        // Cleared so that the message from the previous path cannot satisfy the check.
        why.clear();
        EXPECT_EQ(UIDriver::Find(bad, &why), nullptr) << bad;
        EXPECT_NE(why.find("is not a path of names"), std::string::npos) << bad << ": " << why;
    }
}

TEST_F(UIDriverTest, APressGoesThroughOnlyToAButtonAPlayerCouldTap) {
    ASSERT_TRUE(UIDriver::Press("Garage/PlayButton"));
    EXPECT_EQ(plays, 1);
    ASSERT_TRUE(UIDriver::Press("Garage/List/Viewport/Content/Card[1]"));
    EXPECT_EQ(cardPresses, std::vector<int>{2});

    // Shown only after the two successful presses, which it would block. From here on everything
    // in the garage is covered, yet only the last case reports that: the more specific reasons
    // have to win over being covered.
    Engine::Popup::Get("Cover")->Show();
    const std::string cardsPath = "Garage/List/Viewport/Content/";
    struct Refusal {
        std::string path;
        std::string reason;
    };
    const Refusal refusals[] = {
        {"Garage/Nothing", "no object at 'Garage/Nothing'"},
        {"Garage/Hidden/Inner", "'Garage/Hidden/Inner' is inactive"},
        {"Garage/Hud/PauseButton", "the canvas 'Garage/Hud' is disabled"},
        {"Garage/LockedButton", "'Garage/LockedButton' is not interactable"},
        {"Garage/Quality", "'Garage/Quality' is not a button"},
        {cardsPath + "Card[2]", "'" + cardsPath + "Card[2]' is outside its viewport"},
        {"Garage/PlayButton", "'Garage/PlayButton' is covered by 'Popups/Cover/Backdrop' (popup 'Cover')"},
    };
    for (const Refusal& r : refusals) {
        const UIDriver::Result result = UIDriver::Press(r.path);
        EXPECT_FALSE(result) << r.path;
        EXPECT_EQ(result.reason, r.reason) << r.path;
    }
    // Both counts are still those of the two presses made before the popup appeared.
    EXPECT_EQ(plays, 1) << "a refused press does nothing";
    EXPECT_EQ(cardPresses.size(), 1u);
}

TEST_F(UIDriverTest, SlidersDragsAndReadBacksActLikeAPlayerAndShowTheState) {
    ASSERT_TRUE(UIDriver::SetSlider("Garage/Quality", 0.75f));
    // The listener ran exactly once. 0.75 has an exact binary form, so comparing the floats for
    // equality is sound.
    EXPECT_EQ(changes, std::vector<float>{0.75f});
    EXPECT_FALSE(UIDriver::SetSlider("Garage/PlayButton", 1.0f));

    Engine::RectTransform* content = list->content.Get();
    const float before = content->AnchoredPosition().x;
    ASSERT_TRUE(UIDriver::Drag("Garage/List", {-200, 0}));
    // The drag is 200 units to the left; the check asks for more than half of that, not for an
    // exact distance.
    EXPECT_LT(content->AnchoredPosition().x, before - 100) << "the list follows the finger to the left";

    EXPECT_TRUE(UIDriver::IsActive("Garage/PlayButton"));
    EXPECT_FALSE(UIDriver::IsActive("Garage/Hidden/Inner"));
    // A path that leads nowhere answers false, just like an inactive object; Find is the call that
    // tells the two apart.
    EXPECT_FALSE(UIDriver::IsActive("Garage/Nothing"));
    EXPECT_TRUE(UIDriver::IsInteractable("Garage/PlayButton"));
    EXPECT_FALSE(UIDriver::IsInteractable("Garage/LockedButton"));
    EXPECT_TRUE(UIDriver::IsCanvasEnabled("Garage/PlayButton"));
    EXPECT_FALSE(UIDriver::IsCanvasEnabled("Garage/Hud/PauseButton"));
    EXPECT_EQ(UIDriver::Text("Garage/PlayButton"), "PLAY");
    EXPECT_EQ(UIDriver::Text("Garage/Quality"), std::nullopt) << "no label";
}

TEST_F(UIDriverTest, TheNodeViewsAndPopupsShownAreReadBack) {
    // Without a screen graph the current node is an empty string, not an error.
    EXPECT_EQ(UIDriver::CurrentNode(), "");
    auto* view = DefaultControls::CreateRect("Settings", garage->GetTransform())->GetSceneObject()->AddComponent<Engine::View>();
    auto* graph = garage->GetSceneObject()->AddComponent<Engine::ScreenGraph>();
    graph->nodes = {{"MainMenu", {}, {}, true}, {"Settings", {view}, {}, false}};
    // The first field is empty, yet the transition is taken while MainMenu is current, so it does
    // not have to name the node being left.
    graph->transitions = {{"", "OnSettings", "Settings"}};
    graph->startNode = "MainMenu";
    // The graph has to be filled in before this step, after which it stands at its start node. The
    // event and the popup below show up without a further step.
    h.Step();
    EXPECT_EQ(UIDriver::CurrentNode(), "MainMenu");
    EXPECT_TRUE(UIDriver::ShownViews().empty());
    Engine::ScreenGraph::SendGameEvent("OnSettings");
    Engine::Popup::Get("Cover")->Show();
    EXPECT_EQ(UIDriver::CurrentNode(), "Settings");
    EXPECT_EQ(UIDriver::ShownViews(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(UIDriver::ShownPopups(), std::vector<std::string>{"Cover"});
    EXPECT_TRUE(UIDriver::IsViewShown("Settings"));
    EXPECT_TRUE(UIDriver::IsPopupShown("Cover"));
    EXPECT_FALSE(UIDriver::IsPopupShown("Settings"));
}

}  // namespace
