#pragma once

// Private to engine/Physics: the system that runs every wheel collider once per fixed step, before
// the physics step: rays, suspension, and the tyres' sub-steps, body by body.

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

private:
    struct BodyFrame;
    struct Work;
    struct LaneProblem;
    static void SimulateBody(Rigidbody* body, WheelCollider* const* wheels, int count, float dt);
    static Work Contact(WheelCollider* wc, const BodyFrame& frame, int wheelCount);
    static void PackLanes(const std::vector<Work>& work, const BodyFrame& frame, float share, float h, float dt,
                          LaneProblem& out);
    static void Apply(std::vector<Work>& work, const BodyFrame& frame, const LaneProblem& in, int steps, float dt);
};

}  // namespace Engine
