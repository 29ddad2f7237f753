#pragma once

#include "korvanta/Analytics/AnalyticsControllerBase.h"

namespace Korvanta {

// Starts the attribution service; it takes no reports.
class AttributionAnalyticsController : public AnalyticsControllerBase {
public:
    // The app token is a build setting: "attribution"."appToken" in content/data/services.json.
    void Init() override;
};

}  // namespace Korvanta
