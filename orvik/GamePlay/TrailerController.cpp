#include "orvik/GamePlay/TrailerController.h"

#include "engine/Core/Blend.h"
#include "engine/Core/Log.h"
#include "engine/Core/Mathf.h"
#include "engine/Core/Quaternion.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Physics/ConfigurableJoint.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/CarController.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/Wheel.h"

namespace Orvik {

namespace {

Engine::SoftJointLimit Limit(float degreesOrMetres) {
    Engine::SoftJointLimit limit;
    limit.limit = degreesOrMetres;
    return limit;
}

}  // namespace

void TrailerController::Awake() {
    VehicleController::Awake();
    if (!TrailerSupportObject)
        Engine::Log::Error("[" + GetSceneObject()->GetName() + "] trailer without TrailerSupportObject");
    SupportTargetPos = DisconnectedSupportPosition;
    if (!CarLighting) CarLighting = GetComponent<Orvik::CarLighting>();
}

void TrailerController::ConnectVehicle(CarController* car) {
    CarController* previous = ConnectedToCar.Get();
    ConnectedToCar = car;
    if (previous) {
        if (Orvik::CarLighting* carLighting = previous->GetComponent<Orvik::CarLighting>())
            carLighting->AdditionalLighting = nullptr;
        if (Orvik::CarLighting* own = CarLighting.Get()) own->SwithOffAllLights();
    }
    if (car) {
        CreateJoint();
        HandOverLighting(car);
    }
    SupportTargetPos = car ? ConnectedSupportPosition : DisconnectedSupportPosition;
}

// Either side may have no lamps at all (a bare flatbed, a car without a lighting): then there is
// nothing to hand over. A car that is signalling passes its signal on, so the trailer does not blink
// against it.
void TrailerController::HandOverLighting(CarController* car) {
    Orvik::CarLighting* carLighting = car->GetComponent<Orvik::CarLighting>();
    Orvik::CarLighting* own = CarLighting.Get();
    if (!carLighting || !own) return;
    carLighting->AdditionalLighting = own;
    if (own->CurrentTurnsState != carLighting->CurrentTurnsState) own->TurnsEnable(carLighting->CurrentTurnsState);
}

Engine::Vector3 TrailerController::ConnectorWorld() const {
    const Engine::Transform* connector = TrailerConnectorPosition.Get();
    return connector ? connector->Position() : GetTransform()->Position();
}

Engine::Vector3 TrailerController::CarConnectorWorld(const CarController& car) const {
    const Engine::Transform* connector = car.TrailerConnectorPosition.Get();
    return connector ? connector->Position() : car.GetTransform()->Position();
}

void TrailerController::CreateJoint() {
    CarController* car = ConnectedToCar.Get();
    if (!car) return;
    Engine::Transform* t = GetTransform();
    const Engine::Quaternion savedRotation = t->Rotation();
    t->SetRotation(car->GetTransform()->Rotation());

    auto* joint = GetSceneObject()->AddComponent<Engine::ConfigurableJoint>();
    joint->SetConfiguredInWorldSpace(false);
    joint->SetConnectedBody(car->RB());
    joint->SetAutoConfigureConnectedAnchor(false);
    // The hitch points in their bodies' own frames, wherever below the roots they sit.
    joint->SetConnectedAnchor(car->GetTransform()->InverseTransformPoint(CarConnectorWorld(*car)));
    joint->SetAnchor(t->InverseTransformPoint(ConnectorWorld()));
    joint->SetAxis(JointConfig.Axis);
    joint->SetXMotion(JointConfig.XMotion);
    joint->SetYMotion(JointConfig.YMotion);
    joint->SetZMotion(JointConfig.ZMotion);
    joint->SetAngularXMotion(JointConfig.AngularXMotion);
    joint->SetAngularYMotion(JointConfig.AngularYMotion);
    joint->SetAngularZMotion(JointConfig.AngularZMotion);
    joint->SetHighAngularXLimit(Limit(JointConfig.HighAngularXLimit));
    joint->SetLowAngularXLimit(Limit(JointConfig.LowAngularXLimit));
    joint->SetAngularYLimit(Limit(JointConfig.AngularYLimit));
    joint->SetAngularZLimit(Limit(JointConfig.AngularZLimit));
    joint->SetBreakForce(JointConfig.BrakeForce);
    joint->SetBreakTorque(JointConfig.BreakTorque);
    // Switching the bodies' collision rebuilds a joint from the pose of that moment, so it is
    // switched (on, then off: the two never collide) before the joint is built in the turned pose.
    joint->SetEnableCollision(true);
    joint->SetEnableCollision(false);
    // The physics world builds the joint now, while the trailer faces the car's way: that pose is
    // the joint's rest, and the swing limits count from the two in line.
    Engine::Physics::SyncTransforms();
    t->SetRotation(savedRotation);

    joint->SetLinearLimit(Limit(Engine::Vector3::Distance(CarConnectorWorld(*car), ConnectorWorld())));
    Engine::SoftJointLimitSpring spring;
    spring.spring = LimitSpring;
    spring.damper = LimitDamper;
    joint->SetLinearLimitSpring(spring);
    ConfigurableJoint = joint;
    AfterJointCreate = true;
}

void TrailerController::FixedUpdate() {
    VehicleController::FixedUpdate();
    const float dt = Engine::Time::FixedDeltaTime();
    MoveSupport(dt);
    // A broken joint is gone for the hitch at once, though its component lasts to the frame's end;
    // it unhitches through the car, so that the car's record of the trailer agrees.
    if (ConfigurableJoint && ConfigurableJoint->IsBroken()) ConfigurableJoint = nullptr;
    if (!ConfigurableJoint && ConnectedToCar) ConnectedToCar->TryConnectDisconnectTrailer();
    CarController* car = ConnectedToCar.Get();
    if (Engine::ConfigurableJoint* joint = ConfigurableJoint.Get(); joint && !car) {
        // Off at once, so that the next physics step already runs without the hitch.
        joint->SetEnabled(false);
        Engine::Destroy(joint);
        ConfigurableJoint = nullptr;
        AfterJointCreate = false;
    }
    Engine::ConfigurableJoint* joint = ConfigurableJoint.Get();
    if (AfterJointCreate && joint && car) {
        if (Engine::Rigidbody* rb = RB()) {
            rb->SetVelocity(Engine::Vector3::zero());
            rb->SetAngularVelocity(Engine::Vector3::zero());
        }
        const float settled = SettledConnectorDistance * SettledConnectorDistance;
        if ((CarConnectorWorld(*car) - ConnectorWorld()).SqrMagnitude() < settled) AfterJointCreate = false;
    }
    float motor = 0.0f;  // N·m
    float brake = 1.0f;  // share of each wheel's brake torque
    if (joint && joint->LinearLimit().limit > 0.0f) {
        CloseHitch(dt, motor, brake);
    } else if (car) {
        motor = car->CurrentGear() != 0 ? RollingTorque : 0.0f;
        brake = car->CurrentBrake;
    }
    for (const auto& wheel : Wheels) {
        if (Wheel* w = wheel.Get()) {
            w->SetMotorTorque(motor, true);
            w->SetBrakeTorque(brake);
        }
    }
}

void TrailerController::CloseHitch(float dt, float& motor, float& brake) {
    Engine::ConfigurableJoint* joint = ConfigurableJoint.Get();
    Engine::SoftJointLimit limit = joint->LinearLimit();
    limit.limit = limit.limit >= 0.01f ? limit.limit * (1.0f - Engine::Mathf::Clamp01(dt * ConnectSpeed)) : 0.0f;
    joint->SetLinearLimit(limit);
    motor = RollingTorque;
    brake = 0.0f;
}

void TrailerController::MoveSupport(float dt) {
    Engine::SceneObject* support = TrailerSupportObject.Get();
    if (!support) return;
    Engine::Transform* t = support->GetTransform();
    if ((t->LocalPosition() - SupportTargetPos).SqrMagnitude() < 1e-10f) return;
    t->SetLocalPosition(Engine::Blend::TowardsByStep(t->LocalPosition(), SupportTargetPos, SupportSpeed * dt));
}

}  // namespace Orvik
