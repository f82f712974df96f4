#include "engine/motion/Easing.h"

#include <cmath>
#include <cstdint>  // tweeny uses uint32_t without including it

#include <tweeny/easing.h>

namespace orvane {

namespace {
template <class Curve>
float Run(Curve curve, float p) {
    return curve.template run<float>(p, 0.0f, 1.0f);
}
}  // namespace

float Evaluate(Ease ease, float p) {
    // The ends are pinned here rather than trusted to each curve's arithmetic, so a tween
    // always lands exactly on its start and target values.
    if (!(p > 0)) {
        return 0;
    }
    if (p >= 1) {
        return 1;
    }
    using tweeny::easing;
    switch (ease) {
        case Ease::Linear:
            return p;
        case Ease::QuadIn:
            return Run(easing::quadraticIn, p);
        case Ease::QuadOut:
            return Run(easing::quadraticOut, p);
        case Ease::QuadInOut:
            return Run(easing::quadraticInOut, p);
        case Ease::CubicIn:
            return Run(easing::cubicIn, p);
        case Ease::CubicOut:
            return Run(easing::cubicOut, p);
        case Ease::CubicInOut:
            return Run(easing::cubicInOut, p);
        case Ease::QuintIn:
            return Run(easing::quinticIn, p);
        case Ease::QuintOut:
            return Run(easing::quinticOut, p);
        case Ease::QuintInOut:
            return Run(easing::quinticInOut, p);
        case Ease::SineInOut:
            return Run(easing::sinusoidalInOut, p);
        case Ease::ElasticOut:
            return Run(easing::elasticOut, p);
        case Ease::BackOut:
            return Run(easing::backOut, p);
        case Ease::BounceOut:
            return Run(easing::bounceOut, p);
    }
    return p;
}

}  // namespace orvane
