#pragma once

#include "engine/Core/Vector3.h"
#include "engine/Physics/JointTypes.h"

namespace Orvik {

// The settings of a trailer's hitch joint (designer-set), with the trailer's defaults. In the joint's
// frame X is Axis (the trailer's up by default), so the angular X limits are the trailer's swing
// left and right, Y its roll and Z its pitch against the car; the linear motions lock the hitch
// points together but along the trailer, where the hitch closes over the first moments.
struct ConfigurableJointConfig {
    Engine::Vector3 Axis = Engine::Vector3::up();  // trailer-local
    Engine::ConfigurableJointMotion XMotion = Engine::ConfigurableJointMotion::Locked;
    Engine::ConfigurableJointMotion YMotion = Engine::ConfigurableJointMotion::Limited;
    Engine::ConfigurableJointMotion ZMotion = Engine::ConfigurableJointMotion::Locked;
    Engine::ConfigurableJointMotion AngularXMotion = Engine::ConfigurableJointMotion::Limited;
    Engine::ConfigurableJointMotion AngularYMotion = Engine::ConfigurableJointMotion::Limited;
    Engine::ConfigurableJointMotion AngularZMotion = Engine::ConfigurableJointMotion::Limited;
    float HighAngularXLimit = 100;     // degrees
    float LowAngularXLimit = -100;     // degrees
    float AngularYLimit = 20;          // degrees, either way
    float AngularZLimit = 13;          // degrees, either way
    float BrakeForce = 5000000;        // N: the joint breaks above it
    float BreakTorque = 5000000;       // N·m: the joint breaks above it
};

}  // namespace Orvik
