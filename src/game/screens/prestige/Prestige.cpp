/*
 * Shows how far projects are towards a prestige reset and leads the player to the one screen that
 * performs it. The button opens either a single project's screen or the list, and a row of the
 * list opens the single screen in its turn. Both views read the same save data and share the
 * helpers below for the choice between progress bar and reset button. Whoever creates a single
 * screen or a row must call its Init, because without a project number it ignores updates.
 */
#include "game/screens/prestige/Prestige.h"

#include <algorithm>
#include <cctype>

#include "engine/World.h"
#include "engine/ui/Parts.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/Loading.h"
#include "game/kit/OverlayHost.h"
#include "game/screens/prestige/PrestigeReset.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// Four resets make five levels, as a project that was never reset is shown as level 1.
constexpr int32_t kMaxResets = 4;
constexpr float kRowRefreshSeconds = 1;

std::string Upper(std::string text) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void SetFill(const Ref<Image>& image, float fraction) {
    if (Image* i = image.Get()) {
        i->fillAmount = std::clamp(fraction, 0.0f, 1.0f);
    }
}

// A project ready to reset shows its reset button, otherwise how far it is; returns which.
bool ShowResetOrProgress(PlayerSaveData& save, int32_t projectNumber,
                         const Ref<SceneObject>& progressBar, const Ref<Button>& button_Reset,
                         const Ref<Image>& progressBarInner) {
    const ProjectSaveData& project = save.GetProject(projectNumber);
    const bool ready = project.ReadyToPrestige();
    SetShown(progressBar, !ready);
    SetShown(button_Reset, ready);
    if (!ready) {
        // The progress reads the project's entry of the totals, which may not exist yet.
        const auto& totals = save.data.totalsEarnedThisPrestige;
        // A project's entry sits at its number minus 1, so a list of two totals covers project 2,
        // while project 3 gets an empty bar.
        SetFill(progressBarInner, totals.size() >= static_cast<size_t>(projectNumber)
                                      ? project.PrestigeProgress()
                                      : 0.0f);
    }
    return ready;
}

void SetFlag(const Ref<Image>& image, const SingleProjectData& data) {
    if (Image* i = image.Get()) {
        i->sprite = data.flagIcon;
    }
}

// A list shorter than the project's number shows nothing of it rather than reading past it.
const SingleProjectData* ProjectRecord(const ProjectData* list, int32_t projectNumber) {
    // Project numbers count from 1: a list of five serves 1 to 5, and 0 or 6 gives nullptr.
    // Callers then leave the labels and flag untouched.
    if (list == nullptr || projectNumber < 1 ||
        static_cast<size_t>(projectNumber) > list->projects.size()) {
        return nullptr;
    }
    return &list->GetProject(projectNumber);
}

}  // namespace

std::string PrestigeMultiplierText(float multiplier) {
    return "x" + MyUtils::FormatLargeNumber(static_cast<double>(multiplier));
}

// --- PrestigeSingle ---

void PrestigeSingle::OnShow() {
    // Connected on each show and released in OnHide, so a hidden screen does not react to its
    // button.
    if (Button* b = button_Reset.Get()) {
        resetClicked_ = b->onClick.Connect([this] { OnClickReset(); });
    }
}

void PrestigeSingle::Init(int32_t number) {
    // Until this is set the number is 0, and both the per-frame update and a reset click return
    // early.
    projectNumber = number;
    const ProjectSaveData& project = context_.saveData.GetProject(number);
    if (const SingleProjectData* data = ProjectRecord(projectList, number)) {
        SetLabel(text_Country, Upper(CountryNameName(data->countryName)));
        SetLabel(text_ProjectType, data->projectType);
        SetFlag(image_Flag, *data);
    }
    SetLabel(text_CurrentMultiplier,
             PrestigeMultiplierText(project.GetOutputMultiplier(project.timesReset)));
    SetLabel(text_NextMultiplier,
             PrestigeMultiplierText(project.GetOutputMultiplier(project.timesReset + 1)));
    // Levels run one ahead of resets: after 3 resets the labels read "lvl 4" and "lvl 5".
    SetLabel(text_CurrentLevel, "lvl " + std::to_string(project.timesReset + 1));
    SetLabel(text_NextLevel, "lvl " + std::to_string(project.timesReset + 2));
    // Comes before the check for the last level, so that what PrestigeMaxed hides stays hidden.
    UpdatePrestigeProgress();
    if (project.timesReset > kMaxResets - 1) {
        PrestigeMaxed();
    }
}

void PrestigeSingle::UpdatePrestigeProgress() {
    if (maxed || projectNumber < 1) {
        return;
    }
    const bool ready = ShowResetOrProgress(context_.saveData, projectNumber, progressBar,
                                           button_Reset, progressBarInner);
    availableAlphaSetter.SetAlpha(ready ? 1.0f : 0.5f);
}

void PrestigeSingle::PrestigeMaxed() {
    // Stops UpdatePrestigeProgress, which would otherwise show the bar or the button again on the
    // next frame.
    maxed = true;
    SetShown(arrow, false);
    SetShown(nextLevel, false);
    SetLabel(text_PrestigeInfo, kMaxedText);
    SetShown(button_Reset, false);
    SetShown(progressBar, false);
}

void PrestigeSingle::OnClickReset() {
    PlayerSaveData& save = context_.saveData;
    // Readiness is checked again at the click, before the loading overlay appears.
    if (projectNumber < 1 || !save.GetProject(projectNumber).ReadyToPrestige()) {
        return;
    }
    const SingleProjectData* data = ProjectRecord(projectList, projectNumber);
    Loading::Show(std::string("Resetting ") +
                  (data != nullptr ? CountryNameName(data->countryName) : ""));
    // On a refusal no scene load follows, so the overlay has to be taken down here.
    if (!ResetProjectForPrestige(save, projectNumber)) {
        Loading::Hide();
        return;
    }
    // The loading overlay stays up until the reloaded project screen hides it.
    world().LoadScene("MainGame");
    // Comes last, since this component belongs to the object being destroyed.
    world().Destroy(&object());
}

// --- PrestigeProject ---

void PrestigeProject::OnShow() {
    if (Button* b = button_Reset.Get()) {
        resetClicked_ = b->onClick.Connect([this] { OnClickReset(); });
    }
}

void PrestigeProject::Init(int32_t number, SceneObject* list) {
    projectNumber = number;
    // Kept so that a click on this row can find the list it has to replace.
    main = MakeRef(list);
    SetLabel(text_ProjectNumber, std::to_string(number));
    if (const SingleProjectData* data = ProjectRecord(projectList, number)) {
        SetLabel(text_Country, CountryNameName(data->countryName));
        SetLabel(text_ProjectType, data->projectType);
        SetFlag(image_Flag, *data);
    }
    const ProjectSaveData& project = context_.saveData.GetProject(number);
    SetLabel(text_CurrentMultiplier,
             PrestigeMultiplierText(project.GetOutputMultiplier(project.timesReset)));
    SetLabel(text_NextMultiplier,
             PrestigeMultiplierText(project.GetOutputMultiplier(project.timesReset + 1)));
    UpdatePrestigeProgress();
    // The same limit as on the single screen: resets 0 to 3 hide the max mark, 4 or more switch
    // the row to its final look.
    if (project.timesReset < kMaxResets) {
        SetShown(max, false);
    } else {
        PrestigeMaxed();
    }
}

void PrestigeProject::OnFrame() {
    timeSinceLastUpdate += world().time().deltaTime;
    // Rows refresh about once a second, unlike the single screen, which does so every frame.
    if (timeSinceLastUpdate > kRowRefreshSeconds) {
        timeSinceLastUpdate = 0;
        UpdatePrestigeProgress();
    }
}

void PrestigeProject::UpdatePrestigeProgress() {
    if (maxed || projectNumber < 1) {
        return;
    }
    ShowResetOrProgress(context_.saveData, projectNumber, progressBar, button_Reset,
                        progressBarInner);
}

void PrestigeProject::PrestigeMaxed() {
    // Makes the later timed updates return early, so they cannot bring the bar or the button back.
    maxed = true;
    SetShown(arrow, false);
    SetShown(nextLevel, false);
    SetShown(max, true);
    SetShown(button_Reset, false);
    SetShown(progressBar, false);
}

void PrestigeProject::OnClickReset() {
    SceneObject* list = main.Get();
    SceneObject* single = nullptr;
    if (OverlayHost* h = host.Get()) {
        // Opening in the host takes the list's place.
        single = h->Open(prestigeSinglePrefab);
    } else {
        // Without a host the new screen is created under the list's parent. This must precede the
        // destruction of the list, from which that parent is read.
        single = world().CreateFromTemplate(prestigeSinglePrefab,
                                            list != nullptr ? list->parent() : nullptr);
        if (list != nullptr) {
            world().Destroy(list);
        }
    }
    // Creation may yield no object, or one without the screen component; then there is nothing to
    // initialise.
    if (single != nullptr) {
        if (auto* screen = single->GetComponent<PrestigeSingle>()) {
            screen->Init(projectNumber);
        }
    }
}

// --- PrestigeMain ---

void PrestigeMain::AddProjects() {
    // Without a container the rows go directly under the list's own object.
    SceneObject* parent = container.Get() != nullptr ? container.Get() : &object();
    const size_t count = projectList != nullptr ? projectList->projects.size() : 0;
    // Counts from 1 because project numbers do. Skipped projects leave gaps: with 1 and 3 bought,
    // the rows carry the numbers 1 and 3.
    for (size_t k = 1; k <= count; ++k) {
        const auto n = static_cast<int32_t>(k);
        if (!context_.saveData.GetProject(n).isPurchased) {
            continue;
        }
        SceneObject* row = world().CreateFromTemplate(prestigeProjectPrefab, parent);
        if (row == nullptr) {
            continue;
        }
        if (auto* project = row->GetComponent<PrestigeProject>()) {
            // Passed on so that a row's reset button opens the single screen in the same host as
            // the list.
            project->host = host;
            project->Init(n, &object());
        }
    }
}

// --- PrestigeButton ---

void PrestigeButton::OnShow() {
    Button* b = button.Get();
    if (b == nullptr) {
        // An unset button falls back to the one on this object, and the reference is kept for
        // later shows.
        b = object().GetComponent<Button>();
        button = MakeRef(b);
    }
    if (b != nullptr) {
        clicked_ = b->onClick.Connect([this] { OnClick(); });
    }
}

void PrestigeButton::OnClick() {
    OverlayHost* h = host.Get();
    auto open = [this, h](const ObjectTemplate& prefab) {
        return h != nullptr ? h->Open(prefab) : world().CreateFromTemplate(prefab);
    };
    // The function is tested before the call, because calling an empty std::function throws. When
    // it is unset, the single screen opens.
    if (worldMapShown && worldMapShown()) {
        // Needs no Init call, as PrestigeMain adds its rows by itself in OnStart.
        open(prefabMain);
        return;
    }
    if (SceneObject* single = open(prefabSingle)) {
        if (auto* screen = single->GetComponent<PrestigeSingle>()) {
            // The single screen cannot know its project by itself, so it is given the current one.
            screen->Init(context_.saveData.data.currentProject);
        }
    }
}

}  // namespace orvane
