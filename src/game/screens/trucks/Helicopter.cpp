/*
 * Drives a truck with a reward across the screen and pays out once the player taps it. OnStart
 * picks skin, direction and lane and queues the truck behind the last one on its track; OnFrame
 * moves it and destroys it past the far edge. A tap runs DropPayload, whose animation raises
 * Heart_Trigger; MakeHeart then creates the heart, and its Burst event leads to OnHeartFinished,
 * the one place that pays. Where a step on this way fails, the code goes straight to
 * OnHeartFinished, and payloadCompleted keeps the reward from being paid twice.
 */
#include "game/screens/trucks/Helicopter.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/controls/BonusAmountDisplay.h"
#include "game/kit/controls/BonusDisplayHandler.h"
#include "game/screens/trucks/TruckTracker.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// Lanes are this far apart, and a lane's speed this much lower than the one behind it.
constexpr float kLaneSpacing = 25;
constexpr float kLaneSlowdown = 20;
// A new truck keeps this far behind the last one on its track.
constexpr float kTruckLength = 400;
constexpr float kTruckGap = 50;
// Past the far edge by this much, a truck is out of sight.
constexpr float kOffscreenMargin = 50;
constexpr float kArrivalSoundDelay = 3;
// The heart is kept this far from the middle, so its burst is on screen.
constexpr float kHeartReach = 400;
constexpr float kHeartSlideSeconds = 0.63f;
constexpr float kTappedSpeedFactor = 3;
// DropPayload plays the tap animation on this track and OnFrame asks the same track whether it has
// ended, so the two must agree.
constexpr size_t kTappedTrack = 1;

}  // namespace

Helicopter::Helicopter(const GameContext& context, Random* random)
    : context_(context), random_(random) {}

Helicopter::~Helicopter() = default;

// A generator given to the constructor comes before the shared one. Only its pointer is kept, so
// it must outlive the truck.
Random& Helicopter::random() const {
    return random_ != nullptr ? *random_ : Random::Shared();
}

void Helicopter::SetReward(double currencyReward, double superCurrencyReward) {
    currency = currencyReward;
    superCurrency = superCurrencyReward;
}

void Helicopter::OnShow() {
    // Connected on each show and dropped in OnHide, so a truck that is hidden and shown again does
    // not collect connections.
    if (Button* button = object().GetComponent<Button>()) {
        tapped_ = button->onClick.Connect([this] { DropPayload(); });
    }
}

void Helicopter::OnHide() {
    tapped_.Reset();
}

void Helicopter::OnStart() {
    // skins must hold at least one name. The index is kept because MakeHeart uses it to give the
    // heart the skin that matches the truck.
    skinIndex = random().Range(0, static_cast<int>(skins.size()));
    if (SkeletonView* view = truckAnim.Get()) {
        view->player().SetSkin("Truck_" + skins[static_cast<size_t>(skinIndex)]);
        view->Refresh();
    }
    facingRight = random().Range(0, 2) == 0;
    const int lane = random().Range(0, 2);
    // Tracks 0 and 1 run to the right, 2 and 3 to the left, so trucks on one track share direction
    // and lane. They lie 0, 25, 50 and 75 above groundPos.
    track_ = facingRight ? lane : lane + 2;

    Vector2 position{-maxBound, groundPos + kLaneSpacing * static_cast<float>(track_)};
    // Lane 1 is 20 slower than lane 0. Trucks on one track with the same maxSpeed keep their
    // distance until a tap speeds one up.
    speed = {maxSpeed - kLaneSlowdown * static_cast<float>(lane), 0};
    RectLayout& layout = object().layout();
    if (facingRight) {
        layout.scale = {-1, 1};  // the art faces left
    } else {
        speed.x = -speed.x;
        position.x = -position.x;
    }
    // Once the last truck on this track has been destroyed its reference is empty, and the start
    // at the edge stands.
    if (const Helicopter* ahead = TruckTracker::lastTruckOnEachTrack[track_].Get();
        ahead != nullptr && ahead != this) {
        const float aheadX = ahead->layout().LocalPosition().x;
        // With a maxBound of 600 and the last truck at -500, a truck going right starts at
        // min(-600, -950) = -950. With the last one at 100 the result is min(-600, -350), so it
        // starts at the edge.
        position.x = facingRight ? std::min(position.x, aheadX - kTruckLength - kTruckGap)
                                 : std::max(position.x, aheadX + kTruckLength + kTruckGap);
    }
    layout.SetLocalPosition(position);
    // Nearer lanes (lower on screen) draw over farther ones.
    DrawOn(
        object(), DrawLayer::TruckTracks,
        static_cast<int>(DrawLayer::TruckTracks) - static_cast<int>(groundPos + 100 - position.y));
    // Registered only after the look-up above, or this truck would replace the one it has to queue
    // behind.
    TruckTracker::lastTruckOnEachTrack[track_] = MakeRef(this);
    Globals::trucksSeen += 1;
    Tweener::Of(object()).DelayedCall(kArrivalSoundDelay, [this] { PlaySFX(); });
}

void Helicopter::OnFrame() {
    const float dt = world().time().deltaTime;
    RectLayout& layout = object().layout();
    const Vector2 position = layout.LocalPosition() + speed * dt;
    layout.SetLocalPosition(position);
    // A heart that never came or went before it burst would leave the reward unpaid.
    if (payloadDropped && !payloadCompleted) {
        const SkeletonView* view = truckAnim.Get();
        // heartMade_ tells a heart that is gone from one that has not come yet, as the reference
        // is empty in both cases. The other branch catches a tap animation that ended without
        // raising Heart_Trigger.
        if (heartMade_ && !heart) {
            Log::Error("Delivery truck: the heart went before it burst; paying now");
            OnHeartFinished();
        } else if (!heartMade_ && view != nullptr && view->player().trackFinished(kTappedTrack)) {
            Log::Error("Delivery truck: '" + truckTappedAnim + "' threw no heart; paying now");
            OnHeartFinished();
        }
    }
    // Only the edge the truck is heading for is tested, so one queued far outside its starting
    // edge is not taken for gone.
    const bool gone = facingRight ? position.x >= maxBound + kOffscreenMargin
                                  : position.x <= -maxBound - kOffscreenMargin;
    // A tapped truck stays until its reward is paid, wherever it has got to.
    if (gone && (!payloadDropped || payloadCompleted)) {
        world().Destroy(&object());
    }
}

void Helicopter::OnDestroyed() {
    // The arrival sound and every other delayed call die with the truck.
    if (Tweener* tweens = object().GetComponent<Tweener>()) {
        tweens->CancelAll();
    }
}

void Helicopter::DropPayload() {
    if (payloadDropped) {
        return;
    }
    // StatisticsTracker takes its trucks tapped from the rise of this counter, so a truck counts
    // at the tap, not at the payment.
    context_.saveData.data.trucksCollected += 1;
    // The truck drives on after the tap, so its graphics and button stop taking input here.
    for (Graphic* part : {static_cast<Graphic*>(visuals.Get()), hitArea.Get()}) {
        if (part != nullptr) {
            part->hitTarget = false;
        }
    }
    if (Button* button = object().GetComponent<Button>()) {
        button->SetInteractable(false);
    }
    // From here on OnFrame keeps the truck alive until payloadCompleted is set and watches for a
    // heart that fails to come.
    payloadDropped = true;
    SkeletonView* view = truckAnim.Get();
    if (view != nullptr && view->player().Play(kTappedTrack, truckTappedAnim, false)) {
        truckEvents_ = view->player().eventRaised.Connect(
            [this](size_t track, const std::string& name) { HandleEvent(track, name); });
    } else {
        // Without its animation the heart never comes; the reward is paid at once.
        Log::Error("Delivery truck: no animation '" + truckTappedAnim + "'; paying at once");
        OnHeartFinished();
    }
    context_.sound.PlaySingle(context_.sound.sfx.clickTruck, 1, false);
}

// Serves both skeletons: the truck's, connected in DropPayload, and the heart's, connected in
// MakeHeart. Events are told apart by name alone.
void Helicopter::HandleEvent(size_t /*track*/, const std::string& name) {
    if (name == "Heart_Trigger") {
        // Dropped first, so a repeated Heart_Trigger from the truck cannot make a second heart.
        truckEvents_.Reset();
        // The speed carries the direction in its sign, so -100 becomes -300 and the truck keeps
        // its way.
        speed.x *= kTappedSpeedFactor;
        if (MakeHeart() == nullptr) {
            OnHeartFinished();
        }
    } else if (name == "Burst") {
        OnHeartFinished();
    }
}

SceneObject* Helicopter::MakeHeart() {
    if (!heartPrefab.valid()) {
        Log::Error("Delivery truck: no heart template");
        return nullptr;
    }
    SceneObject* made = world().CreateFromTemplate(heartPrefab, object().parent());
    SkeletonView* view = made->GetComponent<SkeletonView>();
    if (view == nullptr) {
        view = made->FindComponentBelow<SkeletonView>(true);
    }
    if (view == nullptr) {
        Log::Error("Delivery truck: the heart template '" + heartPrefab.name() +
                   "' has no skeleton");
        // Without a skeleton no Burst could come from this heart, so it is removed, and the null
        // result makes HandleEvent pay at once.
        world().Destroy(made);
        return nullptr;
    }
    // Where the crate is, mirrored with the truck.
    const RectLayout& layout = object().layout();
    Vector2 crate;
    if (const SkeletonView* truck = truckAnim.Get()) {
        const int bone = truck->player().definition().FindBone("Crate");
        // A negative index means the skeleton has no such bone; crate then keeps its initial
        // value.
        if (bone >= 0) {
            crate = truck->player().BonePosition(static_cast<size_t>(bone));
        }
    }
    // A truck going right has an x scale of -1, so a crate 50 left of the middle in the art lies
    // 50 to the right.
    const Vector2 position = layout.LocalPosition() + crate * layout.scale;
    made->layout().SetLocalPosition(position);
    // A heart made at -700 slides to -400, while one at 250 stays where it is.
    if (position.x < -kHeartReach) {
        Tweener::Of(*made).MoveX(-kHeartReach, kHeartSlideSeconds);
    } else if (position.x > kHeartReach) {
        Tweener::Of(*made).MoveX(kHeartReach, kHeartSlideSeconds);
    }
    DrawOn(*made, DrawLayer::TruckHeart);
    view->player().SetSkin("Heart_" + skins[static_cast<size_t>(skinIndex)]);
    view->Refresh();
    heartEvents_ = view->player().eventRaised.Connect(
        [this](size_t track, const std::string& name) { HandleEvent(track, name); });
    heart = MakeRef(made);
    heartAnim = MakeRef(view);
    // Set only once the heart is complete, as OnFrame reads it together with the reference.
    heartMade_ = true;
    return made;
}

void Helicopter::OnHeartFinished() {
    // The Burst event, both checks in OnFrame and the fallbacks in DropPayload and HandleEvent end
    // here; the first to arrive pays and the others return.
    if (payloadCompleted) {
        return;
    }
    context_.saveData.EarnCurrency(currency);
    payloadCompleted = true;
    heartEvents_.Reset();
    // The amount rises from the heart, or from the truck when there is no heart.
    Vector2 at = object().layout().LocalToWorld().Apply({0, 0});
    if (const SkeletonView* view = heartAnim.Get()) {
        // A skeleton without a "Hearts" bone falls back to its own origin.
        at = view->BoneWorldPosition("Hearts").value_or(view->layout().LocalToWorld().Apply({}));
    }
    // The reward is already credited, so a missing template or display costs only the rising
    // amount, not the payment.
    if (bonusDisplayPrefab.valid()) {
        SceneObject* root = world().CreateFromTemplate(bonusDisplayPrefab, object().parent());
        if (BonusAmountDisplay* display = FindBonusAmountDisplay(root)) {
            // The point is in world coordinates, and the inverse brings it into the display's own
            // space, wherever its template places it.
            const Vector2 local = display->layout().LocalToWorld().Inverse().Apply(at);
            display->SetDisplay(currency, local, false);
        } else {
            Log::Error("Delivery truck: the template '" + bonusDisplayPrefab.name() +
                       "' has no amount display");
            world().Destroy(root);
        }
    }
    context_.sound.PlaySingle(context_.sound.sfx.coinBurst, 1, false);
}

void Helicopter::PlaySFX() {
    soundPlayed = true;
    context_.sound.PlaySingle(context_.sound.sfx.truck, 0.2f, false);
}

}  // namespace orvane
