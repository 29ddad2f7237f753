/*
 * Subscribes one handler per listed event when constructed and takes them all off again when
 * destroyed. Each handler turns the arguments of a raise into text and appends one string to a
 * shared list, so the order across different events is kept. Tests read that list whole or count
 * exact entries in it, and can add further events while the recorder lives.
 */
#pragma once

// Writes down, in order, the raises of the event hub's race, vehicle and interface events while it
// lives.

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "korvanta/Core/EventManager.h"

namespace HubTesting {

class HubRecorder {
public:
    HubRecorder() {
        using E = Korvanta::EventManager;
        Record("OutOfBoundariesIsActive", E::OnOutOfBoundariesIsActive);
        Record("AdBreak", E::OnAdBreak);
        Record("ShowRewarded", E::OnShowRewarded);
        Record("RestartRace", E::OnRestartRace);
        Record("SkipRace", E::OnSkipRace);
        Record("StartOver", E::OnStartOver);
        Record("SettingsChanged", E::OnSettingsChanged);
        Record("VehicleSpawned", E::OnVehicleSpawned);
        Record("VehicleDamaged", E::OnVehicleDamaged);
        Record("VehicleIsStuck", E::OnVehicleIsStuck);
        Record("VehicleRepaired", E::OnVehicleRepaired);
        Record("RaceObjectiveCompleted", E::OnRaceObjectiveCompleted);
        Record("RaceFinish", E::OnRaceFinish);
        Record("OutOfBoundaries", E::OnOutOfBoundaries);
        Record("NitroItemCollected", E::OnNitroItemCollected);
        Record("JumpArea", E::OnJumpArea);
        Record("BoosterArea", E::OnBoosterArea);
        Record("CameraUnfollow", E::OnCameraUnfollow);
        Record("ActivateTrackFinishCamera", E::OnActivateTrackFinishCamera);
        Record("Checkpoint", E::OnCheckpoint);
        Record("LoadingPopupHide", E::OnLoadingPopupHide);
        Record("NextRace", E::OnNextRace);
        Record("ShowInterstitial", E::OnShowInterstitial);
        Record("SkipCinematic", E::OnSkipCinematic);
        Record("RacingManagerEnabled", E::OnRacingManagerEnabled);
        Record("BaseTrackSceneLoaded", E::OnBaseTrackSceneLoaded);
        Record("AdditiveTrackSceneLoaded", E::OnAdditiveTrackSceneLoaded);
        Record("SlowTime", E::OnSlowTime);
        Record("Respawn", E::OnRespawn);
        Record("ResetVehiclePositionToCheckpoint", E::OnResetVehiclePositionToCheckpoint);
        Record("RefreshRespawnCount", E::OnRefreshRespawnCount);
    }
    ~HubRecorder() {
        // The handlers hold `this`, so one left subscribed would write into a destroyed recorder
        // at the next raise.
        for (auto& remove : _removers) remove();
    }
    // A copy's handlers would still write to the original, and its destructor would unsubscribe
    // them from under it.
    HubRecorder(const HubRecorder&) = delete;
    HubRecorder& operator=(const HubRecorder&) = delete;

    // Also writes down the raises of `event` from now on, as `name`.
    template <class... A>
    void Watch(const char* name, Engine::Event<void(A...)>& event) {
        // Both `event` and the text behind `name` are kept by address, so they must outlive the
        // recorder.
        Record(name, event);
    }

    // "Name" for an event without arguments, else "Name(a,b)"; pointers as "object".
    const std::vector<std::string>& Raises() const { return _raises; }
    // Matches the whole text: after a raise written as "Lap(3)", Count("Lap") is 0 and
    // Count("Lap(3)") is 1.
    int Count(const std::string& raise) const { return static_cast<int>(std::count(_raises.begin(), _raises.end(), raise)); }
    // Subscriptions stay, so later raises are still written down.
    void Clear() { _raises.clear(); }

private:
    template <class T>
    static void Put(std::ostringstream& out, const T& value) {
        // Pointers are tested first, so a `const char*` also becomes "object". Enums go out as
        // their number, since a scoped enum has no stream output. Floats get the stream's default
        // six significant digits: 1234567.0f reads "1.23457e+06".
        if constexpr (std::is_pointer_v<T>) out << "object";
        else if constexpr (std::is_same_v<T, bool>) out << (value ? "true" : "false");
        else if constexpr (std::is_enum_v<T>) out << static_cast<int>(value);
        else out << value;
    }

    template <class... A>
    void Record(const char* name, Engine::Event<void(A...)>& event) {
        Engine::Delegate<void(A...)> handler([this, name](A... args) {
            std::ostringstream out;
            out << name;
            if constexpr (sizeof...(A) > 0) {
                out << '(';
                // Zero only for the first argument, which therefore gets no comma: 7 and true give
                // "(7,true)".
                int i = 0;
                ((out << (i++ ? "," : ""), Put(out, args)), ...);
                out << ')';
            }
            _raises.push_back(out.str());
        });
        event += handler;
        // Keeps a copy of the handler, because `-=` needs the one that was added.
        _removers.emplace_back([&event, handler] { event -= handler; });
    }

    std::vector<std::string> _raises;
    std::vector<std::function<void()>> _removers;
};

}  // namespace HubTesting
