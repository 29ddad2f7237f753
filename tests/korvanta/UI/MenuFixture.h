#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Services/ServiceRecord.h"
#include "engine/Testing/UIDriver.h"
#include "korvanta/Core/EventManager.h"
#include "korvanta/Core/GlobalSceneManager.h"
#include "korvanta/UI/LoadingPopupController.h"
#include "korvanta/UI/LoadingUIController.h"
#include "tests/Support/HubRecorder.h"
#include "tests/Support/ServiceRecordLines.h"
#include "tests/Support/StartupFixture.h"

namespace MenuTests {

using Engine::Testing::UIDriver;

// The game booted from "First" into its main menu (the content's screens, the showroom, the local
// service stand-ins of content/data/services.json); what the menus raise on the hub is written down.
class MenuFixture : public StartupTests::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        using E = Korvanta::EventManager;
        hub.Watch("RewardedResult", E::OnRewardedResult);
        hub.Watch("VehicleSpawnRequest", E::OnVehicleSpawnRequest);
        hub.Watch("PauseGarageCrashSimulation", E::OnPauseGarageCrashSimulation);
        hub.Watch("PlayGarageCrashSimulation", E::OnPlayGarageCrashSimulation);
    }

    // Boots and waits for the main menu with the loading popup gone; forgets what was raised so far.
    void BootToMainMenu() {
        Boot();
        ASSERT_TRUE(StepUntil([] { return UIDriver::CurrentNode() == "MainMenu" && UIDriver::ShownPopups().empty(); }, 120));
        hub.Clear();
    }

    // A tap as a finger would make it; a refused one fails the test with the driver's reason.
    static bool Press(std::string_view path) {
        const auto r = UIDriver::Press(path);
        EXPECT_TRUE(r) << r.reason;
        return r.ok;
    }

    void Seconds(double seconds) { harness.StepSeconds(seconds); }

    // A race's load has begun behind the loading popup.
    static bool RaceLoading() {
        Korvanta::ReferenceManager* refs = Korvanta::ReferenceManager::Instance();
        const Korvanta::LoadingPopupController* popup = refs ? refs->LoadingUIController()->CurrentLoadingPopup() : nullptr;
        return UIDriver::IsPopupShown(Korvanta::LoadingUIController::LoadingPopupName) && popup &&
               popup->LoadingSceneName() == Korvanta::GlobalSceneManager::RacingScene;
    }

    // The design events the game-analytics stand-in received, in order.
    static std::vector<std::string> DesignEvents() {
        std::vector<std::string> ids;
        for (const auto& line : TestSupport::ServiceRecordLines(Engine::ServiceRecord::FilePath(), "gameAnalytics", "NewDesignEvent"))
            ids.push_back(line["arguments"]["eventId"]);
        return ids;
    }

    // Interface clicks still sounding (a click lasts a few hundredths of a second).
    static int ClicksPlaying() {
        Engine::SceneObject* player = Engine::SceneObject::Find("Interface sounds");
        int playing = 0;
        if (player)
            for (const Engine::AudioSource* source : player->GetComponents<Engine::AudioSource>()) playing += source->PlayingOneShots();
        return playing;
    }

    HubTesting::HubRecorder hub;
};

}  // namespace MenuTests
