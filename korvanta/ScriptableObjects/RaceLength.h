#pragma once

namespace Korvanta {

enum class RaceLength { Short = 0, Long = 1 };

}  // namespace Korvanta
