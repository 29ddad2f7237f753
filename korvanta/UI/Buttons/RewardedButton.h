#pragma once

#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "korvanta/UI/Buttons/ButtonController.h"

namespace Engine {
class SceneObject;
}

namespace Korvanta {

// A button that offers a reward for a rewarded video. It can be pressed only while the ad controller
// reports a video ready, with a "not available" overlay otherwise; after each show it asks again up
// to five times, 2 s of scaled time apart (a paused game holds them), and whenever a video becomes
// ready. What a click requests is bound by its owner; its own click only sounds.
class RewardedButton : public ButtonController {
public:
    // Designer-set.
    Engine::Ref<Engine::SceneObject> notAvailablePanel;  // may be empty

    static constexpr int MaxCheckCount = 5;  // re-checks after one show

    void Show() override;
    void Hide() override;
    // Interactable exactly while a video is ready; otherwise the overlay, and another re-check
    // while the series has some left.
    virtual void SetButton();

    int CheckCount() const { return _checkCount; }

protected:
    // Handlers of the hub.
    void OnRewardedReady();

private:
    Engine::Routine Recheck();

    // Run time.
    int _checkCount = 0;  // re-checks done since the last show
    // Made once: 2 s of scaled time.
    const Engine::WaitForSeconds _checkTime{2.0f};
};

}  // namespace Korvanta
