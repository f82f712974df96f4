/*
 * Runs the map screen: pins show, sell and open the projects, and a button on the project screen
 * opens the map. FindCountries has to fill `countries` before OnStart calls AddProjects, because
 * pins, visibility and centring are looked up there by country. Each pin then refreshes itself
 * from the save data every frame, while the map settles country visibility and scrolls to the
 * current project when shown. Choosing another project saves the old one and loads the main scene,
 * where a handler that outlives the map loads the chosen project.
 */
#include "game/screens/map/WorldMap.h"

#include <limits>
#include <string>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/ui/Parts.h"
#include "game/audio/SoundManager.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/Loading.h"
#include "game/kit/OverlayHost.h"
#include "game/kit/controls/BonusAmountDisplay.h"
#include "game/kit/controls/ButtonWithCost.h"
#include "game/kit/look/ColourSetter.h"
#include "game/screens/map/WorldMapProjectNotification.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

constexpr const char* kMainScene = "MainGame";
constexpr float kRefreshSeconds = 1;
constexpr float kPurchaseShift = -150;

// The switch to another project outlives the map: the scene that loads destroys it, and the
// new scene must start on the chosen project.
ScopedConnection& SceneHandOver() {
    // A function-local static is built on the first call and lives until the program ends, so
    // destroying a pin cannot take the handler with it.
    static ScopedConnection connection;
    return connection;
}

// Project numbers start at 1: in a list of three, 1 to 3 give a record, while 0 and 4 give null.
// The test against 1 is needed for 0, which would pass the size test.
const SingleProjectData* Record(const ProjectData* list, int32_t projectNumber) {
    if (list == nullptr || projectNumber < 1 ||
        static_cast<size_t>(projectNumber) > list->projects.size()) {
        return nullptr;
    }
    return &list->GetProject(projectNumber);
}

}  // namespace

// --- WorldMapProject ---

void WorldMapProject::Init(int32_t number, WorldMap* map) {
    projectNumber = number;
    worldMap = MakeRef(map);
    const SingleProjectData* data = Record(projectList, number);
    if (ButtonWithCost* unlock = button_Unlock.Get(); unlock != nullptr && data != nullptr) {
        unlock->SetCost(data->cost, 1);
    }
    SetLabel(text_ProjectNumber, std::to_string(number));
    if (data != nullptr) {
        SetLabel(text_Country, CountryNameName(data->countryName));
        SetLabel(text_ProjectType, data->projectType);
        if (Image* flag = image_Flag.Get()) {
            flag->sprite = data->flagIcon;
        }
    }
    SetShown(projectPurchased, WorldMapRules::IsPurchased(context_.saveData, number));
    UpdateDisplay();
    initialised = true;
}

void WorldMapProject::OnStart() {
    SetLabel(text_Earnings, "");
    SetLabel(text_EarningsPerSecond, "");
    // The first refresh comes at once.
    timeSinceLastUpdate = static_cast<float>(std::numeric_limits<int32_t>::max());
}

// Connections last from show to hide, so a hidden pin does not react to its buttons. Before Init
// there is no project to draw, hence the check on `initialised`.
void WorldMapProject::OnShow() {
    if (Button* main = button_Main.Get()) {
        clicked_ = main->onClick.Connect([this] { OnClick(); });
    }
    if (ButtonWithCost* unlock = button_Unlock.Get()) {
        purchased_ = unlock->OnPurchased.Connect([this] { OnPurchased(); });
    }
    if (initialised) {
        UpdateDisplay();
    }
}

void WorldMapProject::OnHide() {
    clicked_.Reset();
    purchased_.Reset();
}

// Called from Init, OnShow and OnFrame, so a change in stars or purchases shows up without an
// event. Pins short of stars or for sale return before the earnings are worked out.
void WorldMapProject::UpdateDisplay() {
    const SingleProjectData* data = Record(projectList, projectNumber);
    if (data == nullptr) {
        return;
    }
    PlayerSaveData& save = context_.saveData;
    const bool current = save.data.currentProject == projectNumber;
    if (ColourSetter* colours = colourSetter.Get()) {
        colours->SetColours(current ? ColourName::Blue : ColourName::WorldMapGreen);
    }
    const bool purchased = WorldMapRules::IsPurchased(save, projectNumber);
    RectLayout& place = object().layout();
    // With 10 stars required, 9 hide the buy button and leave `locked` as it stands, while 10 hide
    // the lock. A bought project goes on to the earnings even when the stars fall short.
    if (WorldMapRules::Stars(save) < data->starsRequired) {
        SetShown(button_Unlock, false);
    } else {
        SetShown(locked, false);
        SetShown(button_Unlock, !purchased);
        if (!purchased) {
            place.anchoredPosition = {posShiftRequired ? kPurchaseShift : 0.0f, 0};
            SetShown(rightSideBackgroundBeforePurchase, true);
            SetShown(rightSideBackgroundNormal, false);
            SetShown(projectPurchased, false);
            return;
        }
    }
    place.anchoredPosition = {0, 0};
    SetShown(rightSideBackgroundNormal, true);
    SetShown(rightSideBackgroundBeforePurchase, false);
    if (!purchased) {
        SetShown(projectPurchased, false);
        return;
    }
    SetShown(projectPurchased, true);
    // The time adds up only for bought pins and limits how often the calculator runs. With frames
    // of 0.25 s, counting from 0, the sum is exactly 1 on the fourth and passes the test on the
    // fifth.
    timeSinceLastUpdate += world().time().deltaTime;
    if (timeSinceLastUpdate > kRefreshSeconds) {
        timeSinceLastUpdate = 0;
        ProjectCalculator& calculator = context_.calculator;
        // A preview: nothing of the project changes.
        SetLabel(text_Earnings,
                 current ? "0"
                         : MyUtils::FormatCurrency(
                               calculator.GetCurrencyEarnedSinceLastActive(projectNumber, false)));
        SetLabel(text_EarningsPerSecond, MyUtils::FormatCurrency(calculator.GetCurrencyPerSecond(
                                             projectNumber, false, false)) +
                                             "/s");
    }
}

// The purchase is recorded first, so the save that GotoProject makes on its way to another project
// already contains it.
void WorldMapProject::OnPurchased() {
    context_.saveData.GetProject(projectNumber).PurchaseProject();
    GotoProject();
    const SFX& clips = context_.sound.sfx;
    context_.sound.PlaySingle(clips.unlock, 1);
    context_.sound.PlaySingle(clips.phaseUnlock, 0.4f);
}

void WorldMapProject::OnClick() {
    if (WorldMapRules::IsPurchased(context_.saveData, projectNumber)) {
        GotoProject();
    }
}

// Switches in two halves: this one saves and asks for the scene, and the handler loads the project
// once the scene is there. A project that is already current needs neither.
void WorldMapProject::GotoProject() {
    Log::Info("Go to project " + std::to_string(projectNumber));
    PlayerSaveData& save = context_.saveData;
    if (save.data.currentProject == projectNumber) {
        Log::Info("Already on this project");
        if (WorldMap* map = worldMap.Get()) {
            map->Exit();
        }
        return;
    }
    // The project being left is stored and uploaded while it is still current.
    save.SaveUserData();
    Loading::Show("");
    // The handler may run after this pin is gone, so it captures copies instead of `this`. The
    // save data it points to has to outlive the scene.
    const int32_t number = projectNumber;
    PlayerSaveData* record = &save;
    // Connected before LoadScene, so the signal is not missed even if the load finishes within
    // that call.
    SceneHandOver() = world().sceneLoaded.Connect([number, record](const std::string& scene) {
        if (scene != kMainScene) {
            return;
        }
        Log::Info("OnSceneLoaded, project " + std::to_string(number));
        record->LoadProject(number);
        // Without this, a later load of the main scene would switch back to this project. It comes
        // last, after the captured values have been used.
        SceneHandOver().Reset();
    });
    world().LoadScene(kMainScene);
}

// --- WorldMap ---

void WorldMap::FindCountries() {
    countries.clear();
    // A lambda held in `auto` cannot name itself, so the recursion needs a std::function. If two
    // components name the same country, the later one visited wins.
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        if (auto* country = o.GetComponent<Country>()) {
            countries[country->countryName] = MakeRef(country);
        }
        for (size_t i = 0; i < o.childCount(); ++i) {
            visit(*o.GetChild(i));
        }
    };
    visit(object());
}

Country* WorldMap::GetCountry(CountryName country) const {
    const auto it = countries.find(country);
    return it != countries.end() ? it->second.Get() : nullptr;
}

void WorldMap::OnStart() {
    AddProjects();
}

// Pins are not made here but looked for among the direct children of projectPosition. Each project
// needs a country of its own: two in one country would find the same pin, and the later number
// would replace the earlier.
void WorldMap::AddProjects() {
    const size_t count = projectList != nullptr ? projectList->projects.size() : 0;
    for (size_t k = 1; k <= count; ++k) {
        const auto n = static_cast<int32_t>(k);
        Country* country = GetCountry(projectList->GetProject(n).countryName);
        SceneObject* spot = country != nullptr ? country->projectPosition.Get() : nullptr;
        if (spot == nullptr) {
            Log::Warning("World map: no marker for project " + std::to_string(n));
            continue;
        }
        WorldMapProject* pin = nullptr;
        for (size_t i = 0; i < spot->childCount() && pin == nullptr; ++i) {
            pin = spot->GetChild(i)->GetComponent<WorldMapProject>();
        }
        if (pin == nullptr) {
            continue;
        }
        // Init reads the project's record, so the list has to be in place first.
        pin->projectList = projectList;
        pin->Init(n, this);
        if (!notificationPrefab.valid()) {
            continue;
        }
        SceneObject* made = world().CreateFromTemplate(notificationPrefab, &object());
        if (auto* notification =
                made != nullptr ? made->GetComponent<WorldMapProjectNotification>() : nullptr) {
            notification->projectList = projectList;
            notification->Init(n, this, country->countryName, &object(), &pin->object(),
                               projectList->GetProject(n).flagIcon, notificationContainerLeft.Get(),
                               notificationContainerRight.Get());
        }
    }
}

void WorldMap::OnShow() {
    if (Button* collect = button_CollectAll.Get()) {
        collectClicked_ = collect->onClick.Connect([this] { OnClickedCollectAll(); });
    }
    if (ScrollView* scroll = scrollRect.Get()) {
        dragStarted_ = scroll->onDragStarted.Connect([this] { OnBeginDrag(); });
    }
    UpdateActiveProjects();
    if (const SingleProjectData* data =
            Record(projectList, context_.saveData.data.currentProject)) {
        CentreOn(data->countryName);
    }
}

void WorldMap::OnHide() {
    collectClicked_.Reset();
    dragStarted_.Reset();
    OnBeginDrag();
}

void WorldMap::UpdateActiveProjects() {
    const size_t count = projectList != nullptr ? projectList->projects.size() : 0;
    for (size_t k = 1; k <= count; ++k) {
        const auto n = static_cast<int32_t>(k);
        if (Country* country = GetCountry(projectList->GetProject(n).countryName)) {
            country->object().SetActive(
                WorldMapRules::CountryVisible(context_.saveData, *projectList, n));
        }
    }
    SetShown(button_CollectAll, WorldMapRules::CollectAllShown(context_.saveData));
}

void WorldMap::CentreOn(CountryName country) {
    ScrollView* scroll = scrollRect.Get();
    if (scroll == nullptr || scroll->content.Get() == nullptr || GetCountry(country) == nullptr) {
        return;
    }
    scroll->StopMovement();
    target_ = country;
    startPos = scroll->contentPosition();
    Tweener& tweens = Tweener::Of(scroll->object());
    // Two animations would both write the scroll position. The new one begins at startPos, read
    // just above, so the view carries on from where the old one left it.
    if (tween_ != 0) {
        tweens.Cancel(tween_);
    }
    Tween& tween = tweens.Value(
        0, 1, kCentreSeconds, [this](float t) { UpdateScrollPos(t); }, Ease::CubicOut);
    // Zero stands for no animation, so a finished one must clear its id for centring() and
    // OnBeginDrag to be right.
    tween.OnComplete([this] { tween_ = 0; });
    tween_ = tween.id();
}

void WorldMap::UpdateScrollPos(float t) {
    ScrollView* scroll = scrollRect.Get();
    Country* country = GetCountry(target_);
    if (scroll == nullptr || country == nullptr) {
        return;
    }
    // The view's size is known once laid out, so the end is taken at every step.
    // The pin's place in the map's own space (the map's top-left is its origin).
    SceneObject* content = scroll->content.Get();
    // Going through world space gives the pin's place in the content however deep it is nested.
    // Without a content or projectPosition, the country's own position is used.
    SceneObject* pin = country->projectPosition.Get();
    const Vector2 spot = content != nullptr && pin != nullptr
                             ? content->layout().ToLocal(pin->layout().ToWorld({0, 0}))
                             : country->object().layout().anchoredPosition;
    const Rect view = scroll->layout().rect();
    // Puts the spot in the middle of the view. For a view of 1080 by 1920 and a spot at (2000,
    // -1500), the end is (540 - 2000, 1500 - 960) = (-1460, 540), so the content moves left and
    // up.
    endPos = {view.width / 2 - spot.x, -spot.y - view.height / 2};
    scroll->SetContentPosition(startPos + (endPos - startPos) * t);
}

// The player's hand takes over: without the cancel, the next step would pull the view back. The id
// is cleared even if the scroll view has gone.
void WorldMap::OnBeginDrag() {
    if (tween_ != 0) {
        if (ScrollView* scroll = scrollRect.Get()) {
            Tweener::Of(scroll->object()).Cancel(tween_);
        }
        tween_ = 0;
    }
}

void WorldMap::Exit() {
    object().SetActive(false);
}

void WorldMap::OnClickedCollectAll() {
    const CollectAll::Result result = collectAll_.Press(context_.saveData, context_.calculator,
                                                        static_cast<float>(world().time().time));
    // A refused press, or one that banked nothing, gives neither amount nor sound.
    if (!result.accepted || result.banked <= 0) {
        return;
    }
    if (bonusDisplayPrefab.valid()) {
        SceneObject* parent =
            bonusDisplayParent.Get() != nullptr ? bonusDisplayParent.Get() : &object();
        if (SceneObject* shown = world().CreateFromTemplate(bonusDisplayPrefab, parent)) {
            if (auto* display = shown->GetComponent<BonusAmountDisplay>()) {
                display->SetDisplay(result.banked, {0, 0.3f * 1920}, false);
            }
        }
    }
    context_.sound.PlaySingle(context_.sound.sfx.coinBurst, 1);
}

// --- WorldMapButton ---

void WorldMapButton::OnShow() {
    Button* b = button_WorldMap.Get();
    if (b == nullptr) {
        b = object().GetComponent<Button>();
        button_WorldMap = MakeRef(b);
    }
    if (b != nullptr) {
        clicked_ = b->onClick.Connect([this] { OnClicked(); });
    }
}

void WorldMapButton::OnClicked() {
    OverlayHost* h = host.Get();
    if (SceneObject* map = worldMap()) {
        if (h != nullptr) {
            h->Show(map);
        } else {
            map->SetActive(true);
        }
        return;
    }
    SceneObject* map =
        h != nullptr ? h->Open(worldMapPrefab) : world().CreateFromTemplate(worldMapPrefab);
    if (map != nullptr && h != nullptr) {
        h->Keep(map);
    }
    SetWorldMap(map);
}

// Looks at the save every frame, so the mark follows new stars and purchases; without a project
// list it stays as it is.
void WorldMapButton::DisplayExclamationMark() {
    if (projectList != nullptr) {
        SetShown(exclamationMark, WorldMapRules::AnyProjectToBuy(context_.saveData, *projectList));
    }
}

}  // namespace orvane
