/*
 * Boots the game from one persistent object and then relays the frame callbacks. Awake sets up the
 * ReferenceManager first, because the managers started after it are looked up through it. The
 * consent request goes out next and start-up continues without its answer, which returns later
 * through OnConsentInfoUpdated and OnConsentFormDismissed and ends at the ThirdPartyManager.
 */
#include "korvanta/Core/GlobalManager.h"

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Application.h"
#include "engine/Runtime/Time.h"
#include "engine/Services/ConsentPlatform.h"
#include "korvanta/Analytics/AnalyticsManager.h"
#include "korvanta/Core/GlobalAudioManager.h"
#include "korvanta/Core/GlobalInputManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/Core/GlobalSettingsManager.h"
#include "korvanta/Core/ReferenceManager.h"
#include "korvanta/Core/TimeManager.h"
#include "korvanta/Helper/CoroutineHelper.h"
#include "korvanta/SaveSystem/SaveManager.h"
#include "korvanta/ThirdParty/ThirdPartyManager.h"
#include "korvanta/UI/GlobalUIManager.h"

namespace Korvanta {

namespace {

// A missing link is a content fault; the start-up goes on with the other managers so one missing
// piece does not also take the rest of the game down.
template <class T>
T* Linked(T* manager, const char* name) {
    // Hands the pointer back unchanged, null included, so the if around each call both logs a
    // missing link and skips that manager's start.
    if (!manager) Engine::Log::Error(std::string("GlobalManager: ReferenceManager has no ") + name + " linked");
    return manager;
}

}  // namespace

void GlobalManager::Awake() {
    Engine::DontDestroyOnLoad(GetSceneObject());
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
    // Set before the first consent request, because the callbacks below reach into managers and
    // object references that belong to the main thread.
    Engine::ConsentPlatform::SetDeliverOnMainThread(true);

    if (!referenceManager) {
        Engine::Log::Error("GlobalManager: no ReferenceManager linked; the game cannot start");
        return;
    }
    referenceManager->Init();
    if (auto* routines = Linked(referenceManager->CoroutineHelper(), "CoroutineHelper")) routines->Init();

    HandleConsentPlatform();
    OnConsentConfirmed();
}

void GlobalManager::OnConsentConfirmed() {
    ReferenceManager* refs = referenceManager.Get();
    if (!refs) return;
    if (auto* m = Linked(refs->AnalyticsManager(), "AnalyticsManager")) m->Init();
    if (auto* m = Linked(refs->ThirdPartyManager(), "ThirdPartyManager")) m->InitializeControllers();
    if (auto* m = Linked(refs->GlobalUIManager(), "GlobalUIManager")) m->Init();
    // This Init already starts loading the start scene and subscribes to the scene roots, so the
    // load is under way while the managers below are still being initialised.
    if (auto* m = Linked(refs->GlobalSceneManager(), "GlobalSceneManager")) m->Init();
    if (auto* m = Linked(refs->TimeManager(), "TimeManager")) m->Init();
    if (auto* m = Linked(refs->GlobalInputManager(), "GlobalInputManager")) m->Init();
    if (auto* m = Linked(refs->GlobalAudioManager(), "GlobalAudioManager")) m->Init();
    // The saved progress is loaded only here: everything above runs on the data assets' editor
    // values. The start scene's objects are built in a later frame, so they see the loaded data.
    if (SaveManager* save = SaveManager::Instance()) {
        save->LoadAll();
    } else {
        Engine::Log::Error("GlobalManager: no SaveManager asset; the game runs without saved progress");
    }
    if (auto* m = Linked(refs->GlobalSettingsManager(), "GlobalSettingsManager")) m->Init();
}

void GlobalManager::Update() {
    ReferenceManager* refs = referenceManager.Get();
    if (!refs) return;
    float deltaTime = Engine::Time::DeltaTime();
    // Fetched without Linked on purpose: a missing manager was reported once at start-up, and
    // Linked would log it again every frame.
    if (GlobalSceneManager* scenes = refs->GlobalSceneManager()) scenes->UpdateInit(deltaTime);
    if (GlobalUIManager* ui = refs->GlobalUIManager()) ui->UpdateInit(deltaTime);
}

void GlobalManager::LateUpdate() {
    ReferenceManager* refs = referenceManager.Get();
    if (!refs) return;
    if (GlobalSceneManager* scenes = refs->GlobalSceneManager()) scenes->LateInit();
}

void GlobalManager::HandleConsentPlatform() {
    Engine::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // The answer can arrive long after this call. The Ref does not keep the manager alive and
    // reads as null once it is destroyed, so a late callback does nothing.
    Engine::Ref<GlobalManager> self(this);
    Engine::ConsentPlatform::RequestConsentInfoUpdate(parameters, [self](const std::optional<std::string>& error) {
        if (GlobalManager* manager = self.Get()) manager->OnConsentInfoUpdated(error);
    });
}

void GlobalManager::OnConsentInfoUpdated(const std::optional<std::string>& error) {
    // An error ends the chain here: no form is requested, and OnConsentFormDismissed does not run
    // to pass a consent state on.
    if (error) {
        Engine::Log::Error("Error " + *error);
        return;
    }
    Engine::Ref<GlobalManager> self(this);
    Engine::ConsentPlatform::LoadAndShowConsentFormIfRequired([self](const std::optional<std::string>& formError) {
        if (GlobalManager* manager = self.Get()) manager->OnConsentFormDismissed(formError);
    });
}

void GlobalManager::OnConsentFormDismissed(const std::optional<std::string>& formError) {
    // Read before formError is looked at, because a failed form does not settle the question. With
    // an error and a true answer, the ThirdPartyManager still receives true and the log line ends
    // in "True"; with no error and a false answer, it receives false and nothing is logged.
    bool canRequestAds = Engine::ConsentPlatform::CanRequestAds();
    // The ad service started before this answer; it must stop personalised ads at once when the
    // player has withdrawn consent.
    if (ReferenceManager* refs = referenceManager.Get()) {
        if (ThirdPartyManager* thirdParty = refs->ThirdPartyManager()) thirdParty->OnConsentChanged(canRequestAds);
    }
    if (formError) {
        Engine::Log::Error(std::string("ConsentPlatform.CanRequestAds after a consent form error: ") +
                           (canRequestAds ? "True" : "False"));
    } else if (canRequestAds) {
        Engine::Log::Info("ConsentPlatform: consent is in order, ads may be requested");
    }
}

}  // namespace Korvanta
