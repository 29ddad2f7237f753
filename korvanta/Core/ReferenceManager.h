#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "korvanta/Interface/IInit.h"

namespace Korvanta {

class GeneralProjectSettingsSO;
class ActiveRaceHolderSO;
class GlobalSceneManager;
class GlobalUIManager;
class LoadingUIController;
class TimeManager;
class GlobalInputManager;
class GlobalAudioManager;
class AnalyticsManager;
class ThirdPartyManager;
class GlobalSettingsManager;
namespace Helper {
class CoroutineHelper;
}

// The one place that holds the persistent root's links to the global managers and the project's
// shared data assets. The links are content: the scene builder of the boot scene sets them, the code
// only reads them. The first live instance to Init stays registered; later ones are ignored.
class ReferenceManager : public Engine::Component, public IInit {
public:
    // The registered instance, or null when none is registered or it has been destroyed.
    static ReferenceManager* Instance();
    static void SetInstance(ReferenceManager* instance);

    // Registers this instance unless a live one is registered already.
    void Init() override;

    Korvanta::GeneralProjectSettingsSO* GeneralProjectSettingsSO() const { return generalProjectSettingsSO.Get(); }
    Korvanta::ActiveRaceHolderSO* ActiveRaceHolder() const { return activeRaceHolder.Get(); }
    Korvanta::GlobalSceneManager* GlobalSceneManager() const { return globalSceneManager.Get(); }
    Korvanta::Helper::CoroutineHelper* CoroutineHelper() const { return coroutineHelper.Get(); }
    Korvanta::GlobalUIManager* GlobalUIManager() const { return globalUIManager.Get(); }
    Korvanta::LoadingUIController* LoadingUIController() const { return loadingUIController.Get(); }
    Korvanta::TimeManager* TimeManager() const { return timeManager.Get(); }
    Korvanta::GlobalInputManager* GlobalInputManager() const { return globalInputManager.Get(); }
    Korvanta::GlobalAudioManager* GlobalAudioManager() const { return globalAudioManager.Get(); }
    Korvanta::AnalyticsManager* AnalyticsManager() const { return analyticsManager.Get(); }
    Korvanta::ThirdPartyManager* ThirdPartyManager() const { return thirdPartyManager.Get(); }
    Korvanta::GlobalSettingsManager* GlobalSettingsManager() const { return globalSettingsManager.Get(); }

    // Linking, for the content that builds the persistent root. Taking a Ref lets the caller, which
    // knows the complete type, make it.
    void SetGeneralProjectSettingsSO(Engine::Ref<Korvanta::GeneralProjectSettingsSO> value) { generalProjectSettingsSO = value; }
    void SetActiveRaceHolder(Engine::Ref<Korvanta::ActiveRaceHolderSO> value) { activeRaceHolder = value; }
    void SetGlobalSceneManager(Engine::Ref<Korvanta::GlobalSceneManager> value) { globalSceneManager = value; }
    void SetCoroutineHelper(Engine::Ref<Korvanta::Helper::CoroutineHelper> value) { coroutineHelper = value; }
    void SetGlobalUIManager(Engine::Ref<Korvanta::GlobalUIManager> value) { globalUIManager = value; }
    void SetLoadingUIController(Engine::Ref<Korvanta::LoadingUIController> value) { loadingUIController = value; }
    void SetTimeManager(Engine::Ref<Korvanta::TimeManager> value) { timeManager = value; }
    void SetGlobalInputManager(Engine::Ref<Korvanta::GlobalInputManager> value) { globalInputManager = value; }
    void SetGlobalAudioManager(Engine::Ref<Korvanta::GlobalAudioManager> value) { globalAudioManager = value; }
    void SetAnalyticsManager(Engine::Ref<Korvanta::AnalyticsManager> value) { analyticsManager = value; }
    void SetThirdPartyManager(Engine::Ref<Korvanta::ThirdPartyManager> value) { thirdPartyManager = value; }
    void SetGlobalSettingsManager(Engine::Ref<Korvanta::GlobalSettingsManager> value) { globalSettingsManager = value; }

private:
    // Editor-set links.
    Engine::Ref<Korvanta::GeneralProjectSettingsSO> generalProjectSettingsSO;
    Engine::Ref<Korvanta::ActiveRaceHolderSO> activeRaceHolder;
    Engine::Ref<Korvanta::GlobalSceneManager> globalSceneManager;
    Engine::Ref<Korvanta::Helper::CoroutineHelper> coroutineHelper;
    Engine::Ref<Korvanta::GlobalUIManager> globalUIManager;
    Engine::Ref<Korvanta::LoadingUIController> loadingUIController;
    Engine::Ref<Korvanta::TimeManager> timeManager;
    Engine::Ref<Korvanta::GlobalInputManager> globalInputManager;
    Engine::Ref<Korvanta::GlobalAudioManager> globalAudioManager;
    Engine::Ref<Korvanta::AnalyticsManager> analyticsManager;
    Engine::Ref<Korvanta::ThirdPartyManager> thirdPartyManager;
    Engine::Ref<Korvanta::GlobalSettingsManager> globalSettingsManager;
};

}  // namespace Korvanta
