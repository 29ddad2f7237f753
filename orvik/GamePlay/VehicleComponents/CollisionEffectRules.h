#pragma once

#include <vector>

#include "orvik/Utils/MaskExtentions.h"

namespace Engine {
class Collision;
}

namespace Orvik {

class VehicleController;

// What a car's sounds and its particles agree on about a hit: what was hit, which designer-set
// entry answers it, and when a lasting contact is a scrape rather than two bodies resting together.
class CollisionEffectRules {
public:
    static constexpr float ScrapeMinSpeed = 1.0f;         // m/s of the vehicle below which a lasting contact does nothing
    static constexpr float ScrapeMinRelativeSqr = 25.0f;  // (m/s)²: slower slides along a moving body do nothing

    // The layer of the object hit; 0 when there is none.
    static int OtherLayer(const Engine::Collision& collision);

    // Whether a lasting contact of `vehicle` scrapes: the vehicle moves, and against a body it moves
    // differently enough. A null vehicle never scrapes.
    static bool Scrapes(const VehicleController* vehicle, const Engine::Collision& collision);

    // The first entry whose layer mask (the member `mask`) holds `layer` and whose range
    // [MinMagnitudeCollision, MaxMagnitudeCollision) holds `magnitude` (m/s); null when none does.
    template <class Entry>
    static const Entry* Match(const std::vector<Entry>& entries, int Entry::*mask, int layer, float magnitude) {
        for (const Entry& e : entries)
            if (MaskExtentions::LayerInMask(e.*mask, layer) && e.MinMagnitudeCollision <= magnitude &&
                magnitude < e.MaxMagnitudeCollision)
                return &e;
        return nullptr;
    }
};

}  // namespace Orvik
