/*
 * Assembles the objects that outlive a single screen and wires them together by hand. Each manager
 * is created as a child of one root, given the assets or clips it needs, and registered with the
 * ReferenceManager, through which the others can reach it. The interface is built first and its
 * loading controller is carried through to be registered near the end. GlobalManager receives the
 * finished ReferenceManager as the closing step.
 */
#include "content/Scenes/FirstScene.h"

#include <memory>

#include "content/Audio/GeneratedClips.h"
#include "content/UI/GlobalUI.h"
#include "content/UI/ThumbnailStudio.h"
#include "engine/Audio/AudioMixerGroup.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Storage/Resources.h"
#include "engine/UI/SoundGroup.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/GlobalAudioManager.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Core/GlobalManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/GlobalSettingsManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/ScriptableObjects/ActiveRaceHolderSO.h"
#include "korvanta/ScriptableObjects/AllQualityLevelsHolderSO.h"
#include "korvanta/ScriptableObjects/AnalyticsVariablesSO.h"
#include "korvanta/ScriptableObjects/GeneralProjectSettingsSO.h"
#include "korvanta/ScriptableObjects/RemoteConfigHolderSO.h"
#include "korvanta/ThirdParty/ThirdPartyManager.h"
#include "korvanta/UI/GlobalUIManager.h"
#include "korvanta/UI/LoadingUIController.h"

namespace Content {

namespace {

// Creates a named child under the root and returns its new component rather than the object, so
// the caller can fill in fields and register it in one expression.
template <class T>
T* AddChildWith(Engine::SceneObject& root, const char* name) {
    return Engine::SceneObject::Create(name, root.GetTransform())->AddComponent<T>();
}

}  // namespace

void BuildFirstScene(Engine::Scene) {
    using namespace Korvanta;
    // The interface's canvas first, so it is awake by the time the persistent root starts the game.
    LoadingUIController* loading = GlobalUI::Build();
    // Created without a parent, so it stands beside the GlobalManager root and is not registered
    // with the references.
    Engine::SceneObject::Create("ThumbnailStudio")->AddComponent<ThumbnailStudio>();
    Engine::SceneObject* root = Engine::SceneObject::Create("GlobalManager");
    auto* refs = root->AddComponent<ReferenceManager>();
    // The routine runner shares the root object with the references instead of getting a child of
    // its own.
    auto* routines = root->AddComponent<Helper::CoroutineHelper>();

    refs->SetGeneralProjectSettingsSO(Engine::Resources::Load<GeneralProjectSettingsSO>("GeneralProjectSettingsSO"));
    refs->SetActiveRaceHolder(Engine::Resources::Load<ActiveRaceHolderSO>("ActiveRaceHolderSO"));
    refs->SetCoroutineHelper(routines);
    // Kept in a local because its variables asset is assigned before it is registered; managers
    // that need no such data are created and registered in one line.
    auto* analytics = AddChildWith<AnalyticsManager>(*root, "AnalyticsManager");
    analytics->analyticsVariables = Engine::Resources::Load<AnalyticsVariablesSO>("AnalyticsVariablesSO");
    refs->SetAnalyticsManager(analytics);
    auto* thirdParty = AddChildWith<ThirdPartyManager>(*root, "ThirdPartyManager");
    thirdParty->remoteConfigHolder = Engine::Resources::Load<RemoteConfigHolderSO>("RemoteConfigHolderSO");
    refs->SetThirdPartyManager(thirdParty);
    refs->SetGlobalSceneManager(AddChildWith<GlobalSceneManager>(*root, "GlobalSceneManager"));
    refs->SetTimeManager(AddChildWith<TimeManager>(*root, "TimeManager"));
    refs->SetGlobalInputManager(AddChildWith<GlobalInputManager>(*root, "GlobalInputManager"));
    auto* audio = AddChildWith<GlobalAudioManager>(*root, "GlobalAudioManager");
    // The mixer group and the click sound are set up in code here, with the clip coming from
    // GeneratedClips rather than from a loaded resource.
    audio->audioMixerGroupUI = Engine::AudioMixerGroup::Create("UI");
    audio->buttonClick.name = "Button Click";
    audio->buttonClick.clips = {GeneratedClips::Click()};
    audio->buttonClick.volume = 0.6f;
    refs->SetGlobalAudioManager(audio);
    auto* settings = AddChildWith<GlobalSettingsManager>(*root, "GlobalSettingsManager");
    settings->allQualityLevelsHolder = Engine::Resources::Load<AllQualityLevelsHolderSO>("AllQualityLevelsHolderSO");
    refs->SetGlobalSettingsManager(settings);

    refs->SetGlobalUIManager(AddChildWith<GlobalUIManager>(*root, "GlobalUIManager"));
    // This controller came from GlobalUI::Build, so it is only registered here and no child is
    // created for it.
    refs->SetLoadingUIController(loading);

    // Added last so that every component above exists when its Awake starts the game; Awake order
    // does not matter to it, as it only calls the managers' explicit Init operations.
    root->AddComponent<GlobalManager>()->referenceManager = refs;
}

}  // namespace Content
