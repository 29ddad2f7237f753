#pragma once

#include <string_view>

namespace Engine {

// How a tween's progress is shaped between its start (0) and its end (1). In eases start slowly, Out
// eases end slowly, InOut do both; Back overshoots, Elastic rings and Bounce bounces at the eased end.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

struct Easing {
    // The eased share for a linear share t (clamped to [0, 1]). Every ease gives 0 at 0 and 1 at 1;
    // Back and Elastic leave [0, 1] in between.
    static float Evaluate(Ease ease, float t);
    // The ease of that name as the enumeration spells it ("OutQuad"); false for any other text.
    static bool TryParse(std::string_view name, Ease& ease);
};

}  // namespace Engine
