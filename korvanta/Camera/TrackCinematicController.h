#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"

namespace Engine {
class CameraBrain;
class Text;
class TimelineDirector;
class VirtualCameraBase;
}

namespace Korvanta {
class CinematicViewController;
class InRaceViewController;
}

namespace Korvanta::Camera {

class RacingCameraManager;

// The additive track's intro: a timeline of camera shots played through the racing scene's brain
// with its texts, the HUD hidden meanwhile. When it ends (or is skipped) the intro cameras drop to
// priority 9, below the race camera, and the HUD comes back: at once, or 2 s after a natural end in
// free roam.
//
// The additive track's root calls Init, then OnPlayCinematic once loading is done; the hub's
// PlayCinematic and SkipCinematic (the cinematic view's skip button) reach it too.
class TrackCinematicController : public Engine::Component {
public:
    static constexpr int DroppedPriority = 9;            // below the race camera
    static constexpr float FreeRoamUIDelay = 2.0f;       // scaled seconds

    // Editor-set.
    Engine::Ref<Engine::TimelineDirector> playableDirector;
    std::vector<Engine::Ref<Engine::Text>> texts;                    // shown during the intro
    std::vector<Engine::Ref<Engine::VirtualCameraBase>> virtualCameras;  // the intro's

    // Takes the racing camera manager and its brain and the two racing views from the racing
    // references, binds the brain to every camera track of the timeline (those the rig names by
    // default), and subscribes to the director's end and to the hub's PlayCinematic and
    // SkipCinematic. The subscriptions end with the component.
    void Init();
    // Hides the HUD and plays the intro.
    void OnPlayCinematic();
    // Stops the intro, drops its cameras and brings the HUD back at once, in free roam too.
    void OnSkipCinematic();
    // The director has stopped.
    void OnCinematicStopped();
    void SetVirtualCameraPriority(int priority);
    // Intro texts and the cinematic view hidden, the HUD shown.
    void SetUI();
    void SetTextVisibility(bool isActive);
    Engine::Routine WaitAndSetUI(float duration);  // duration: seconds of scaled time
    bool IsFreeRoam() const;

    Engine::CameraBrain* CameraRigBrain() const { return _cameraRigBrain.Get(); }

    void OnDestroy() override;

private:
    void OnPlayableDirectorStopped(Engine::TimelineDirector& director);
    void Unsubscribe();

    // Run time.
    Engine::Ref<Engine::CameraBrain> _cameraRigBrain;
    Engine::Ref<RacingCameraManager> _racingCameraManager;
    Engine::Ref<InRaceViewController> _inRaceViewController;
    Engine::Ref<CinematicViewController> _cinematicViewController;
    Engine::Ref<Engine::TimelineDirector> _subscribedDirector;  // whose end it listens to
};

}  // namespace Korvanta::Camera
