#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/screens/tutorial/Tutorial.h"

namespace orvane {

struct GameContext;
struct ProjectData;
class EntryAnimBase;
class Image;
class Random;
class SceneObject;
class TextLabel;

// The guide with the speech bubble: it says each tutorial step whose conditions hold, one
// step at a time, and once per project tells the project's own story (its conversation)
// when the project's middle phase reaches level 10.
class TutorialPopup : public Component {
    ORVANE_COMPONENT(TutorialPopup, Component)
public:
    // Longer conversation lines are told one sentence at a time.
    static constexpr size_t kLongestWholeLine = 120;
    static constexpr int32_t kConversationPhaseLevel = 10;

    explicit TutorialPopup(const GameContext& context, Random* random = nullptr)
        : context_(context), random_(random) {}

    const ProjectData* projectList = nullptr;
    std::string character_Male;
    std::string character_Female;
    Ref<Image> image_CharacterIcon;
    Ref<SceneObject> container;
    Ref<TextLabel> text_Tutorial;
    Ref<EntryAnimBase> characterEntryAnim;
    Ref<EntryAnimBase> speechBubbleEntryAnim;
    std::vector<Tutorial> tutorials;
    int32_t tutsShown = 0;
    int32_t currentTutorialId = -1;
    int32_t currentConversationIndex = -1;
    int32_t currentSentenceIndex = -1;
    bool needToAnimateCharacterIn = false;
    float timeSinceStart = 0;
    float timeShowingConversation = 0;
    float conversationSectionTime = 0;
    bool showingConversation = false;

    void ShowTutorial(int32_t id);
    void HideTutorial();
    void ShowConversation();
    void EndConversation();
    std::string ParseText(const std::string& text) const;
    void OnAnimComplete();

    // The preference that says the project's conversation has been told to its end.
    static std::string ConversationKey(int32_t projectNumber);
    // The line split after every full stop, exclamation or question mark that white space
    // follows, the white space dropped.
    static std::vector<std::string> SplitSentences(const std::string& line);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    // A shown modal screen (an overlay's dimmed backdrop, a message box) draws above the guide.
    bool CoveredByModal() const;
    bool ConversationMayRun();
    void ConversationFrame(float deltaTime);
    // The bubble leaves, and the container goes once nothing shows any more.
    void AnimateOut();

    const GameContext& context_;
    Random* random_;
};

}  // namespace orvane
