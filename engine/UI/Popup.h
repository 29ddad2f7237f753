#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/UI/FadingPanel.h"

namespace Engine {

// A panel that opens over every view (a loading screen, an announcement): made by the popup canvas
// from a template registered under its name, and kept there for the next time it is asked for.
// Shown, it is the top child of the canvas, active and fading in; hidden, it fades out and its
// object is made inactive.
class Popup : public FadingPanel {
public:
    // The popup of that name from the live popup canvas: the one made before, or a new hidden one.
    // Null, with an error line, when there is no popup canvas or no template of that name.
    static Popup* Get(std::string_view popupName);
    // The visible popups of the live popup canvas, bottom first.
    static std::vector<Popup*> VisiblePopups();

    const std::string& PopupName() const { return _popupName; }

    void Show(bool animated = true);
    void Hide(bool animated = true);

private:
    friend class PopupCanvas;

    std::string _popupName;  // run time
};

}  // namespace Engine
