#pragma once

// Private to engine/Physics: the system that runs every wheel collider once per fixed step, before
// the physics step: rays and suspension body by body, then the tyres' sub-steps of many bodies at
// once, then each body's impulses.

#include <cstddef>
#include <vector>

namespace Engine {

class Rigidbody;
class WheelCollider;

class WheelSystem {
public:
    static std::vector<WheelCollider*>& Wheels();
    static void Register(WheelCollider* w);
    static void Unregister(WheelCollider* w);
    static void Configure(Rigidbody* body, float threshold, int below, int above);
    static void Step(float dt);

    // Tests only: every body's step finished before the next body's begins, as if no two bodies
    // were ever solved side by side.
    static void SolveOneBodyAtATimeForTesting(bool oneAtATime);

private:
    struct BodyWheels {
        Rigidbody* body = nullptr;
        std::vector<WheelCollider*> wheels;
    };
    struct BodyFrame;
    struct Work;
    struct BodyStep;
    static size_t GroupByBody(std::vector<BodyWheels>& bodies);
    static void StepBodies(const BodyWheels* bodies, size_t count, float dt);
    static void Prepare(Rigidbody* body, WheelCollider* const* wheels, int count, float dt, BodyStep& out);
    static Work Contact(WheelCollider* wc, const BodyFrame& frame, int wheelCount);
    static void PackLanes(const BodyFrame& frame, float share, float h, float dt, BodyStep& out);
    static void Finish(BodyStep* steps, size_t count, float dt);
    static void Apply(BodyStep& step, float dt);
};

}  // namespace Engine
