/*
 * Writes the unit label once on waking, then shows the vehicle's speed as a whole number at
 * intervals, while a vehicle is bound.
 */
#include "orvik/UI/CarStateUI.h"

#include <string>

#include "engine/Runtime/Time.h"
#include "engine/UI/Text.h"
#include "orvik/Balance/B.h"
#include "orvik/Balance/GameSettings.h"
#include "orvik/GamePlay/VehicleController.h"
#include "orvik/Utils/MathExtentions.h"

namespace Orvik::UI {

bool CarStateUI::Initialize(VehicleController* vehicle) { return InitializePlayer::Initialize(vehicle); }

void CarStateUI::Uninitialize() { InitializePlayer::Uninitialize(); }

void CarStateUI::Awake() {
    const GameSettings* settings = B::GameSettings();
    const bool miles = settings && settings->EnumMeasurementSystem == MeasurementSystem::Mile;
    // Without settings the label falls back to KM/H. It converts nothing.
    if (Engine::Text* units = MeasurementUnits.Get()) units->SetText(miles ? "MP/H" : "KM/H");
}

void CarStateUI::Update() {
    const VehicleController* vehicle = Vehicle();
    if (!IsInitialized() || !vehicle) return;
    // The frame that uses up the timer still returns, and the next one refreshes. With 0.2 s and
    // frames of 0.06 s, four frames count down and the fifth writes.
    if (UpdateSpeedTimer > 0) {
        UpdateSpeedTimer -= Engine::Time::DeltaTime();
        return;
    }
    if (Engine::Text* text = CurrentSpeedText.Get()) text->SetText(std::to_string(MathExtentions::ToInt(vehicle->SpeedInHour())));
    UpdateSpeedTimer = UpdateSpeedTime;
}

}  // namespace Orvik::UI
