#pragma once

// Easing curves of the tween service: each maps progress 0..1 to an eased 0..1 (back and
// elastic overshoot on the way).
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InCirc, OutCirc, InOutCirc,
    InBounce, OutBounce, InOutBounce,
};

namespace Easing {
// The eased value at t (t is clamped to 0..1; the ends map to exactly 0 and 1).
float Evaluate(Ease ease, float t);
}
