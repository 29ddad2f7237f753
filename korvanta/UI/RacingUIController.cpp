/*
 * Passes the race flow's calls on to the racing scene's views and hands the views' messages to
 * ViewRouting. Init and Run share one list of views through ForEachView, while UpdateInit reaches
 * two of them directly. Messages arrive only between OnEnable and OnDisable.
 */
#include "korvanta/UI/RacingUIController.h"

#include "engine/UI/View.h"
#include "korvanta/UI/CinematicViewController.h"
#include "korvanta/UI/InRaceViewController.h"
#include "korvanta/UI/ViewRouting.h"

namespace Korvanta {

void RacingUIController::OnEnable() {
    // The event is static and can outlive this object, so OnDisable has to remove an equal
    // delegate, built from the same object and method.
    Engine::View::OnViewMessage += Engine::Delegate<void(Engine::ViewMessageType, Engine::View*)>(this, &RacingUIController::OnViewMessage);
}

void RacingUIController::OnDisable() {
    Engine::View::OnViewMessage -= Engine::Delegate<void(Engine::ViewMessageType, Engine::View*)>(this, &RacingUIController::OnViewMessage);
}

template <class F>
void RacingUIController::ForEachView(F&& f) const {
    // The array order is the call order. A view added here gets both Init and Run; an unset
    // reference comes out null and is skipped.
    ViewController* views[] = {inRaceViewController.Get(),      preWinViewController.Get(),   raceWinViewController.Get(),
                               lastRaceWinViewController.Get(), raceLoseViewController.Get(), pauseViewController.Get()};
    for (ViewController* view : views)
        if (view) f(*view);
}

void RacingUIController::Init() {
    UIComponent::Init();
    ForEachView([](ViewController& view) { view.Init(); });
}

void RacingUIController::Run() {
    ForEachView([](ViewController& view) { view.Run(); });
}

void RacingUIController::UpdateInit(float deltaTime) {
    if (Korvanta::InRaceViewController* inRace = inRaceViewController.Get()) inRace->UpdateInit(deltaTime);
    if (ViewController* lose = raceLoseViewController.Get()) lose->UpdateInit(deltaTime);
}

void RacingUIController::OnViewMessage(Engine::ViewMessageType type, Engine::View* view) { ViewRouting::Route(type, view); }

}  // namespace Korvanta
