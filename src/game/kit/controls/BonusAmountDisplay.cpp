#include "game/kit/controls/BonusAmountDisplay.h"

#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/platform/Random.h"
#include "engine/ui/Parts.h"
#include "game/data/MyUtils.h"

namespace orvane {

namespace {
constexpr float kRiseSeconds = 0.8f;
constexpr float kPopSeconds = 0.4f;
constexpr float kDriftSeconds = 1.6f;
constexpr float kFallDistance = 200;
}  // namespace

void BonusAmountDisplay::SetDisplay(double amount, Vector2 position, bool showSparks) {
    TextLabel* label = text_Amount.Get();
    if (label == nullptr) {
        Log::Error("Floating amount: the display has no amount label");
        Remove();
        return;
    }
    label->layout().SetLocalPosition(position);
    // Reduced motion: no sparks thrown around the amount.
    SetShown(sparks, showSparks && !world().display.reducedMotion.Value);
    // Appended rather than "+" + text: GCC 12 at -O3 misreads the latter as an overlapping copy.
    std::string text = "+";
    text += MyUtils::FormatCurrency(amount);
    label->SetText(text);
    Move();
}

void BonusAmountDisplay::Move() {
    TextLabel* label = text_Amount.Get();
    if (label == nullptr) {
        return;
    }
    Random& random = random_ != nullptr ? *random_ : Random::Shared();
    const Vector2 start = label->layout().anchoredPosition;
    const auto rise = static_cast<float>(random.Range(100, 160));
    const float turn = random.Range(-15.0f, 15.0f);
    const auto drift = static_cast<float>(random.Range(-100, 100));

    Tweener& tweens = Tweener::Of(label->object());
    // Reduced motion: the amount stands where it was earned, at its full size and upright,
    // and fades; it neither pops nor flies.
    if (world().display.reducedMotion.Value) {
        label->object().layout().scale = {1.5f, 1.5f};
        tweens.Fade(0, 2 * kRiseSeconds, Ease::QuadIn).OnComplete([this] { Remove(); });
        return;
    }
    tweens.MoveY(start.y + rise, kRiseSeconds, Ease::CubicOut);
    tweens.Rotate(turn, kPopSeconds, Ease::ElasticOut);
    tweens.Scale({1.5f, 1.5f}, kPopSeconds, Ease::ElasticOut);
    tweens.MoveX(start.x + drift, kDriftSeconds, Ease::Linear);
    tweens.MoveY(start.y - kFallDistance, kRiseSeconds, Ease::CubicIn)
        .SetDelay(kRiseSeconds)
        .OnComplete([this] { Remove(); });
}

void BonusAmountDisplay::Remove() {
    world().Destroy(&object());
}

}  // namespace orvane
