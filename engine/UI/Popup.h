#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Objects/Component.h"
#include "engine/UI/ShowHideAnimation.h"

namespace Engine {

class CanvasGroup;

// A panel that opens over every view (a loading screen, an announcement): made by the popup canvas
// from a template registered under its name, and kept there for the next time it is asked for.
// Shown, it is the top child of the canvas, active and fading in; hidden, it fades out and its
// object is made inactive.
class Popup : public Component {
public:
    // Designer-set.
    ShowHideAnimation animation;

    // The popup of that name from the live popup canvas: the one made before, or a new hidden one.
    // Null, with an error line, when there is no popup canvas or no template of that name.
    static Popup* Get(std::string_view popupName);
    // The visible popups of the live popup canvas, bottom first.
    static std::vector<Popup*> VisiblePopups();

    const std::string& PopupName() const { return _popupName; }
    // Between Show and Hide (also while fading in); false while fading out.
    bool IsVisible() const { return _visible; }

    void Show(bool animated = true);
    void Hide(bool animated = true);

    void OnDestroy() override;

private:
    friend class PopupCanvas;
    CanvasGroup& Group();

    // Run time.
    std::string _popupName;
    bool _visible = false;
};

}  // namespace Engine
