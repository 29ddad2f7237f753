#include "content/Track/CarFollowCamera.h"

#include <cmath>

#include "engine/Core/Blend.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Runtime/Time.h"
#include "orvik/GamePlay/CarController.h"

namespace Content {

namespace {

// The direction on the ground a transform faces; zero when it points straight up or down.
Engine::Vector3 FlatForward(const Engine::Transform& t) {
    Engine::Vector3 f = t.Forward();
    f.y = 0.0f;
    const float length = f.Magnitude();
    return length > 1e-3f ? f / length : Engine::Vector3{};
}

}  // namespace

Orvik::CarController* CarFollowCamera::FindCar() const {
    if (!playerVehicleOnly) return Engine::FindObjectOfType<Orvik::CarController>();
    for (Orvik::CarController* car : Engine::FindObjectsOfType<Orvik::CarController>())
        if (car->IsPlayerVehicle) return car;
    return nullptr;
}

void CarFollowCamera::LateUpdate() {
    if (playerVehicleOnly && _car && !_car->IsPlayerVehicle) _car = nullptr;
    if (!_car) {
        _car = FindCar();
        _heading = {};
    }
    Orvik::CarController* car = _car.Get();
    if (!car) return;
    const Engine::Transform& carTransform = *car->GetTransform();
    const Engine::Vector3 carForward = FlatForward(carTransform);
    if (_heading.Magnitude() < 0.5f) {
        _heading = carForward;  // the first sight of a car (or one standing on its nose) sets the view
    } else if (carForward.Magnitude() > 0.5f) {
        const float share = 1.0f - std::exp(-headingSharpness * Engine::Time::DeltaTime());
        const Engine::Vector3 blended = Engine::Blend::TowardsByShare(_heading, carForward, share);
        // Opposite headings blend through zero: keep the old one rather than divide by nothing.
        if (blended.Magnitude() > 1e-3f) _heading = blended / blended.Magnitude();
    }
    if (_heading.Magnitude() < 0.5f) return;
    const Engine::Vector3 carPosition = carTransform.Position();
    GetTransform()->SetPosition(carPosition - _heading * distance + Engine::Vector3::up() * height);
    GetTransform()->LookAt(carPosition + Engine::Vector3::up() * lookHeight);
}

}  // namespace Content
