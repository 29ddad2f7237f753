/*
 * Builds the touch controls for driving: a strip with a grid of buttons, and two handles to open
 * and close it. The strip's size follows from the number of buttons, which depends on whether a
 * race is on, and the handles' place follows from the strip's height. The root stays inactive
 * until every reference is assigned.
 */
#include "content/UI/MobilePanel.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/DefaultControls.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "orvik/UI/MobileButtonsPanel.h"
#include "orvik/UI/MobileUI.h"

namespace Content {

namespace {

using Engine::Button;
using Engine::DefaultControls;
using Engine::Vector2;

constexpr int kPerRow = 6;
constexpr Vector2 kButton{240, 110};  // units: large enough for a thumb
constexpr float kGap = 16;            // units between buttons

// Places a button by its running index, filling rows from left to right and downwards. Index 7 is
// column 1, row 1, so its top left corner lies at x = 16 + 256 = 272 and y = -16 - 126 = -142.
Button* StripButton(Engine::Transform* strip, const std::string& label, int index) {
    Button* b = DefaultControls::CreateButton(label, strip, label);
    const float column = static_cast<float>(index % kPerRow);
    const float row = static_cast<float>(index / kPerRow);
    DefaultControls::Place(*b->GetComponent<Engine::RectTransform>(), {0, 1}, {0, 1},
                           {kGap + column * (kButton.x + kGap), -kGap - row * (kButton.y + kGap)}, kButton, {0, 1});
    return b;
}

}  // namespace

Orvik::UI::MobileUI* MobilePanel::Build(Engine::Transform* canvas, bool inRace) {
    auto* root = DefaultControls::CreateRect(Name, canvas);
    DefaultControls::Stretch(*root);
    root->GetSceneObject()->SetActive(false);  // its own wake decides whether it shows
    auto* ui = root->GetSceneObject()->AddComponent<Orvik::UI::MobileUI>();

    Engine::Image* strip = DefaultControls::CreatePanel("Buttons Strip", root->GetTransform(), {0.08f, 0.1f, 0.14f, 0.75f});
    int i = 0;
    for (auto [field, label] : std::vector<std::pair<Engine::Ref<Button>*, const char*>>{
             {&ui->NextGearBtn, "Gear +"}, {&ui->PrevGearBtn, "Gear -"}, {&ui->SwitchLightsBtn, "Lights"},
             {&ui->SwitchLeftTurnSignalBtn, "Left"}, {&ui->SwitchRightTurnSignalBtn, "Right"}, {&ui->SwitchAlarmBtn, "Hazard"},
             {&ui->ConnectTrailerBtn, "Trailer"}, {&ui->ResetCarBtn, "Reset"}, {&ui->ChangeViewBtn, "View"},
             {&ui->RestoreCarBtn, "Repair"}, {&ui->SlowMotionButton, "Slow"}, {&ui->ExitFromCar, "Exit"},
             {&ui->RestartSceneBtn, "Restart"}, {&ui->RestartFromCheckpointButton, "Checkpoint"}}) {
        const bool raceOnly = field == &ui->RestartSceneBtn || field == &ui->RestartFromCheckpointButton;
        // The index advances only when a button is made, so skipped ones leave no hole in the
        // grid. Outside a race the two restart fields stay unassigned.
        if (inRace || !raceOnly) *field = StripButton(strip->GetTransform(), label, i++);
    }
    // As many rows as the buttons fill; the buttons hang from the strip's top edge.
    const int rows = (i + kPerRow - 1) / kPerRow;
    // Twelve buttons give 2 rows and a height of 268; the race's fourteen give 3 rows and 394.
    const float height = static_cast<float>(rows) * (kButton.y + kGap) + kGap;
    DefaultControls::Place(*strip->GetComponent<Engine::RectTransform>(), {0, 1}, {0, 1}, {StripX, ClosedY},
                           {kPerRow * (kButton.x + kGap) + kGap, height}, {0, 1});

    auto* slider = strip->GetSceneObject()->AddComponent<Orvik::UI::MobileButtonsPanel>();
    slider->CloseY = ClosedY;
    slider->OpenY = OpenY;
    // The two handles sit at the left edge just below the open strip, clear of it either way.
    auto handle = [&](const char* label) {
        Button* b = DefaultControls::CreateButton(label, root->GetTransform(), label);
        // Both handles get the same spot, 20 units below the strip's bottom edge when it is open.
        DefaultControls::Place(*b->GetComponent<Engine::RectTransform>(), {0, 1}, {0, 1}, {20, OpenY - height - 20}, {280, 100}, {0, 1});
        return b;
    };
    slider->OpenButton = handle("Controls");
    slider->CloseButton = handle("Hide");
    // Has to come last: waking earlier, the components would find their buttons and positions not
    // yet set.
    root->GetSceneObject()->SetActive(true);
    return ui;
}

}  // namespace Content
