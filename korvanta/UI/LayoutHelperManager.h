#pragma once

#include <vector>

#include "engine/Objects/Ref.h"
#include "engine/Runtime/Routine.h"
#include "korvanta/UI/UIComponent.h"

namespace Engine {
class RectTransform;
}

namespace Korvanta {

// Keeps the layout groups and size fitters of one laid-out block switched off, and switches them on
// only for one forced rebuild, so scroll lists of cards cost no layout work per frame. The children
// keep the places and sizes of that rebuild while the layout components stay off.
class LayoutHelperManager : public UIComponent {
public:
    // Designer-set.
    std::vector<Engine::Ref<Engine::Component>> layoutGroups;  // the block's layout groups and size fitters
    Engine::Ref<Engine::RectTransform> _rectTransform;          // the block's root, the one rebuilt

    // Marks it shown, then EnableAndDisableLayoutImmediately.
    void Show() override;
    // On (which rebuilds), rebuilt again, off.
    void EnableAndDisableLayoutImmediately();
    // Every entry on or off; switched on, the block is rebuilt at once.
    void EnableElements(bool value);
    void OnlyEnableElements(bool value);
    void OnlyRebuildLayoutImmediately();
    // On, then off at the end of the frame.
    void TriggerLayoutGroup();
    // True: on. False: off at the end of this frame, only while the object is active in the
    // hierarchy (no routine can run otherwise, so an inactive block keeps its groups on).
    void SetLayoutGroupsActive(bool value);

private:
    Engine::Routine DisableAtEndOfFrame();
};

}  // namespace Korvanta
