#pragma once

#include <string>

namespace Engine {

// Local stand-in of the game-analytics service: initialisation, design events with colon-separated
// ids and custom dimension 01. It writes every call to the ServiceRecord ("gameAnalytics").
class GameAnalytics {
public:
    static void Initialize();
    static bool IsInitialized();
    static void NewDesignEvent(const std::string& eventId);
    static void SetCustomDimension01(const std::string& dimension);

    static void Reset();  // engine reset
};

}  // namespace Engine
