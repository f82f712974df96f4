#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/motion/SkeletonView.h"
#include "engine/ui/Graphic.h"

namespace orvane {

struct GameContext;
class Random;

// A delivery truck crossing the bottom of the main window. Tapped, it throws out a crate
// that turns into a heart; when the heart bursts the truck's reward is paid with a floating
// amount. Untapped it drives off the far edge and goes; tapped, it stays until it has paid.
class Helicopter : public Component {
    ORVANE_COMPONENT(Helicopter, Component)
public:
    // random draws the colour, direction and lane; the process-wide source when null.
    explicit Helicopter(const GameContext& context, Random* random = nullptr);
    ~Helicopter() override;

    ObjectTemplate heartPrefab;
    ObjectTemplate bonusDisplayPrefab;
    // The parts that take the tap.
    Ref<Image> visuals;
    Ref<Graphic> hitArea;
    Ref<SkeletonView> truckAnim;
    std::string truckTappedAnim = "Tapped";
    std::array<std::string, 6> skins{"Blue", "Green", "Yellow", "Red", "Orange", "Purple"};
    bool payloadDropped = false;
    double currency = 0;
    double superCurrency = 0;  // kept, never paid: trucks carry no gems
    Vector2 speed;             // units per second in the container's space
    float maxSpeed = 150;
    float groundPos = 30;  // local y of the rearmost lane
    bool payloadCompleted = false;
    float maxBound = 1000;  // half-width of the driving range
    bool facingRight = false;
    int skinIndex = 0;
    bool soundPlayed = false;
    Ref<SceneObject> heart;
    Ref<SkeletonView> heartAnim;

    // Called right after the truck is made, before its first frame.
    void SetReward(double currency, double superCurrency);
    void DropPayload();
    void HandleEvent(size_t track, const std::string& name);
    void OnHeartFinished();
    void PlaySFX();

    // The track (0 to 3) the truck drives on: 0 and 1 right-bound, 2 and 3 left-bound.
    int track() const { return track_; }

protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    Random& random() const;
    SceneObject* MakeHeart();

    const GameContext& context_;
    Random* random_;
    int track_ = 0;
    bool heartMade_ = false;
    ScopedConnection tapped_;
    ScopedConnection truckEvents_;
    ScopedConnection heartEvents_;
};

}  // namespace orvane
