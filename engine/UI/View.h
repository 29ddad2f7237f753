#pragma once

#include <string>
#include <vector>

#include "engine/Core/Event.h"
#include "engine/UI/FadingPanel.h"
#include "engine/UI/ViewMessageType.h"

namespace Engine {

// One screen of an interface (a menu, a panel, a HUD) that a screen graph shows and hides. Shown, its
// object is active and fades in; hidden, it fades out and its object is made inactive. Each real
// change sends one message on OnViewMessage as it begins, before the fade, so whoever drives the
// screen behind the view (the game's view controllers) reacts at once. A view starts hidden: built
// active, it makes its object inactive when it wakes, before anything below it wakes.
class View : public FadingPanel {
public:
    // Designer-set.
    std::string viewName;  // the name tests and graphs know it by; empty: the object's name

    // Every view's show and hide messages, in the order they happen. Main thread only.
    static inline Event<void(ViewMessageType, View*)> OnViewMessage;

    const std::string& ViewName() const;

    void Show(bool animated = true);
    void Hide(bool animated = true);

    // The visible views of every open scene, in scene order.
    static std::vector<View*> VisibleViews();

    void Awake() override;
};

}  // namespace Engine
