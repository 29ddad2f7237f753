#pragma once

#include "engine/Objects/Component.h"
#include "engine/UI/ShowHideAnimation.h"

namespace Engine {

class CanvasGroup;

// What a view and a popup share: they come and go by a fade of their canvas group (added when the
// object has none). Shown, the object is active, takes pointers and fades in; hidden, it takes no
// more pointers, fades out and is made inactive once the fade ends, unless it was shown again
// meanwhile.
class FadingPanel : public Component {
public:
    // Designer-set.
    ShowHideAnimation animation;

    // Between Show and Hide (also while fading in); false while fading out.
    bool IsVisible() const { return _visible; }

    void OnDestroy() override;

protected:
    // The first half of showing; false when it is shown already. It counts as visible from here,
    // its object active and taking pointers.
    bool BeginShow();
    void FadeIn(bool animated);
    // The first half of hiding; false when it is hidden already. It counts as hidden from here.
    bool BeginHide();
    void FadeOut(bool animated);

    bool _visible = false;  // run time

private:
    CanvasGroup& Group();
};

}  // namespace Engine
