#pragma once

#include "engine/Objects/Ref.h"
#include "korvanta/UI/Buttons/RewardedButton.h"
#include "korvanta/ThirdParty/RewardedType.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine

namespace Korvanta {

class GlobalVariablesHolderSO;

// The HUD's respawn button: with respawns left it puts the vehicle back at its last checkpoint (the
// race flow counts one down); with none left it offers a refill of all of them for a rewarded video.
class RespawnButton : public RewardedButton {
public:
    // Designer-set.
    Engine::Ref<Engine::SceneObject> countArea;   // the counter, while respawns are left
    Engine::Ref<Engine::SceneObject> refillArea;  // the refill offer, while none is left
    Engine::Ref<Engine::Text> countText;          // "2/3"

    // Every race starts with the full count (the HUD calls it once per racing scene).
    void Init() override;
    void Show() override;
    // Also forgets the result of a refill asked for, so a later race's refill acts once.
    void Hide() override;
    void SetUI();
    // With respawns left a respawn needs no video: interactable, no overlay (also after the button
    // was switched off for want of a video).
    void SetButton() override;
    // Click sound; a respawn, or the refill video when none is left.
    void OnClick() override;

private:
    void OnRewardedResult(RewardedType type, bool isSuccess);

    // Run time.
    Engine::Ref<GlobalVariablesHolderSO> _globalVariablesHolder;
};

}  // namespace Korvanta
