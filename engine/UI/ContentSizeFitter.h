#pragma once

#include "engine/Objects/Component.h"
#include "engine/UI/ILayoutController.h"

namespace Engine {

// Sizes its own rectangle to what its layout elements ask for (its text, or its layout group's
// children): a scroll view's content growing with its cards, a label box growing with its text.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    // Designer-set.
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool ControlsSelf() const override { return true; }

private:
    void Fit(int axis, FitMode mode);
};

}  // namespace Engine
