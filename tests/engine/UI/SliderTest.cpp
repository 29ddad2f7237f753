/*
 * Checks a slider from two sides: values set in code, and values set by a pointer on the screen.
 * The fixture builds the slider on the base class's canvas and records each notified value in
 * `changes`, so a test can tell a silent change from an announced one. Pointer positions come from
 * At(), which turns a share of the handle's travel into a screen point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Slider.h"
#include "tests/engine/UI/UITestSupport.h"

namespace {

using Engine::Slider;
using Engine::Vector2;

class SliderTest : public UITests::CanvasTest {
protected:
    void SetUp() override {
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    // The screen point at a share of the handle's travel (the handle area's width).
    Vector2 At(float share) const {
        // The handle's parent is measured, not the slider's own rectangle. A share above 1 is
        // allowed and gives a point past the end of the travel.
        const Engine::Rect r = slider->handleRect->ParentRect()->WorldRect();
        return {r.x + r.width * share, r.Center().y};
    }

    Slider* slider = Engine::DefaultControls::CreateSlider("Quality", canvas->GetTransform());
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndNotifiedOnlyWhenTheyChange) {
    slider->SetMinValue(0);
    slider->SetMaxValue(3);
    slider->SetWholeNumbers(true);
    // Whatever the range setup above has notified is dropped, so the record starts with the table.
    changes.clear();
    // The order of the rows matters, as each starts from the value the last one left. 1.4 rounds
    // to 1 and notifies, 1.2 rounds to the same 1 and stays silent, 7 is clamped to the 3 already
    // there.
    const struct {
        float set, value;
        bool notified;
    } steps[] = {
        {1.4f, 1, true}, {1.2f, 1, false}, {2.6f, 3, true}, {7, 3, false}, {-2, 0, true}, {0, 0, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.set);
        const size_t before = changes.size();
        slider->SetValue(s.set);
        EXPECT_EQ(slider->Value(), s.value);
        EXPECT_EQ(changes.size() - before, s.notified ? 1u : 0u);
    }
    // Without notifying: the value and the visuals change, the listeners hear nothing.
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_EQ(changes, (std::vector<float>{1, 3, 0}));
    // 2 in a range of 0 to 3 puts the handle and the end of the fill at 2/3.
    EXPECT_NEAR(slider->handleRect->AnchorMin().x, 2.0f / 3, 1e-5f);
    EXPECT_NEAR(slider->fillRect->AnchorMax().x, 2.0f / 3, 1e-5f);

    // A narrower range takes the value with it, and says so.
    slider->SetMaxValue(1);
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(changes.back(), 1);
    Engine::Testing::LogCapture log;
    // NaN compares false with both bounds, so plain clamping comparisons would not catch it; it is
    // refused and the old value stays.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "refused"), 1);
}

TEST_F(SliderTest, ThePointerSetsTheValueWhereItPressesAndDrags) {
    h.Step();
    Engine::EventSystem::PointerDown(1, At(0.25f));
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-3f) << "a press beside the handle jumps there";
    Engine::EventSystem::PointerMove(1, At(0.25f) + Vector2(2, 0));
    Engine::EventSystem::PointerMove(1, At(0.8f));
    EXPECT_NEAR(slider->Value(), 0.8f, 1e-3f) << "a slider drags from its first pixel";
    Engine::EventSystem::PointerMove(1, At(1.5f));
    EXPECT_EQ(slider->Value(), 1) << "beyond its end it stays at the maximum";
    Engine::EventSystem::PointerUp(1, At(1.5f));

    // Taken by the handle off its centre, it does not jump but follows.
    slider->SetValue(0.5f);
    // Ten pixels off the centre: the slider keeps this distance during the drag, so moving by a
    // tenth of the track takes 0.5 to 0.6.
    const Vector2 grip = UITests::ScreenCentre(*slider->handleRect) + Vector2(10, 0);
    Engine::EventSystem::PointerDown(2, grip);
    EXPECT_NEAR(slider->Value(), 0.5f, 1e-3f);
    const Engine::Rect track = slider->handleRect->ParentRect()->WorldRect();
    Engine::EventSystem::PointerMove(2, grip + Vector2(track.width * 0.1f, 0));
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-3f);
    Engine::EventSystem::PointerUp(2, grip);

    // Right to left, the start is at the right; not interactable, nothing moves.
    slider->direction = Slider::Direction::RightToLeft;
    // A quarter from the left is three quarters from the right, hence 0.75.
    Engine::EventSystem::Click(At(0.25f), 3);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
    slider->SetInteractable(false);
    // If the slider still reacted, this click would set 0.1.
    Engine::EventSystem::Click(At(0.9f), 3);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-3f);
}

}  // namespace
