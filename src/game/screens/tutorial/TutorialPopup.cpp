/*
 * Drives one speech bubble that tutorial steps and the project's conversation share. After a first
 * quiet second, each frame ends the current step if its exit holds, starts at most one triggered
 * step, and then gives the conversation its turn. currentTutorialId and showingConversation keep
 * the two apart: the frame loop starts no step while a conversation is told, and the conversation
 * stands still while a step is current. Both leave through AnimateOut, whose end hides the
 * container only if neither is showing by then.
 */
#include "game/screens/tutorial/TutorialPopup.h"

#include <cctype>
#include <cmath>

#include "core/GameEvent.h"
#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Parts.h"
#include "engine/ui/TextLabel.h"
#include "game/context/GameContext.h"
#include "game/data/CountryName.h"
#include "game/data/CurrencyNames.h"
#include "game/data/ProjectData.h"
#include "game/kit/anim/EntryAnimBase.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

namespace {

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as it would match at every position and the loop
// would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// "Philippines" takes its article, unless the text already gives it one.
void ArticleForPhilippines(std::string& text) {
    static const std::string kName = "Philippines";
    for (size_t at = text.find(kName); at != std::string::npos; at = text.find(kName, at)) {
        // The test for at >= 4 comes first because at is unsigned and at - 4 would wrap around
        // near the start of the text.
        const bool hasArticle = at >= 4 && (text.compare(at - 4, 4, "the ") == 0 ||
                                            text.compare(at - 4, 4, "The ") == 0);
        if (!hasArticle) {
            text.insert(at, "the ");
            at += 4;
        }
        at += kName.size();
    }
}

void SetPortrait(const Ref<Image>& image, const std::string& sprite) {
    if (Image* i = image.Get()) {
        i->sprite = sprite;
    }
}

}  // namespace

std::string TutorialPopup::ConversationKey(int32_t projectNumber) {
    return "Conversation" + std::to_string(projectNumber);
}

std::vector<std::string> TutorialPopup::SplitSentences(const std::string& line) {
    std::vector<std::string> sentences;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Asking for white space after the mark keeps "3.5" whole, and in "Wait... no" only the
        // third dot splits. A mark at the very end is left to the last piece below.
        if ((c == '.' || c == '!' || c == '?') && i + 1 < line.size() &&
            std::isspace(static_cast<unsigned char>(line[i + 1]))) {
            sentences.push_back(line.substr(start, i + 1 - start));
            size_t next = i + 1;
            while (next < line.size() && std::isspace(static_cast<unsigned char>(line[next]))) {
                ++next;
            }
            start = next;
            // The loop's own ++i then lands on the next sentence: in "One.  Two" the dot is at 3,
            // next becomes 6 and i becomes 5.
            i = next - 1;
        }
    }
    // A line that ends in white space would leave an empty last piece: nothing to say.
    if (start < line.size()) {
        sentences.push_back(line.substr(start));
    }
    return sentences;
}

void TutorialPopup::OnCreate() {
    tutsShown = (random_ != nullptr ? *random_ : Random::Shared()).Range(0, 2);
    SetShown(container, false);
}

void TutorialPopup::OnStart() {
    timeSinceStart = 0;
    // A step whose situation already holds when the screen loads was dealt with before.
    for (Tutorial& step : tutorials) {
        // Only the flag is set, so a retired step shows no text and raises no event. A step
        // without conditions already holds here and needs overrideStartHiding to be told at all.
        if (!step.overrideStartHiding && step.IsTriggered(context_)) {
            step.hasBeenShown = true;
        }
    }
}

void TutorialPopup::OnFrame() {
    const float dt = world().time().deltaTime;
    if (timeSinceStart < 1) {
        timeSinceStart += dt;
        return;
    }
    // The exit is looked at before the triggers, so a step that waits for a free guide can start
    // in the same frame the current one leaves.
    if (currentTutorialId >= 0 && tutorials[currentTutorialId].ExitIsTriggered(context_)) {
        HideTutorial();
    }
    // List order is priority: the first step that holds wins and ends the loop. If steps 0 and 1
    // both hold, 0 shows now and 1 can replace it next frame, unless 1 waits for a free guide.
    for (size_t id = 0; id < tutorials.size(); ++id) {
        const Tutorial& step = tutorials[id];
        if (showingConversation || (step.onlyShowIfNoneShowing && currentTutorialId >= 0)) {
            continue;
        }
        if (step.IsTriggered(context_)) {
            // Said under a dimmed screen, the step would run its course unseen: it waits,
            // still untold, until the player is back on the project screen.
            if (CoveredByModal()) {
                // Leaving the loop keeps later steps from overtaking this one, and the whole list
                // is tried again next frame.
                break;
            }
            if (currentTutorialId >= 0) {
                // Hiding first raises the old step's exit event before the new step's trigger
                // event.
                HideTutorial();
            }
            ShowTutorial(static_cast<int32_t>(id));
            break;
        }
    }
    if (ConversationMayRun()) {
        ConversationFrame(dt);
    }
}

// Takes the guide's drawing order from the nearest canvas at or above it that sorts itself, or 0
// without one, then looks through all roots for a shown canvas with a strictly higher order that
// holds a shown modal graphic. An equal order does not count as covering.
bool TutorialPopup::CoveredByModal() const {
    int order = 0;
    for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        if (const Canvas* own = o->GetComponent<Canvas>(); own != nullptr && own->ownSorting) {
            order = own->sortingOrder;
            break;
        }
    }
    const World& w = world();
    for (size_t i = 0; i < w.rootCount(); ++i) {
        for (const Canvas* canvas : w.GetRoot(i)->ComponentsBelow<Canvas>()) {
            if (!canvas->ownSorting || !canvas->shown() || canvas->sortingOrder <= order) {
                continue;
            }
            for (const Graphic* g : canvas->object().ComponentsBelow<Graphic>()) {
                if (g->modal && g->shown()) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool TutorialPopup::ConversationMayRun() {
    PlayerSaveData& save = context_.saveData;
    const int32_t number = save.data.currentProject;
    if (projectList == nullptr || number < 1 ||
        number > static_cast<int32_t>(projectList->projects.size())) {
        return false;
    }
    const SingleProjectData& project = projectList->GetProject(number);
    // Half the completion phase, rounded up: 5 gives 3 and 4 gives 2.
    const auto middle = static_cast<int32_t>(std::ceil(project.completionAfterPhase * 0.5));
    const ProjectSaveData& progress = save.GetCurrentProject();
    // These conditions are tested on each frame of a running conversation too, so its clock stops
    // while one fails. The size is cast to a signed type because the index starts at -1, which
    // would compare as a huge unsigned number. The range of middle is checked before it is used to
    // fetch the phase.
    return context_.preferences.GetInt(ConversationKey(number)) == 0 && currentTutorialId < 0 &&
           currentConversationIndex < static_cast<int32_t>(project.conversation.size()) &&
           progress.timesReset == 0 && middle >= 1 && middle <= kSavedPhasesPerProject &&
           progress.GetPhaseSaveData(middle).level >= kConversationPhaseLevel;
}

void TutorialPopup::ConversationFrame(float deltaTime) {
    // An index of -1 means not begun. With an empty conversation ShowConversation returns at once,
    // and the index of 0 then fails ConversationMayRun on the next frame.
    if (currentConversationIndex < 0) {
        currentConversationIndex = 0;
        ShowConversation();
        return;
    }
    timeShowingConversation += deltaTime;
    if (timeShowingConversation < conversationSectionTime) {
        return;
    }
    // A negative sentence index means the line was told whole or to its last sentence, so the next
    // line is due. Otherwise ShowConversation goes on with the same line.
    if (currentSentenceIndex < 0) {
        ++currentConversationIndex;
    }
    const SingleProjectData& project =
        projectList->GetProject(context_.saveData.data.currentProject);
    if (currentConversationIndex >= static_cast<int32_t>(project.conversation.size())) {
        EndConversation();
    } else {
        ShowConversation();
    }
}

void TutorialPopup::ShowTutorial(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(tutorials.size())) {
        return;
    }
    Tutorial& step = tutorials[id];
    if (step.hasBeenShown) {
        return;
    }
    // The two guides take turns, from a random first one.
    SetPortrait(image_CharacterIcon, tutsShown % 2 != 0 ? character_Female : character_Male);
    ++tutsShown;
    currentTutorialId = id;
    step.HasBeenShown(context_);
    const std::string text = ParseText(step.text);
    SetLabel(text_Tutorial, text);
    SetShown(container, true);
    if (EntryAnimBase* anim = characterEntryAnim.Get()) {
        anim->AnimateIn();
    }
    if (EntryAnimBase* anim = speechBubbleEntryAnim.Get()) {
        anim->AnimateIn();
    }
    Log::Info("Show tutorial: " + text);
    // Raised last, so listeners find the bubble already filled and its container shown.
    if (step.onTriggerEvent != nullptr) {
        step.onTriggerEvent->Raise();
    }
}

void TutorialPopup::HideTutorial() {
    if (currentTutorialId >= 0 && currentTutorialId < static_cast<int32_t>(tutorials.size())) {
        if (GameEvent* exit = tutorials[currentTutorialId].onExitEvent) {
            exit->Raise();
        }
    }
    // Cleared before AnimateOut, because the animation may finish at once and OnAnimComplete hides
    // the container only when no step is current. The exit event above still sees the old id.
    currentTutorialId = -1;
    needToAnimateCharacterIn = true;
    AnimateOut();
}

void TutorialPopup::AnimateOut() {
    if (EntryAnimBase* anim = characterEntryAnim.Get()) {
        anim->AnimateOut(nullptr);
    }
    if (EntryAnimBase* anim = speechBubbleEntryAnim.Get()) {
        // Only the bubble's animation reports its end. The callback holds a Ref and checks it,
        // since the popup may be gone by the time the animation finishes.
        anim->AnimateOut([self = MakeRef(this)] {
            if (TutorialPopup* popup = self.Get()) {
                popup->OnAnimComplete();
            }
        });
    } else {
        OnAnimComplete();
    }
}

void TutorialPopup::OnAnimComplete() {
    // Another step may have started while the bubble was still leaving, and its container must
    // stay.
    if (currentTutorialId < 0 && !showingConversation) {
        SetShown(container, false);
    }
}

void TutorialPopup::ShowConversation() {
    const int32_t number = context_.saveData.data.currentProject;
    if (projectList == nullptr || number < 1 ||
        number > static_cast<int32_t>(projectList->projects.size())) {
        return;
    }
    const SingleProjectData& project = projectList->GetProject(number);
    if (currentConversationIndex < 0 ||
        currentConversationIndex >= static_cast<int32_t>(project.conversation.size())) {
        return;
    }
    showingConversation = true;
    timeShowingConversation = 0;
    // The project's first two helpers take turns.
    const int32_t speaker = currentConversationIndex % 2 != 0 ? 2 : 1;
    if (speaker <= static_cast<int32_t>(project.phases.size())) {
        SetPortrait(image_CharacterIcon, project.GetPhase(speaker).helperIconSmall);
    }
    std::string section = project.conversation[currentConversationIndex];
    if (section.size() > kLongestWholeLine) {
        const std::vector<std::string> sentences = SplitSentences(section);
        // Each call tells one sentence. For a line of three the index goes from -1 to 0, then 1,
        // then 2, where it is set back to -1 below to tell ConversationFrame that the line is
        // done.
        ++currentSentenceIndex;
        if (currentSentenceIndex >= static_cast<int32_t>(sentences.size())) {
            currentSentenceIndex = static_cast<int32_t>(sentences.size()) - 1;
        }
        section = currentSentenceIndex >= 0 ? sentences[currentSentenceIndex] : section;
        if (currentSentenceIndex + 1 >= static_cast<int32_t>(sentences.size())) {
            currentSentenceIndex = -1;
        }
    }
    SetLabel(text_Tutorial, section);
    // Reading time follows the piece shown, not the whole line: 80 characters stay for 3 + 5 = 8
    // seconds.
    conversationSectionTime = 3 + 0.0625f * static_cast<float>(section.size());
    SetShown(container, true);
    // True for a whole line, a first sentence, and a last one, whose index is already back at -1.
    // In between, the character stays put and only the bubble animates.
    if (currentSentenceIndex < 1) {
        if (EntryAnimBase* anim = characterEntryAnim.Get()) {
            anim->AnimateIn();
        }
    }
    if (EntryAnimBase* anim = speechBubbleEntryAnim.Get()) {
        anim->AnimateIn();
    }
}

void TutorialPopup::EndConversation() {
    showingConversation = false;
    const int32_t number = context_.saveData.data.currentProject;
    // The stored 1 makes ConversationMayRun refuse this project from now on, and Save writes it
    // out so that it also holds after a restart.
    context_.preferences.SetInt(ConversationKey(number), 1);
    context_.preferences.Save();
    AnimateOut();
}

// Placeholders are filled before the articles are corrected, because an inserted name can be
// "Philippines" or begin with a vowel. With no valid current project, the country and project
// placeholders stay in the text.
std::string TutorialPopup::ParseText(const std::string& text) const {
    std::string out = text;
    ReplaceAll(out, "<MainCurrency>", CurrencyNames::mainCurrency);
    const int32_t number = context_.saveData.data.currentProject;
    if (projectList != nullptr && number >= 1 &&
        number <= static_cast<int32_t>(projectList->projects.size())) {
        const SingleProjectData& project = projectList->GetProject(number);
        ReplaceAll(out, "<CountryName>", CountryNameName(project.countryName));
        ReplaceAll(out, "<ProjectName>", project.projectType);
    }
    ArticleForPhilippines(out);
    for (const char v : std::string("aeiou")) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(v)));
        // The leading space limits this to a lone lower-case "a" inside the text: " a explorer"
        // becomes " an explorer", while "A apple" at the start is left alone.
        ReplaceAll(out, std::string(" a ") + upper, std::string(" an ") + upper);
        ReplaceAll(out, std::string(" a ") + v, std::string(" an ") + v);
    }
    return out;
}

}  // namespace orvane
