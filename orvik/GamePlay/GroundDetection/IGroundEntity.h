#pragma once

#include <memory>

#include "engine/Core/Vector3.h"
#include "engine/Objects/Component.h"

namespace Orvik {

struct GroundConfig;

// A ground object that tells wheels what they stand on.
class IGroundEntity : public Engine::Component {
public:
    // The ground at a world point (metres).
    virtual std::shared_ptr<const GroundConfig> GetGroundConfig(const Engine::Vector3& position) const = 0;
};

}  // namespace Orvik
