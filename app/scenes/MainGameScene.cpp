#include "scenes/MainGameScene.h"

#include <string>

#include "core/GameEvent.h"
#include "engine/World.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/OverlayHost.h"
#include "game/kit/PopupContainer.h"
#include "game/kit/look/Colours.h"
#include "game/kit/look/Look.h"
#include "game/kit/look/SafeAreaBottom.h"
#include "game/screens/bonuses/BonusScreens.h"
#include "game/screens/boosts/BoostsScreens.h"
#include "game/screens/disasters/DisasterScreens.h"
#include "game/screens/phases/HelperScreens.h"
#include "game/screens/phases/Phase.h"
#include "game/screens/phases/PhaseCard.h"
#include "game/screens/phases/PhaseList.h"
#include "game/screens/project/BottomBarTemplate.h"
#include "game/screens/project/MainWindow.h"
#include "game/screens/project/ProjectHeartbeat.h"
#include "game/screens/project/ProjectNameBanner.h"
#include "game/screens/project/QuantityRow.h"
#include "game/screens/project/TopBarTemplate.h"
#include "game/screens/startup/PlayFabLogin.h"
#include "game/screens/startup/SaveNotice.h"
#include "game/screens/startup/StartupScreens.h"
#include "game/screens/welcome/PopupScreens.h"
#include "game/state/PlayerSaveData.h"
#include "scenes/GameScenes.h"

namespace orvane {

namespace {

// Heights of the screen's bands at the reference size, top to bottom; the phase list takes
// what is left between the quantity row and the bottom bar.
constexpr float kTopBarHeight = 210;
constexpr float kMainWindowHeight = 620;
constexpr float kQuantityRowHeight = 120;
constexpr float kBottomBarHeight = 180;

// A band across the safe area, `top` units below its upper edge.
SceneObject* Band(World& world, const std::string& name, SceneObject* parent, float top,
                  float height) {
    SceneObject* band = look::Make(world, name, parent);
    RectLayout& l = band->layout();
    l.anchorMin = {0, 1};
    l.anchorMax = {1, 1};
    l.pivot = {0.5f, 1};
    l.anchoredPosition = {0, -top};
    l.sizeOffset = {0, height};
    return band;
}

// Names a phase card "Phase<number>" once its number is set, so scripts and diagnostics
// have a path to each card without spaces (script paths end at the first space).
class PhaseCardPath : public Component {
    ORVANE_COMPONENT(PhaseCardPath, Component)
protected:
    void OnStart() override {
        if (const Phase* phase = object().GetComponent<Phase>()) {
            object().SetName("Phase" + std::to_string(phase->phaseNumber));
        }
    }
};

void NameCardsByPhase(SceneObject* list) {
    PhaseList* phases = list != nullptr ? list->GetComponent<PhaseList>() : nullptr;
    if (phases == nullptr) {
        return;
    }
    phases->phasePrefab =
        ObjectTemplate(phases->phasePrefab.name(), [card = phases->phasePrefab](SceneObject& root) {
            card.Build(root);
            root.AddComponent<PhaseCardPath>();
        });
}

void BuildBanner(World& world, SceneObject* canvas, const GameContext& context,
                 GameEvent& showProjectName) {
    SceneObject* holder = look::Make(world, "ProjectNameBanner", canvas);
    holder->layout().Stretch();
    SceneObject* card = look::Make(world, "Card", holder);
    RectLayout& l = card->layout();
    l.anchorMin = {0.5f, 1};
    l.anchorMax = {0.5f, 1};
    l.pivot = {0.5f, 1};
    l.sizeOffset = {860, 218};
    // A card of the palette: the darker shade as its lower edge, the main shade above it.
    look::Shape(card, look::Shade(Colours::colours_Blue, 4));
    SceneObject* face = look::Make(world, "Face", card);
    face->layout().Stretch(0, 8, 0, 0);
    look::Shape(face, look::Shade(Colours::colours_Blue, 2));
    SceneObject* country = look::Make(world, "Country", face);
    country->layout().Stretch(40, 110, 40, 20);
    TextLabel* countryText =
        look::Label(country, "", 60, look::White(), look::kTitleFace, TextAlign::MiddleCenter);
    SceneObject* name = look::Make(world, "Project", face);
    name->layout().Stretch(40, 24, 40, 100);
    TextLabel* nameText =
        look::Label(name, "", 40, look::White(), look::kBodyFace, TextAlign::MiddleCenter);
    nameText->autoFit = true;
    nameText->minSize = 24;

    auto* banner = holder->AddComponent<ProjectNameBanner>(context);
    banner->showProjectNameEvent = &showProjectName;
    banner->projectList = &context.balance.projectData;
    banner->card = MakeRef(card);
    banner->text_CountryName = MakeRef(countryText);
    banner->text_ProjectName = MakeRef(nameText);
    banner->hiddenY = 240;  // above the top edge
    banner->shownY = -250;  // just below the top bar
    card->layout().anchoredPosition.y = banner->hiddenY;
    card->SetActive(false);
}

// The player id, small and faint, in the part of the bottom bar that features still to come
// will fill, so it never sits under a button's caption.
void BuildPlayerId(World& world, SceneObject* bottomBar) {
    SceneObject* area = look::Make(world, "PlayerIdArea", bottomBar);
    RectLayout& l = area->layout();
    // Past the relief button's slot.
    l.anchorMin = {4.0f / 8, 0};
    l.anchorMax = {6.0f / 8, 0};
    l.pivot = {0.5f, 0};
    l.sizeOffset = {0, 60};
    SceneObject* id = BuildPlayerIdLabel(world, area);
    id->layout().sizeOffset = {-16, 44};
    if (auto* text = id->GetComponent<TextLabel>()) {
        text->autoFit = true;
        text->minSize = 14;
        text->maxSize = 30;
        text->wrap = false;
    }
}

// The bottom bar's feature buttons open their overlays through the host. They are plain and
// always shown for now: availability comes with the feature markers.
void OpenOnClick(SceneObject* buttonObject, OverlayHost& host, ObjectTemplate overlay) {
    Button* button = buttonObject != nullptr ? buttonObject->GetComponent<Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    // The connection lives as long as the button; the host is in the same scene.
    button->onClick.Connect([ref = MakeRef(&host), overlay = std::move(overlay)] {
        if (OverlayHost* h = ref.Get()) {
            h->Open(overlay);
        }
    });
}

void WireFeatureButtons(const FeatureButtons& buttons, OverlayHost& host,
                        const GameContext& context) {
    OpenOnClick(buttons.bonuses, host, BonusListOverlayTemplate(context));
    OpenOnClick(buttons.abilities, host, AbilityListOverlayTemplate(context));
    OpenOnClick(buttons.boosts, host, BoostsOverlayTemplate(context));
    // Relief needs the authored disasters; a context without them has no relief screen.
    if (context.disasters != nullptr) {
        OpenOnClick(buttons.disasters, host,
                    DisasterReliefOverlayTemplate(context, LoginOverlayTemplate(context)));
    } else if (buttons.disasters != nullptr) {
        buttons.disasters->SetActive(false);
    }
}

}  // namespace

void BuildMainGameScene(World& world, const GameContext& context, MainGameShared& shared) {
    // Built inactive and shown last, so every component's OnShow sees its wiring.
    SceneObject* canvas = look::Make(world, "Canvas", nullptr);
    canvas->SetActive(false);
    canvas->layout().Stretch();
    look::Shape(canvas, look::Shade(Colours::colours_Blue, 1), ShapeKind::Rect, 0);

    SceneObject* safeArea = look::Make(world, "SafeArea", canvas);
    safeArea->layout().Stretch();
    safeArea->AddComponent<SafeAreaBottom>();

    SceneObject* topBar = Band(world, "TopBar", safeArea, 0, kTopBarHeight);
    SceneObject* mainWindow = Band(world, "MainWindow", safeArea, kTopBarHeight, kMainWindowHeight);
    SceneObject* quantityRow =
        Band(world, "QuantityRow", safeArea, kTopBarHeight + kMainWindowHeight, kQuantityRowHeight);
    SceneObject* phaseList = look::Make(world, "PhaseArea", safeArea);
    phaseList->layout().Stretch(0, kBottomBarHeight, 0,
                                kTopBarHeight + kMainWindowHeight + kQuantityRowHeight);
    SceneObject* bottomBar = look::Make(world, "BottomBar", safeArea);
    {
        RectLayout& l = bottomBar->layout();
        l.anchorMin = {0, 0};
        l.anchorMax = {1, 0};
        l.pivot = {0.5f, 0};
        l.sizeOffset = {0, kBottomBarHeight};
    }
    BuildTopBar(world, topBar, context);
    SceneObject* window = BuildMainWindow(world, mainWindow, context, *context.bundles,
                                          context.saveData.data.currentProject);
    // Taps on the illustration pay while a tapping ability runs.
    AddMainTapHandler(window, context);
    BuildQuantityRow(world, quantityRow, shared.purchaseCount);
    PhaseCardShared cards;
    cards.purchaseCount = &shared.purchaseCount;
    cards.phaseUnlockedTrigger = &shared.phaseUnlockedTrigger;
    cards.helperHiredTrigger = &shared.helperHiredTrigger;
    NameCardsByPhase(BuildPhaseList(world, phaseList, context, cards));
    SceneObject* bar = BuildBottomBar(world, bottomBar, context);
    BuildPlayerId(world, bottomBar);
    // Shows and hides itself while a boost runs. Not the heartbeat's currentBoostDisplay yet:
    // the heartbeat hides that at start and only the feature markers show it again.
    BuildCurrentBoostDisplay(world, mainWindow, context);
    // Floating "+" amounts of trucks and rewards, over the screen and under the overlays.
    BuildBonusDisplayHandler(world, canvas);
    // Notification cards stack at the right edge, drawn over the phase list.
    SceneObject* popups = BuildPopupContainer(world, safeArea);

    // The feature overlays cover the whole screen, popups included, one at a time.
    SceneObject* overlays = look::Make(world, "Overlays", canvas);
    overlays->layout().Stretch();
    auto* host = overlays->AddComponent<OverlayHost>();
    WireFeatureButtons(BuildFeatureButtons(world, bar), *host, context);

    BuildBanner(world, canvas, context, shared.showProjectNameEvent);
    // The charity film player the welcome back's doubled collect asks for.
    BuildVideoPlayer(world, canvas, context);

    // The login runs at the screen's first frame; it hides the loading overlay and logs in.
    SceneObject* loginHolder = look::Make(world, "PlayFabLogin", canvas);
    LoginServices services;
    services.deviceId = context.deviceId;
    services.preferences = &context.preferences;
    services.quality = context.quality;
    services.pushClient = context.push;
    auto* login = loginHolder->AddComponent<PlayFabLogin>(context, services);

    SceneObject* heartbeatHolder = look::Make(world, "ProjectHeartbeat", canvas);
    auto* heartbeat = heartbeatHolder->AddComponent<ProjectHeartbeat>(context);
    heartbeat->showProjectNameEvent = &shared.showProjectNameEvent;
    heartbeat->welcomeBackPrefab = WelcomeBackTemplate(context);
    heartbeat->offlinePrefab = OfflinePopupTemplate(context);
    heartbeat->unclaimedGemsPrefab = OfflineGemsPopupTemplate(context);
    heartbeat->popupContainer = MakeRef(popups->GetComponent<PopupContainer>());
    heartbeat->phaseDataList = &context.balance.phaseData;
    heartbeat->boostDataList = &context.balance.timedBoostData;
    heartbeat->playfabLogin = [ref = MakeRef(login)] {
        if (PlayFabLogin* l = ref.Get()) {
            l->Login();
        }
    };
    // A save the load could not read is told in a message box once the screen is up.
    look::Make(world, "SaveNotice", canvas)->AddComponent<SaveNoticeDisplay>()->errorMessagePrefab =
        ErrorPopupTemplate();
    // Asked once per installation; the question removes itself when already answered.
    world.CreateFromTemplate(MusicOverlayTemplate(context), canvas);
    // Last, so the touch ripples draw over everything; the layer takes no presses.
    BuildTapAnimations(world, canvas);
    canvas->SetActive(true);
}

}  // namespace orvane
