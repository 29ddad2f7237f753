#pragma once

#include <functional>
#include <string>

#include "engine/Core/Quaternion.h"
#include "engine/Core/Vector3.h"

namespace Engine {
class SceneObject;
class Transform;
}

namespace Engine::Testing {

// Gives a test a fresh engine and steps it on the virtual clock. Construction resets the whole engine
// (objects, scenes, routines, time, application settings, every registered reset hook) and opens an
// empty active scene named "Test"; destruction tears everything down again and puts back the scene
// and template registrations that existed before the test.
//
//   Engine::Testing::Harness h;
//   auto* o = Engine::SceneObject::Create("Car");
//   o->AddComponent<MyComponent>();
//   h.Step();                 // one frame at 1/60 s
//   h.StepSeconds(2.0);       // frames until 2 s of unscaled time have passed
class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` of unscaled virtual time have passed; at time
    // scale 1 that is as much game time.
    void StepSeconds(double seconds);
    // Only fixed steps: FixedUpdate, fixed-step systems (physics), fixed-step routines.
    void StepFixed(int steps = 1);
    // Runs frames until `done` holds (asked after each frame); false when it still does not after
    // `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Seconds per virtual frame (default 1/Application::TargetFrameRate()).
    void SetFrameDelta(double seconds);
    void ResetFrameDelta();

    // Shorthand for an object in the active scene.
    static SceneObject* CreateObject(const std::string& name, Transform* parent = nullptr);
};

}  // namespace Engine::Testing
