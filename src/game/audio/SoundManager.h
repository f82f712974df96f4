#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/audio/AmbientLoopSource.h"
#include "game/audio/AudioSource.h"
#include "game/audio/SFX.h"

namespace orvane {

class AudioOutput;
class Preferences;
class Random;

// The one sound service: music with a fade, one-shot effects with repeat suppression, a
// rotating pool of pitched effect channels and a rotating pool of ambient loops. It lives
// from the scene that carries it to the end of the process; a copy arriving with a later
// scene destroys itself. The audio output and the preferences must outlive it.
class SoundManager : public Component {
    ORVANE_COMPONENT(SoundManager, Component)
public:
    static constexpr int32_t kPitchedChannels = 10;
    static constexpr int32_t kAmbientChannels = 5;
    // Frames over which a clip played without overlap is not played again.
    static constexpr int32_t kRepeatWindowFrames = 10;

    // random picks for PlayRandom; the process-wide source when null.
    SoundManager(AudioOutput& output, Preferences& preferences, SFX clips,
                 Random* random = nullptr);

    // The single instance, or null before the service starts and after it is gone.
    static SoundManager* Instance();

    // Effects. PlaySingle without overlap plays a clip at most once per repeat window.
    void PlaySingle(const AudioClip& clip, float volScale = 1, bool allowOverlap = false);
    void PlayRandom(std::span<const AudioClip> clips, float volScale = 1);
    void PlaySingleWithPitch(const AudioClip& clip, float volScale, float pitch);
    // Ambient loops: a sixth loop replaces the oldest.
    void PlayLoop(const AudioClip& clip, float volScale);
    void StopAmbient();

    // Music. StopMusic fades out over fadeTime seconds, then stops the music.
    void PlayMusic(const AudioClip& clip);
    void StopMusic(float fadeTime);
    // One step of the fade; the second argument is the fade's owner and is not used.
    void SetMusicVolumeScale(float scale, const void* unused = nullptr);

    // Settings: vol is 0..1 (clamped), the music plays at half of it.
    void SetSXFVolume(float vol);
    void SetMusicVolume(float vol);
    float lastSetMusicVol() const { return lastSetMusicVol_; }
    float lastSetSFXVol() const { return lastSetSFXVol_; }

    // The service's state, readable by the screens and tests; changed only by the calls above.
    AudioSource efxSource;
    AudioSource musicSource;
    SFX sfx;
    std::vector<std::optional<AudioSource>> audioSources;
    int32_t currentAudioSourceIndex = 0;
    std::vector<AmbientLoopSource> ambientLoopSources;
    int32_t currentAmbientLoopIndex = 0;
    std::vector<std::string> clipsPlaying;
    float musicVolume = 0;
    float musicVolumeScale = 1;
    int32_t frames = 0;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void CancelFade();

    AudioOutput& output_;
    Preferences& preferences_;
    Random* random_;
    float lastSetMusicVol_ = 0;
    float lastSetSFXVol_ = 1;
    bool isInstance_ = false;
    uint64_t fadeId_ = 0;  // the running music fade's tween, 0 when none

    static inline Ref<SoundManager> instance_;
};

}  // namespace orvane
