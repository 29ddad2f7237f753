#pragma once

namespace Orvik {

class Settings;
struct GameSettings;
struct ResourcesSettings;

// Lazy access to the package settings: loaded on first use and kept, loaded again once the kept
// asset is gone. Each answers null (after the loader's error line) when the asset cannot be loaded.
struct B {
    static Orvik::Settings* Settings();
    static Orvik::GameSettings* GameSettings();
    static Orvik::ResourcesSettings* ResourcesSettings();
};

}  // namespace Orvik
