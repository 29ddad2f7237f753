/*
 * Builds the level selection screen and hands its parts to the controller. The backdrop is added
 * to the view first, followed by the title, the back button and the scrolled row. The row is left
 * without columns: the controller gets the content, the layout helper and the column template to
 * fill it with.
 */
#include "content/UI/LevelMapView.h"

#include <string>

#include "content/UI/MainMenuTemplates.h"
#include "content/UI/MenuStyle.h"
#include "content/UI/MenuView.h"
#include "content/UI/ScreenEventButton.h"
#include "engine/Animation/TweenAnimation.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "korvanta/Helper/GameEventNameStrings.h"
#include "korvanta/UI/BlurredBackground.h"
#include "korvanta/UI/ChallengeModeViewController.h"
#include "korvanta/UI/LayoutHelperManager.h"

namespace Content {

namespace {

constexpr float MapWidth = 1700;  // reference pixels
constexpr float MapHeight = 700;  // reference pixels

}  // namespace

Korvanta::ChallengeModeViewController* LevelMapView::Build(Engine::Transform* canvas, Engine::View*& view) {
    using Names = Korvanta::Helper::GameEventNameStrings;
    auto* map = MenuView::Add<Korvanta::ChallengeModeViewController>(canvas, Name, view);
    Engine::Transform* root = map->GetTransform();
    map->blurredBackground = MenuStyle::BlurredBackdrop(root);
    MenuStyle::Title("Title", root, "SELECT LEVEL");
    Engine::Button* back = MenuStyle::IconButton("BackButton", root, "ArrowLeft", MenuStyle::PanelColour, {0, 1}, {110, -110}, 150);
    // Going back is a screen event sent from the button, so no handler of the controller is
    // attached to it here.
    ScreenEventButton::AddTo(*back, std::string(Names::OnGoToModes));
    MenuStyle::Clicks(*back);

    Korvanta::LayoutHelperManager* layout = nullptr;
    Engine::ScrollRect* scroll =
        MenuStyle::ScrolledRow("LevelList", root, {0.5f, 0.5f}, {0, -60}, {MapWidth, MapHeight}, MainMenuTemplates::ColumnHeight, 40, layout);
    map->columnTemplate = MainMenuTemplates::LevelColumn;
    map->scrollViewViewport = scroll->viewport;
    map->scrollViewContent = scroll->content;
    map->layoutHelperManager = layout;
    map->scrollRect = scroll;
    // The row enters from 1900 pixels to the right, more than its own width of 1700, so its start
    // lies wholly clear of its resting place. The controller is told when the slide ends.
    Engine::TweenAnimation* entry = MenuStyle::SlideIn(*scroll->GetComponent<Engine::RectTransform>(), {1900, 0}, 0.45f);
    entry->onComplete += Engine::Delegate<void()>(map, &Korvanta::ChallengeModeViewController::OnScrollViewAnimationComplete);
    map->scrollViewAnimation = entry;
    return map;
}

}  // namespace Content
