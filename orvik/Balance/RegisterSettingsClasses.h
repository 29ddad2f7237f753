#pragma once

namespace Orvik {

// Makes the vehicle package's data-asset classes loadable by class name.
void RegisterSettingsClasses();

}  // namespace Orvik
