#pragma once

namespace orvane {

// The easing curves tweens offer. Every curve maps progress 0 to exactly 0 and 1 to exactly
// 1; elastic and back overshoot in between.
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    SineInOut,
    ElasticOut,
    BackOut,
    BounceOut,
};

// Eased progress for linear progress p (clamped to 0..1).
float Evaluate(Ease ease, float p);

}  // namespace orvane
