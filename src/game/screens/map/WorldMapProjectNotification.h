#pragma once

#include <cstdint>
#include <string>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/data/CountryName.h"
#include "game/data/ProjectData.h"

namespace orvane {

struct GameContext;
class ColourSetter;
class WorldMap;

// Which screen-edge column holds a project's edge indicator.
enum class EdgeSide { None, Left, Right };

namespace EdgeIndicators {

inline constexpr float kMargin = 100;
inline constexpr float kPlacementSeconds = 0.5f;

// `pinX`: the pin's horizontal position from the middle of the map screen. A pin on screen, or
// less than kMargin beyond its edge, or hidden with its country, gets no indicator.
EdgeSide Place(float pinX, float screenWidth, bool pinActive);
// Degrees counter-clockwise from the right (y up) of the direction from `from` to `to`.
float PointerAngle(Vector2 from, Vector2 to);

}  // namespace EdgeIndicators

// The indicator of one project whose pin lies off the visible part of the map: in the column
// on the pin's side, with its flag, an arrow towards the pin and the pin's alert and lock
// marks. Tapping it centres the map on the project's country.
class WorldMapProjectNotification : public Component {
    ORVANE_COMPONENT(WorldMapProjectNotification, Component)
public:
    explicit WorldMapProjectNotification(const GameContext& context) : context_(context) {}

    Ref<SceneObject> visuals;
    Ref<SceneObject> exclamationMark;
    Ref<SceneObject> locked;
    Ref<SceneObject> arrow;
    Ref<Image> image_Flag;
    Ref<Button> button;
    Ref<ColourSetter> colourSetter;
    const ProjectData* projectList = nullptr;
    Ref<WorldMap> worldMap;
    CountryName countryName = CountryName::Mali;
    Ref<SceneObject> target;
    Ref<SceneObject> notificationContainerLeft;
    Ref<SceneObject> notificationContainerRight;
    Ref<SceneObject> mainMap;
    int32_t projectNumber = 0;
    Vector2 startingExclamationPos;
    float timeSinceLastUpdate = 0;

    void Init(int32_t projectNumber, WorldMap* worldMap, CountryName countryName,
              SceneObject* mainMap, SceneObject* target, const Sprite& flagIcon,
              SceneObject* notificationContainerLeft, SceneObject* notificationContainerRight);
    void OnClick();
    // The column the indicator stands in now.
    EdgeSide side() const { return side_; }

protected:
    void OnShow() override;
    void OnHide() override { clicked_.Reset(); }
    void OnFrame() override;

private:
    void UpdateMarks();
    void UpdatePlacement();
    void MoveInto(SceneObject* parent);

    const GameContext& context_;
    ScopedConnection clicked_;
    EdgeSide side_ = EdgeSide::None;
};

}  // namespace orvane
