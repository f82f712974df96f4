#include "scenes/MainGameScene.h"

#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/context/ContextScope.h"
#include "game/data/BalanceLoader.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/LocalNotifications.h"
#include "game/kit/OverlayHost.h"
#include "game/kit/PopupContainer.h"
#include "game/kit/WorldMapLink.h"
#include "game/kit/gems/GemBurstHandler.h"
#include "game/kit/look/Colours.h"
#include "game/kit/look/Look.h"
#include "game/kit/look/SafeAreaBottom.h"
#include "game/screens/achievements/AchievementsScreens.h"
#include "game/screens/bonuses/BonusScreens.h"
#include "game/screens/boosts/BoostsScreens.h"
#include "game/screens/completion/CompletionScreens.h"
#include "game/screens/completion/Screenshotter.h"
#include "game/screens/disasters/DisasterScreens.h"
#include "game/screens/donations/DonationScreens.h"
#include "game/screens/map/WorldMapScreens.h"
#include "game/screens/phases/HelperScreens.h"
#include "game/screens/phases/Phase.h"
#include "game/screens/phases/PhaseCard.h"
#include "game/screens/phases/PhaseList.h"
#include "game/screens/prestige/PrestigeScreens.h"
#include "game/screens/project/BottomBarTemplate.h"
#include "game/screens/project/MainWindow.h"
#include "game/screens/project/ProjectHeartbeat.h"
#include "game/screens/project/QuantityRow.h"
#include "game/screens/project/TopBarTemplate.h"
#include "game/screens/settings/SettingsScreens.h"
#include "game/screens/shop/ShopScreens.h"
#include "game/screens/startup/LoadCover.h"
#include "game/screens/startup/PlayFabLogin.h"
#include "game/screens/startup/SaveNotice.h"
#include "game/screens/startup/StartupScreens.h"
#include "game/screens/statistics/StatisticsScreens.h"
#include "game/screens/trucks/TruckScreens.h"
#include "game/screens/tutorial/TutorialScreens.h"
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

void NameCardsByPhase(SceneObject* list, const GameContext& context, GameEvent& onCompleted) {
    PhaseList* phases = list != nullptr ? list->GetComponent<PhaseList>() : nullptr;
    if (phases == nullptr) {
        return;
    }
    phases->completeProjectPrefab = CompleteProjectTemplate(context, onCompleted);
    phases->unlockGlobalFundsPrefab = UnlockGlobalFundsTemplate(context);
    phases->phasePrefab =
        ObjectTemplate(phases->phasePrefab.name(), [card = phases->phasePrefab](SceneObject& root) {
            card.Build(root);
            root.AddComponent<PhaseCardPath>();
        });
}

// The player id, small and faint, in a thin strip along the top edge of the bottom bar, on
// the right: every slot of the bar holds a button now, so it never sits under a caption.
void BuildPlayerId(World& world, SceneObject* bottomBar) {
    SceneObject* area = look::Make(world, "PlayerIdArea", bottomBar);
    RectLayout& l = area->layout();
    l.anchorMin = {0.5f, 1};
    l.anchorMax = {1, 1};
    l.pivot = {0.5f, 0};
    l.sizeOffset = {0, 40};
    SceneObject* id = BuildPlayerIdLabel(world, area);
    id->layout().sizeOffset = {-16, 44};
    if (auto* text = id->GetComponent<TextLabel>()) {
        text->autoFit = true;
        text->minSize = 14;
        text->maxSize = 30;
        text->wrap = false;
    }
}

// The lanes of the delivery trucks along the bottom of the main window's illustration, which
// clips them as they come and go; the trucks' space has its origin at the bottom middle.
SceneObject* BuildTruckContainer(World& world, SceneObject* mainWindow) {
    constexpr float kSideInset = 36;  // the window frame's margin and border
    constexpr float kEndInset = 24;
    SceneObject* trucks = look::Make(world, "Trucks", mainWindow);
    trucks->layout().pivot = {0.5f, 0};
    trucks->layout().Stretch(kSideInset, kEndInset, kSideInset, kEndInset);
    trucks->AddComponent<ClipRect>();
    return trucks;
}

// Gems fly in over everything but the modal questions when a refresh finds more of them.
void BuildGemBursts(World& world, SceneObject* canvas, const GameContext& context) {
    SceneObject* layer = look::Make(world, "GemBursts", canvas);
    layer->layout().Stretch();
    DrawOn(*layer, DrawLayer::GemBursts);
    layer->AddComponent<GemBurstHandler>()->gemBurstPrefab = GemBurstTemplate(context);
}

// The bottom bar's feature buttons open their overlays through the host; the heartbeat shows
// them as their features become available.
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
    OpenOnClick(buttons.achievements, host,
                AchievementsOverlayTemplate(context, LoginOverlayTemplate(context)));
    // Relief needs the authored disasters; a context without them has no relief screen.
    if (context.disasters != nullptr) {
        OpenOnClick(buttons.disasters, host,
                    DisasterReliefOverlayTemplate(context, LoginOverlayTemplate(context)));
    }
}

// The menu's buttons and markers the heartbeat shows and hides. A relief button without its
// screen is left out, so it never appears.
void GiveMenuToHeartbeat(ProjectHeartbeat& heartbeat, const FeatureButtons& buttons,
                         SceneObject* currentBoostDisplay, SceneObject* worldMapButton,
                         const GameContext& context) {
    heartbeat.bonusButton = MakeRef(buttons.bonuses);
    heartbeat.bonusNew = MakeRef(buttons.bonusNew);
    heartbeat.bonusesBuyAll = MakeRef(buttons.bonusesBuyAll);
    heartbeat.abilitiesButton = MakeRef(buttons.abilities);
    heartbeat.abilityNew = MakeRef(buttons.abilityNew);
    heartbeat.abilitiesActivateAll = MakeRef(buttons.abilitiesActivateAll);
    heartbeat.boostsButton = MakeRef(buttons.boosts);
    heartbeat.currentBoostDisplay = MakeRef(currentBoostDisplay);
    if (context.disasters != nullptr) {
        heartbeat.disasterButton = MakeRef(buttons.disasters);
        heartbeat.disasterAlert = MakeRef(buttons.disasterAlert);
    }
    heartbeat.achievementsButton = MakeRef(buttons.achievements);
    heartbeat.achievementsAlert = MakeRef(buttons.achievementsAlert);
    heartbeat.achievementsData = &context.balance.achievementsData;
    heartbeat.prestigeButton = MakeRef(buttons.prestige);
    heartbeat.prestigeAlert = MakeRef(buttons.prestigeAlert);
    heartbeat.worldMapButton =
        MakeRef(worldMapButton != nullptr ? worldMapButton->GetComponent<WorldMapLink>() : nullptr);
}

}  // namespace

void BuildMainGameScene(World& world, const GameContext& context, MainGameShared& shared) {
    // Built inactive and shown last, so every component's OnShow sees its wiring.
    SceneObject* canvas = look::Make(world, "Canvas", nullptr);
    canvas->SetActive(false);
    canvas->layout().Stretch();
    // The kit's buttons reach the sound service through it.
    canvas->AddComponent<ContextScope>(context);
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
    // What the completion snapshot films.
    window->AddComponent<Screenshotter>();
    BuildQuantityRow(world, quantityRow, shared.purchaseCount);
    PhaseCardShared cards;
    cards.purchaseCount = &shared.purchaseCount;
    cards.phaseUnlockedTrigger = &shared.phaseUnlockedTrigger;
    cards.helperHiredTrigger = &shared.helperHiredTrigger;
    NameCardsByPhase(BuildPhaseList(world, phaseList, context, cards), context,
                     shared.onCompletedEvent);
    SceneObject* bar = BuildBottomBar(world, bottomBar, context);
    BuildPlayerId(world, bottomBar);
    // Shows its badge while a boost is in force; the heartbeat shows the whole display once
    // boosts are available and while one is active.
    SceneObject* boostDisplay = BuildCurrentBoostDisplay(world, mainWindow, context);
    SceneObject* trucks = BuildTruckContainer(world, mainWindow);
    // Floating "+" amounts of trucks and rewards, over the screen and under the overlays.
    BuildBonusDisplayHandler(world, canvas);
    // Notification cards stack at the right edge, drawn over the phase list.
    SceneObject* popups = BuildPopupContainer(world, safeArea);
    // The guide and its pointing hands, over the cards and under the overlays.
    BuildTutorialGuide(world, canvas, safeArea, context, shared.tutorialEvents);

    // The feature overlays cover the whole screen, popups included, one at a time.
    SceneObject* overlays = look::Make(world, "Overlays", canvas);
    overlays->layout().Stretch();
    auto* host = overlays->AddComponent<OverlayHost>();
    const FeatureButtons menu = BuildFeatureButtons(world, bar, context);
    WireFeatureButtons(menu, *host, context);
    // The statistics record is kept while the screen is up; its screen opens from the settings.
    StatisticsTracker* statistics = BuildStatisticsTracker(world, canvas, context);
    std::vector<SettingsMenuEntry> settingsEntries;
    settingsEntries.push_back(
        {"button_Statistics", "Statistics",
         [ref = MakeRef(host), overlay = StatisticsOverlayTemplate(context, MakeRef(statistics))] {
             if (OverlayHost* h = ref.Get()) {
                 h->Open(overlay);
             }
         }});
    OpenOnClick(bar->Find("settingsSlot/settingsButton"), *host,
                SettingsOverlayTemplate(context, std::move(settingsEntries)));
    SceneObject* worldMapButton = bar->Find("worldMapSlot/worldMapButton");
    WireWorldMapButton(worldMapButton, context, *host, BonusAmountDisplayTemplate());
    // The list of all projects opens instead while the world map is the overlay shown.
    WirePrestigeButton(menu.prestige, context, *host, [ref = MakeRef(host)] {
        const OverlayHost* h = ref.Get();
        const SceneObject* top = h != nullptr ? h->Top() : nullptr;
        return top != nullptr && top->name() == "WorldMap";
    });

    // The shop keeps its entries and purchase manager between visits: it is hidden, not
    // removed, so it lives beside the host's overlays rather than in it.
    AddShopButton(topBar->Find("TopBarPanel/Gems/shopButton"),
                  BuildShop(world, canvas, context, BonusAmountDisplayTemplate()));
    BuildGemBursts(world, canvas, context);
    BuildProjectNamePopup(world, canvas, context, shared.showProjectNameEvent);
    BuildProjectCompletedHandler(world, canvas, context, shared.onCompletedEvent,
                                 popups->GetComponent<PopupContainer>(), overlays);
    BuildShareButton(world, mainWindow, context, overlays);
    // The charity film player the welcome back's doubled collect asks for.
    BuildVideoPlayer(world, canvas, context);

    // Until the first load the screen shows a new game, not the player's own.
    BuildLoadCover(world, canvas, context);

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
    // Paused and resumed with the heartbeat: what to tell the player while away.
    heartbeatHolder->AddComponent<LocalNotifications>(context);
    heartbeat->showProjectNameEvent = &shared.showProjectNameEvent;
    heartbeat->welcomeBackPrefab = WelcomeBackTemplate(context);
    heartbeat->helicopterContainer = MakeRef(trucks);
    heartbeat->helicopterPrefab = HelicopterTemplate(context, BonusAmountDisplayTemplate());
    heartbeat->offlinePrefab = OfflinePopupTemplate(context);
    heartbeat->unclaimedGemsPrefab = OfflineGemsPopupTemplate(context);
    heartbeat->globalFundsPrefab = GlobalFundsPopupTemplate(context);
    heartbeat->donationPrefab = DonationPopupTemplate(context);
    heartbeat->rewardPrefab = RewardPopupTemplate(context);
    heartbeat->popupContainer = MakeRef(popups->GetComponent<PopupContainer>());
    heartbeat->phaseDataList = &context.balance.phaseData;
    heartbeat->boostDataList = &context.balance.timedBoostData;
    GiveMenuToHeartbeat(*heartbeat, menu, boostDisplay, worldMapButton, context);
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
