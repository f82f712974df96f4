/*
 * Checks the question against the fixture's sound service, audio output and preferences, for both
 * answers and for an answer already stored. Ask builds the overlay in the current world, and a
 * tick then lets its start or its queued removal take effect, so each look at QuestionShown
 * follows one.
 */
#include "game/screens/startup/MusicOverlay.h"

#include <optional>

#include "engine/SceneObject.h"
#include "game/context/ContextFixture.h"

namespace orvane {
namespace {

class MusicOverlayTest : public ContextFixture {
protected:
    // The question as the start-up screen shows it: two buttons under one overlay.
    MusicOverlay* Ask() {
        question = world->CreateObject("MusicOverlay");
        on = world->CreateObject("button_On", question)->AddComponent<Button>();
        off = world->CreateObject("button_Off", question)->AddComponent<Button>();
        return question->AddComponent<MusicOverlay>(context(), on, off);
    }
    // Looks the object up by name because the question pointer may be left over from an object
    // already destroyed.
    bool QuestionShown() const { return world->Find("MusicOverlay") != nullptr; }

    SceneObject* question = nullptr;
    Button* on = nullptr;
    Button* off = nullptr;
};

TEST_F(MusicOverlayTest, FirstStartAsksAndTheAnswerSetsAndStoresTheMusic) {
    struct Case {
        bool answerOn;
        int stored;
        float heard;  // music volume right after the answer
    };
    for (const Case c : {Case{true, 1, 0.25f}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.answerOn);
        // The first case leaves its answer stored, which would keep the second from being asked.
        prefs.DeleteAll();
        prefs.Save();
        NewWorld();
        SoundManager* sound = &ContextFixture::sound();
        Ask();
        Ticks(1);
        EXPECT_TRUE(QuestionShown());
        EXPECT_FLOAT_EQ(out.musicVolume(), 0) << "silent until answered";

        (c.answerOn ? on : off)->onClick.Emit();
        (c.answerOn ? off : on)->onClick.Emit();  // a second press in the same frame
        EXPECT_FLOAT_EQ(out.musicVolume(), c.heard);
        EXPECT_FLOAT_EQ(sound->lastSetMusicVol(), c.answerOn ? 0.5f : 0);
        Ticks(1);
        EXPECT_FALSE(QuestionShown());
        const FilePreferences stored = StoredPrefs();
        EXPECT_EQ(stored.GetInt("Music", -1), c.stored) << "flushed to the file at once";

        // The key now exists in the same world, so this second overlay has to remove itself
        // without a press.
        Ask();
        Ticks(1);
        EXPECT_FALSE(QuestionShown()) << "asked once per installation";
    }
}

TEST_F(MusicOverlayTest, AnExistingAnswerRemovesTheQuestionUnchanged) {
    // 7 is a value the overlay never stores: it must suppress the question like 0 and 1 do, while
    // the expected volume below is 0.5 for 1 alone.
    for (int stored : {0, 1, 7}) {
        SCOPED_TRACE(stored);
        prefs.SetInt("Music", stored);
        NewWorld();
        SoundManager* sound = &ContextFixture::sound();
        // Read after NewWorld and before Ask, so a difference later would come from the overlay.
        const float before = out.musicVolume();
        Ask();
        Ticks(1);
        EXPECT_FALSE(QuestionShown());
        EXPECT_FLOAT_EQ(out.musicVolume(), before);
        EXPECT_FLOAT_EQ(sound->lastSetMusicVol(), stored == 1 ? 0.5f : 0);
    }
}

}  // namespace
}  // namespace orvane
