#pragma once

namespace Orvik {

// How heavy the sound of breaking glass is.
enum class GlassShardsType : int { None = 0, Easy = 1, Medium = 2, Hard = 3 };

}  // namespace Orvik
