#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/data/CountryName.h"
#include "game/data/ProjectData.h"
#include "game/kit/WorldMapLink.h"
#include "game/screens/map/WorldMapRules.h"

namespace orvane {

struct GameContext;
class ButtonWithCost;
class ColourSetter;
class OverlayHost;

// A country on the map; its project's pin sits at `projectPosition`.
class Country : public Component {
    ORVANE_COMPONENT(Country, Component)
public:
    CountryName countryName = CountryName::Mali;
    Ref<SceneObject> projectPosition;
};

class WorldMap;

// The pin of one project: locked, for sale, or bought with what it has earned since the player
// last looked after it. Tapping a bought pin switches the game to its project.
class WorldMapProject : public Component {
    ORVANE_COMPONENT(WorldMapProject, Component)
public:
    explicit WorldMapProject(const GameContext& context) : context_(context) {}

    Ref<Button> button_Main;
    Ref<ButtonWithCost> button_Unlock;
    Ref<SceneObject> rightSideBackgroundNormal;
    Ref<SceneObject> rightSideBackgroundBeforePurchase;
    Ref<SceneObject> locked;
    Ref<TextLabel> text_ProjectNumber;
    Ref<TextLabel> text_Country;
    Ref<TextLabel> text_ProjectType;
    Ref<TextLabel> text_EarningsPerSecond;
    Ref<TextLabel> text_Earnings;
    Ref<SceneObject> projectPurchased;
    Ref<ColourSetter> colourSetter;
    // Moves the pin 150 units left while its buy button shows, where the button would leave
    // the map's edge.
    bool posShiftRequired = false;
    Ref<Image> image_Flag;
    const ProjectData* projectList = nullptr;
    int32_t projectNumber = 0;
    Ref<WorldMap> worldMap;
    float timeSinceLastUpdate = 0;
    bool initialised = false;

    void Init(int32_t projectNumber, WorldMap* map);
    void UpdateDisplay();
    void OnPurchased();
    void OnClick();
    void GotoProject();

protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;
    void OnFrame() override { UpdateDisplay(); }

private:
    const GameContext& context_;
    ScopedConnection clicked_;
    ScopedConnection purchased_;
};

// The map screen: the countries, the pins, collect-all and the centring on a country.
class WorldMap : public Component {
    ORVANE_COMPONENT(WorldMap, Component)
public:
    static constexpr float kCentreSeconds = 1;

    explicit WorldMap(const GameContext& context) : context_(context) {}

    ObjectTemplate bonusDisplayPrefab;
    Ref<Button> button_CollectAll;
    Ref<ScrollView> scrollRect;
    const ProjectData* projectList = nullptr;
    ObjectTemplate notificationPrefab;
    Ref<SceneObject> notificationContainerLeft;
    Ref<SceneObject> notificationContainerRight;
    std::map<CountryName, Ref<Country>> countries;
    // Where the floating amount of a collect-all is shown.
    Ref<SceneObject> bonusDisplayParent;
    Vector2 startPos;
    Vector2 endPos;

    // Fills `countries` from the Country components below the map.
    void FindCountries();
    void UpdateActiveProjects();
    void CentreOn(CountryName country);
    void AddProjects();
    Country* GetCountry(CountryName country) const;
    void Exit();
    void OnClickedCollectAll();
    void UpdateScrollPos(float t);
    void OnBeginDrag();
    bool centring() const { return tween_ != 0; }

protected:
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;

private:
    const GameContext& context_;
    CollectAll collectAll_;
    ScopedConnection collectClicked_;
    ScopedConnection dragStarted_;
    uint64_t tween_ = 0;
    CountryName target_ = CountryName::Mali;
};

// The project screen's map button: opens the map (made once, then shown and hidden until the
// scene reloads) and shows its alert while some project can be bought.
class WorldMapButton : public WorldMapLink {
    ORVANE_COMPONENT(WorldMapButton, WorldMapLink)
public:
    explicit WorldMapButton(const GameContext& context) : context_(context) {}

    Ref<Button> button_WorldMap;
    Ref<SceneObject> exclamationMark;
    ObjectTemplate worldMapPrefab;
    const ProjectData* projectList = nullptr;
    Ref<OverlayHost> host;

    void OnClicked();
    void DisplayExclamationMark();

protected:
    void OnShow() override;
    void OnHide() override { clicked_.Reset(); }
    void OnFrame() override { DisplayExclamationMark(); }

private:
    const GameContext& context_;
    ScopedConnection clicked_;
};

}  // namespace orvane
