/*
 * Tests a car's lighting on the shared rig, with lamps that are hung under the car while it is
 * still inactive. Rig's constructor runs the Lamps functor, the first step then starts the
 * components, and from there the tests send commands or change the car's brake and gear and read
 * LightIsOn back from the lighting's groups. Events raised by the lighting are collected in
 * `raised`, which records one entry for a group rather than one for each lamp. Time moves just
 * when the harness is stepped, so a check with no step before it shows an immediate effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "orvik/GamePlay/VehicleComponents/CarLighting.h"
#include "orvik/GamePlay/VehicleComponents/LightObject.h"
#include "tests/orvik/GamePlay/VehicleComponents/SensesRig.h"

namespace {

using Engine::SceneObject;
using Orvik::CarLighting;
using Orvik::CarLightType;
using Orvik::LightObject;
using Orvik::TurnsStates;
using SensesTest::Rig;

using Raised = std::vector<std::pair<CarLightType, bool>>;

// Lamps of every group (two per group but one reversing lamp) under `root`, and the lighting.
struct Lamps {
    // Holds the inactive lamp too, so after operator() it has ten entries: 4 x 2, one reversing
    // lamp and the inactive main lamp.
    std::vector<LightObject*> all;
    CarLighting* lighting = nullptr;

    // Gives the lamp its own renderer, so switching one lamp's material leaves the others alone.
    // Called directly, it also builds the trailer's smaller set.
    LightObject* Add(SceneObject& root, CarLightType type) {
        auto* o = SceneObject::Create("Lamp", root.GetTransform());
        o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials({std::make_shared<Engine::Material>("Glass")});
        auto* lamp = o->AddComponent<LightObject>();
        lamp->CarLightType = type;
        lamp->OnLightMaterial = std::make_shared<Engine::Material>("Lit");
        all.push_back(lamp);
        return lamp;
    }
    void operator()(SceneObject& root) {
        lighting = root.AddComponent<CarLighting>();
        for (CarLightType t : {CarLightType::Main, CarLightType::Brake, CarLightType::TurnLeft, CarLightType::TurnRight}) {
            Add(root, t);
            Add(root, t);
        }
        Add(root, CarLightType::Reverse);
        // An inactive lamp is no lamp of the car.
        Add(root, CarLightType::Main)->GetSceneObject()->SetActive(false);
    }
    // Comparing the result with an expected vector checks the group's size as well as its states:
    // {true, true} fails for three lit lamps.
    std::vector<bool> On(const std::vector<Engine::Ref<LightObject>>& group) const {
        std::vector<bool> v;
        for (const auto& l : group) v.push_back(l->LightIsOn);
        return v;
    }
};

class Lighting : public ::testing::Test {
protected:
    // The order of these members matters. Rig's constructor calls `lamps`, which must exist by
    // then, and `lighting` copies a pointer that is set during that call. Moved above `rig`, it
    // would stay null.
    Lamps lamps;
    Rig rig{[this](SceneObject& root) { lamps(root); }};
    CarLighting* lighting = lamps.lighting;
    Raised raised;

    void SetUp() override {
        // Stepping comes before subscribing: the groups are filled at start, and whatever is
        // raised during it stays out of `raised`.
        rig.harness.Step();
        lighting->OnSetActiveLight.Add(
            Engine::Delegate<void(CarLightType, bool)>([this](CarLightType t, bool on) { raised.emplace_back(t, on); }));
    }
    std::vector<bool> Left() const { return lamps.On(lighting->LeftTurnLights); }
    std::vector<bool> Right() const { return lamps.On(lighting->RightTurnLights); }
};

TEST_F(Lighting, TheLampsAreGroupedAtStartAndTheBrakeAndGearDriveTheirs) {
    // Three main lamps were created, but the inactive one is not gathered, which leaves two.
    EXPECT_EQ(lighting->MainLights.size(), 2u);
    EXPECT_EQ(lighting->BrakeLights.size(), 2u);
    EXPECT_EQ(lighting->ReverseLights.size(), 1u);
    EXPECT_EQ(lighting->Car(), rig.car);

    rig.car->CurrentBrake = 0.3f;
    rig.harness.Step();
    EXPECT_EQ(lamps.On(lighting->BrakeLights), (std::vector<bool>{true, true}));
    rig.car->CurrentBrake = 0;
    rig.harness.Step();
    EXPECT_EQ(lamps.On(lighting->BrakeLights), (std::vector<bool>{false, false}));
    // Two brake lamps went on and off, yet there is one event each way. The comparison stands
    // before the gear changes so that it holds the brake's events alone.
    EXPECT_EQ(raised, (Raised{{CarLightType::Brake, true}, {CarLightType::Brake, false}}));

    // A gear change reaches the lamps without a step, unlike the brake, which is followed by a
    // step before its lamps are read.
    rig.car->SetCurrentGear(-1);
    EXPECT_TRUE(lighting->ReverseLights[0]->LightIsOn);
    rig.car->SetCurrentGear(0);
    EXPECT_FALSE(lighting->ReverseLights[0]->LightIsOn);
    rig.car->SetCurrentGear(-1);

    // Handed to no car, the lamps let go of the old one and go out.
    lighting->SetCar(nullptr);
    EXPECT_FALSE(lighting->ReverseLights[0]->LightIsOn);
    // The gear is already -1 here, so going through 2 makes sure that the last call is a real
    // change into reverse.
    rig.car->SetCurrentGear(-1);
    rig.car->SetCurrentGear(2);
    rig.car->SetCurrentGear(-1);
    EXPECT_FALSE(lighting->ReverseLights[0]->LightIsOn);
}

TEST_F(Lighting, TheHeadLampsToggleAndAVehicleWithoutThemIgnoresTheCommand) {
    lighting->SwitchMainLights();
    EXPECT_EQ(lamps.On(lighting->MainLights), (std::vector<bool>{true, true}));
    lighting->SwitchMainLights();
    EXPECT_EQ(lamps.On(lighting->MainLights), (std::vector<bool>{false, false}));
    // Emptying the group stands in for a vehicle without head lamps. The command must then leave
    // the flag false and raise nothing.
    lighting->MainLights.clear();
    raised.clear();
    lighting->SwitchMainLights();
    EXPECT_FALSE(lighting->MainLightsIsOn);
    EXPECT_TRUE(raised.empty());
}

TEST_F(Lighting, TurnSignalsBlinkHalfASecondEachWayAndTheSameSignalAgainEndsThem) {
    lighting->TurnsEnable(TurnsStates::Left);
    EXPECT_EQ(Left(), (std::vector<bool>{true, true}));
    EXPECT_EQ(Right(), (std::vector<bool>{false, false}));
    // The extra 0.02 s carries the clock past the half-second change instead of landing on it. The
    // next step ends at 1.02 s, just past the second change.
    rig.harness.StepSeconds(0.52);
    EXPECT_EQ(Left(), (std::vector<bool>{false, false}));
    rig.harness.StepSeconds(0.5);
    EXPECT_EQ(Left(), (std::vector<bool>{true, true}));

    lighting->TurnsEnable(TurnsStates::Left);
    EXPECT_EQ(Left(), (std::vector<bool>{false, false}));
    EXPECT_EQ(lighting->CurrentTurnsState, TurnsStates::Off);
    // The lamps went on, off, on and off, but two events were raised: blinking itself raises none,
    // just the signal's start and end.
    EXPECT_EQ(raised, (Raised{{CarLightType::TurnLeft, true}, {CarLightType::TurnLeft, false}}));
    // Covers three half-second phases, so a blink that was still running would have lit the lamps
    // again on the way.
    rig.harness.StepSeconds(1.5);
    EXPECT_EQ(Left(), (std::vector<bool>{false, false})) << "no blinking after it ended";

    // Left, then the hazard lights: the left lamps go dark, then both sides blink together.
    lighting->TurnsEnable(TurnsStates::Left);
    // At 0.6 s the left lamps are in their dark phase (0.5 to 1.0 s). Finding them lit right after
    // the next command shows that the hazard lights begin a new blink instead of carrying on the
    // old one.
    rig.harness.StepSeconds(0.6);
    lighting->TurnsEnable(TurnsStates::Alarm);
    EXPECT_EQ(lighting->CurrentTurnsState, TurnsStates::Alarm);
    EXPECT_EQ(Left(), (std::vector<bool>{true, true}));
    EXPECT_EQ(Right(), (std::vector<bool>{true, true}));
    rig.harness.StepSeconds(0.52);
    EXPECT_EQ(Left(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Right(), (std::vector<bool>{false, false}));

    // Head lamps and reversing lamp are lit here while the hazard blink is in its dark phase, so
    // switching off has steady lamps to put out and a blink to end.
    lighting->SwitchMainLights();
    rig.car->SetCurrentGear(-1);
    lighting->SwithOffAllLights();
    EXPECT_EQ(lighting->CurrentTurnsState, TurnsStates::Off);
    for (LightObject* lamp : lamps.all) EXPECT_FALSE(lamp->LightIsOn);
    // Two blink phases long, enough for a surviving blink to show itself.
    rig.harness.StepSeconds(1.0);
    for (LightObject* lamp : lamps.all) EXPECT_FALSE(lamp->LightIsOn);
}

// A trailer's lighting hitched on while the car blinks: the next press ends both, rather than
// turning the car's off and the trailer's on.
TEST_F(Lighting, ATrailersLightingTakesEveryCommandAndFollowsTheCarsSignal) {
    lighting->TurnsEnable(TurnsStates::Left);
    auto* trailer = SceneObject::Create("Trailer");
    auto* trailerLighting = trailer->AddComponent<CarLighting>();
    // Filled by hand rather than through operator(), which would add a second CarLighting and a
    // full set of lamps.
    Lamps trailerLamps;
    trailerLamps.lighting = trailerLighting;
    LightObject* left = trailerLamps.Add(*trailer, CarLightType::TurnLeft);
    LightObject* brake = trailerLamps.Add(*trailer, CarLightType::Brake);
    // Lets the trailer's lighting start and gather its two lamps before it is hitched on. Its own
    // signal is still off while the car's is Left.
    rig.harness.Step();
    lighting->AdditionalLighting = trailerLighting;

    rig.car->CurrentBrake = 1;
    rig.harness.Step();
    EXPECT_TRUE(brake->LightIsOn);
    lighting->TurnsEnable(TurnsStates::Left);
    EXPECT_EQ(lighting->CurrentTurnsState, TurnsStates::Off);
    EXPECT_EQ(trailerLighting->CurrentTurnsState, TurnsStates::Off);
    // Spans the changes at 0.5 and 1.0 s, so a trailer blinking by itself would have changed phase
    // during the wait.
    rig.harness.StepSeconds(1.2);
    EXPECT_FALSE(left->LightIsOn);

    lighting->TurnsEnable(TurnsStates::Right);
    EXPECT_EQ(trailerLighting->CurrentTurnsState, TurnsStates::Right);
    lighting->TurnsEnable(TurnsStates::Alarm);
    rig.harness.Step();
    EXPECT_TRUE(left->LightIsOn) << "blinking with the car";
    EXPECT_TRUE(lighting->LeftTurnLights[0]->LightIsOn);
}

}  // namespace
