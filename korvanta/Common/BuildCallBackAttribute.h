#pragma once

namespace Korvanta::Common {

// Marks an operation the build pipeline calls before a build.
struct BuildCallBackAttribute {};

}  // namespace Korvanta::Common
