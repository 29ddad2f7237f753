#pragma once

#include <vector>

#include "engine/Objects/Component.h"
#include "engine/Objects/Ref.h"

namespace Korvanta {

class ObstacleBox;

// The boxes that fall together: the first touch of any of them drops them all, once.
class ObstacleBoxGroup : public Engine::Component {
public:
    // Designer-set.
    std::vector<Engine::Ref<ObstacleBox>> obstacleBoxes;

    // Drops every box of the group in list order, the first time only.
    void DoCollision();
    bool Lists(const ObstacleBox& box) const;

    // Run-time state.
    bool IsTrigged() const { return _isTrigged; }

private:
    bool _isTrigged = false;
};

}  // namespace Korvanta
