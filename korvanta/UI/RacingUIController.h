#pragma once

#include "engine/Objects/Ref.h"
#include "engine/UI/ViewMessageType.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class View;
}

namespace Korvanta {

class CinematicViewController;
class InRaceViewController;
class ViewController;

// The racing scene's view router: the race flow has it initialise the race's views and step the
// ones with timed behaviour every frame; it turns the navigation views' show and hide messages into
// their controllers' Show and Hide.
class RacingUIController : public UIComponent {
public:
    // Designer-set.
    Engine::Ref<Korvanta::InRaceViewController> inRaceViewController;
    Engine::Ref<ViewController> preWinViewController;
    Engine::Ref<ViewController> raceWinViewController;
    Engine::Ref<ViewController> lastRaceWinViewController;
    Engine::Ref<ViewController> raceLoseViewController;
    Engine::Ref<ViewController> pauseViewController;
    Engine::Ref<Korvanta::CinematicViewController> cinematicViewController;

    Korvanta::InRaceViewController* InRaceViewController() const { return inRaceViewController.Get(); }
    Korvanta::CinematicViewController* CinematicViewController() const { return cinematicViewController.Get(); }

    void OnEnable() override;
    void OnDisable() override;

    // Marks itself initialised, then Init of the in-race, pre-win, race-win, last-race-win,
    // race-lose and pause views, in this order (the cinematic view needs none).
    void Init() override;
    // Run of the same six views.
    void Run() override;
    // The in-race view's UpdateInit, then the race-lose view's, shown or not.
    void UpdateInit(float deltaTime) override;  // seconds, scaled frame time

    void OnViewMessage(Engine::ViewMessageType type, Engine::View* view);

private:
    template <class F>
    void ForEachView(F&& f) const;
};

}  // namespace Korvanta
