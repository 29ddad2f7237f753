#include "content/UI/PauseScreen.h"

#include "content/UI/RaceScreenStyle.h"
#include "engine/Animation/TweenAnimation.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/ScreenGraph.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "korvanta/UI/PauseViewController.h"

namespace Content {

namespace {

using Style = RaceScreenStyle;

// The panel springs up from a little smaller each time the view opens.
void AddEntrance(Engine::SceneObject& panel, Korvanta::PauseViewController& view) {
    auto* grow = panel.AddComponent<Engine::TweenAnimation>();
    grow->animationType = Engine::TweenAnimation::AnimationType::Scale;
    grow->endValue = {0.85f, 0.85f, 1};
    grow->isFrom = true;
    grow->duration = 0.3f;
    grow->easeType = Engine::Ease::OutBack;
    grow->autoPlay = false;
    view.animations.emplace_back(grow);
}

// A captioned slider row: the settings' slider components of the menus take these objects over.
Engine::Slider* AddSettingRow(Engine::Transform* panel, const char* name, const char* caption, float y, float maxValue) {
    Style::CreateLabel(std::string(name) + "Label", panel, caption, 56, Style::Ink, {0.5f, 1}, {-300, y}, {360, 90})
        ->SetAlignment(Engine::TextAnchor::MiddleLeft);
    Engine::Slider* slider = Engine::DefaultControls::CreateSlider(name, panel);
    Engine::DefaultControls::Place(*slider->GetComponent<Engine::RectTransform>(), {0.5f, 1}, {0.5f, 1}, {170, y}, {520, 70});
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(maxValue);
    return slider;
}

}  // namespace

Korvanta::PauseViewController* PauseScreen::Build(Engine::Transform* parent, Engine::View*& view) {
    auto* controller = Style::CreateView<Korvanta::PauseViewController>(parent, ViewName, view);
    Engine::Transform* root = controller->GetTransform();
    Style::CreateBackdrop(root);
    Engine::Image* panel = Style::CreatePanel("Panel", root, {0, 0}, {1100, 1000});
    Engine::Transform* p = panel->GetTransform();
    Style::CreateLabel("Title", p, "PAUSED", Style::TitleFontSize, Style::Ink, {0.5f, 1}, {0, -100}, {900, 140});

    AddSettingRow(p, "SoundSlider", "SOUND", -245, 1);
    AddSettingRow(p, "QualitySlider", "QUALITY", -355, 2);

    Engine::Button* resume = Style::CreateButton("ResumeButton", p, "RESUME", Style::Go, {0.5f, 0}, {0, 430}, {760, 150});
    resume->onClick.AddListener(Engine::Delegate<void()>(+[] { Engine::ScreenGraph::SendGameEvent(PauseScreen::ResumeEvent); }));
    Engine::Button* retry = Style::CreateButton("RetryButton", p, "RETRY", Style::Plain, {0.5f, 0}, {-200, 250}, {360, 140});
    retry->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::PauseViewController::OnRetryButtonClick));
    Engine::Button* home = Style::CreateButton("HomeButton", p, "HOME", Style::Plain, {0.5f, 0}, {200, 250}, {360, 140});
    home->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::PauseViewController::OnHomeButtonClick));
    Engine::Button* skip = Style::CreateButton("SkipButton", p, "SKIP LEVEL", Style::Reward, {0.5f, 0}, {0, 90}, {760, 120}, 48);
    controller->skipLevelButton = skip;
    skip->onClick.AddListener(Engine::Delegate<void()>(controller, &Korvanta::PauseViewController::OnSkipButtonClick));

    AddEntrance(*panel->GetSceneObject(), *controller);
    return controller;
}

}  // namespace Content
