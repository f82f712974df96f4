/*
 * Gives a project an indicator in the left or right column while its pin lies off screen. Init
 * ties it to the map and the pin and hides it. From then on OnFrame refreshes the marks each
 * frame, chooses the column about every half second and turns the arrow if `side_` names a column.
 * Only `visuals` is hidden, so the component itself goes on checking.
 */
#include "game/screens/map/WorldMapProjectNotification.h"

#include <cmath>
#include <limits>

#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/kit/look/ColourSetter.h"
#include "game/screens/map/WorldMap.h"
#include "game/screens/map/WorldMapRules.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace EdgeIndicators {

// Half the width plus the margin is the limit, so at a width of 800 a pin at 500 gets an indicator
// and one at 499 does not. NaN fails both comparisons and would end up on the left without the
// isfinite test.
EdgeSide Place(float pinX, float screenWidth, bool pinActive) {
    if (!pinActive || !std::isfinite(pinX) || std::abs(pinX) < 0.5f * screenWidth + kMargin) {
        return EdgeSide::None;
    }
    return pinX > 0 ? EdgeSide::Right : EdgeSide::Left;
}

float PointerAngle(Vector2 from, Vector2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
}

}  // namespace EdgeIndicators

void WorldMapProjectNotification::Init(int32_t number, WorldMap* map, CountryName country,
                                       SceneObject* mapObject, SceneObject* pin,
                                       const Sprite& flagIcon, SceneObject* left,
                                       SceneObject* right) {
    projectNumber = number;
    worldMap = MakeRef(map);
    countryName = country;
    mainMap = MakeRef(mapObject);
    target = MakeRef(pin);
    notificationContainerLeft = MakeRef(left);
    notificationContainerRight = MakeRef(right);
    if (Image* flag = image_Flag.Get()) {
        flag->sprite = flagIcon;
    }
    if (SceneObject* mark = exclamationMark.Get()) {
        // Kept because UpdatePlacement overwrites the mark's place. It has to be read before the
        // first placement: after one on the left it would already be mirrored.
        startingExclamationPos = mark->layout().anchoredPosition;
    }
    SetShown(visuals, false);
    side_ = EdgeSide::None;
    // The first placement comes at once.
    timeSinceLastUpdate = static_cast<float>(std::numeric_limits<int32_t>::max());
}

void WorldMapProjectNotification::OnShow() {
    if (Button* b = button.Get()) {
        clicked_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void WorldMapProjectNotification::OnClick() {
    if (WorldMap* map = worldMap.Get()) {
        map->CentreOn(countryName);
    }
}

void WorldMapProjectNotification::OnFrame() {
    UpdateMarks();
    timeSinceLastUpdate += world().time().deltaTime;
    if (timeSinceLastUpdate > EdgeIndicators::kPlacementSeconds) {
        timeSinceLastUpdate = 0;
        UpdatePlacement();
    }
    // Unlike the column, the arrow is turned every frame, so it keeps pointing at the pin while
    // the map scrolls.
    SceneObject* pointer = arrow.Get();
    SceneObject* pin = target.Get();
    if (side_ == EdgeSide::None || pointer == nullptr || pin == nullptr) {
        return;
    }
    pointer->layout().rotation = EdgeIndicators::PointerAngle(pointer->layout().ToWorld({0, 0}),
                                                              pin->layout().ToWorld({0, 0}));
}

void WorldMapProjectNotification::UpdateMarks() {
    if (projectList == nullptr || projectNumber < 1 ||
        static_cast<size_t>(projectNumber) > projectList->projects.size()) {
        return;
    }
    const PlayerSaveData& save = context_.saveData;
    const bool starred =
        WorldMapRules::Stars(save) >= projectList->GetProject(projectNumber).starsRequired;
    // The price plays no part: the mark needs only enough stars and a project not yet bought.
    SetShown(exclamationMark, starred && !WorldMapRules::IsPurchased(save, projectNumber));
    if (starred) {
        SetShown(locked, false);
    }
}

void WorldMapProjectNotification::UpdatePlacement() {
    SceneObject* pin = target.Get();
    SceneObject* home = mainMap.Get();
    if (home == nullptr) {
        return;
    }
    const RectLayout& screen = home->layout();
    const float x = pin != nullptr ? screen.ToLocal(pin->layout().ToWorld({0, 0})).x : 0;
    const EdgeSide side =
        EdgeIndicators::Place(x, screen.rect().width, pin != nullptr && pin->activeInHierarchy());
    // The indicator also leaves the column, so that an unseen one does not stay among those shown.
    if (side == EdgeSide::None) {
        SetShown(visuals, false);
        MoveInto(home);
        side_ = side;
        return;
    }
    if (SceneObject* shown = visuals.Get(); shown != nullptr && !shown->active()) {
        if (ColourSetter* colours = colourSetter.Get()) {
            colours->SetColours(context_.saveData.data.currentProject == projectNumber
                                    ? ColourName::Blue
                                    : ColourName::WorldMapGreen);
        }
        shown->SetActive(true);
    }
    // The alert mark stays on the side that faces the map.
    const bool right = side == EdgeSide::Right;
    MoveInto(right ? notificationContainerRight.Get() : notificationContainerLeft.Get());
    // A start of x = 40 becomes -40 on the left. Mirroring the stored start rather than the
    // present place keeps repeated placements from flipping it back.
    if (SceneObject* mark = exclamationMark.Get()) {
        mark->layout().anchoredPosition = {
            right ? startingExclamationPos.x : -startingExclamationPos.x, startingExclamationPos.y};
    }
    side_ = side;
}

void WorldMapProjectNotification::MoveInto(SceneObject* parent) {
    // Staying under the same parent needs no work, and a missing column leaves the indicator where
    // it is.
    if (parent == nullptr || object().parent() == parent) {
        return;
    }
    object().SetParent(parent);
    RectLayout& place = object().layout();
    place.anchorMin.x = place.anchorMax.x = 0.5f;
    place.pivot.x = 0.5f;
    place.anchoredPosition.x = 0;
}

}  // namespace orvane
