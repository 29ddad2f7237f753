#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Vector2.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Testing {

// Works the interface the way a player's finger would, for tests and the runner's play files.
//
// Objects are found by a path of names below the root canvases of every open scene and of the
// popup canvas, enabled or not ("Garage/PlayButton"; the first name may be the canvas's own).
// "Name[i]" takes the i-th active object of that name among its siblings (pooled cards share
// names); a bare name takes the first active one, or the first one when none is active.
//
// A press, a slider setting or a drag goes through only when its object exists, is active, has
// every canvas above it enabled, can be worked (an interactable button or slider), lies inside every
// clipping viewport above it at its centre, and is the topmost raycast target there (nothing,
// such as a popup, covers it). Otherwise nothing happens and the result says why in one line.
//
//   auto r = UIDriver::Press("Garage/PlayButton");
//   EXPECT_TRUE(r) << r.reason;
class UIDriver {
public:
    // The pointer id the driver's presses and drags use, apart from the mouse's and the touches'.
    static constexpr int PointerId = 9000;

    struct Result {
        bool ok = false;
        std::string reason;  // why not, empty when ok
        explicit operator bool() const { return ok; }
    };

    // The object at a path, or null (with why in `error`).
    static SceneObject* Find(std::string_view path, std::string* error = nullptr);

    // A tap at the centre of the button at `path`.
    static Result Press(std::string_view path);
    // Sets the slider at `path` as a drag to that value would (its change listeners hear it).
    static Result SetSlider(std::string_view path, float value);
    // Presses at the centre of the object at `path`, moves by `by` (reference units of its canvas,
    // +y up) in even steps and releases there.
    static Result Drag(std::string_view path, const Vector2& by, int steps = 10);

    // The text of the label at `path` (on the object, else the first below it), or nothing.
    static std::optional<std::string> Text(std::string_view path);
    static bool IsActive(std::string_view path);
    // Active, and its button or slider can be worked.
    static bool IsInteractable(std::string_view path);
    // Every canvas from the object up is enabled.
    static bool IsCanvasEnabled(std::string_view path);

    // The active screen graph's current node; empty without one.
    static std::string CurrentNode();
    static std::vector<std::string> ShownViews();
    static std::vector<std::string> ShownPopups();
    static bool IsViewShown(std::string_view viewName);
    static bool IsPopupShown(std::string_view popupName);

    // The checks of Press, without pressing: `kind` "button", "slider" or "any".
    static Result CanTouch(std::string_view path, std::string_view kind);
};

}  // namespace Engine::Testing
