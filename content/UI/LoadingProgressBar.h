#pragma once

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Korvanta {
class LoadingPopupController;
}

namespace Content {

// The loading popup's bar. While the popup shows, it fills to 0.9 of the progress of the scene
// load the popup was shown for; once the popup has completed it is full. It never goes back
// within one showing; each new showing starts it empty.
class LoadingProgressBar : public Engine::Component {
public:
    static constexpr float LoadShare = 0.9f;  // share of the bar the scene load itself fills

    // Designer-set.
    Engine::Ref<Korvanta::LoadingPopupController> popup;
    Engine::Ref<Engine::RectTransform> fill;  // stretched from the left of its parent to the value
    float minimumFillWidth = 0.0f;            // units: below it the fill is switched off (its rounded ends would overlap)

    float Value() const { return _value; }  // share, 0..1

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Follow();
    void Apply();

    float _value = 0.0f;  // run time
};

}  // namespace Content
