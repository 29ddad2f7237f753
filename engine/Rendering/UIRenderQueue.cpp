/*
 * Holds submitted draw lists in two groups, screen and world, until Clear empties both. Submit
 * sorts each list by its space at that moment.
 */
#include "engine/Rendering/UIRenderQueue.h"

#include <algorithm>

#include "engine/Rendering/UIDrawList.h"
#include "engine/Runtime/EngineReset.h"

namespace Engine {

namespace {
struct Lists {
    std::vector<std::shared_ptr<const UIDrawList>> screen, world;
};
Lists& L() {
    static Lists lists;
    // Registered once, on the first use of the lists, so an engine reset empties them.
    static const int hook = RegisterResetHook([] { UIRenderQueue::Clear(); });
    (void)hook;
    return lists;
}
}  // namespace

void UIRenderQueue::Clear() {
    L().screen.clear();
    L().world.clear();
}

void UIRenderQueue::Submit(std::shared_ptr<const UIDrawList> list) {
    if (!list) return;
    (list->space == UIDrawList::Space::World ? L().world : L().screen).push_back(std::move(list));
}

std::vector<std::shared_ptr<const UIDrawList>> UIRenderQueue::ScreenLists() {
    // Sorts a copy, leaving the stored lists in submission order; the stable sort keeps equal
    // orders that way too.
    auto lists = L().screen;
    std::stable_sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a->sortingOrder < b->sortingOrder; });
    return lists;
}

const std::vector<std::shared_ptr<const UIDrawList>>& UIRenderQueue::WorldLists() { return L().world; }

}  // namespace Engine
