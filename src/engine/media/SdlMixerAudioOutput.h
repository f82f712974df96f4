#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace orvane {

// Plays through SDL_mixer. Each channel owns one reserved mixer channel; one-shots take a free
// one from a shared pool. SDL_mixer cannot change pitch, so a pitched sound plays a copy of
// the clip resampled to the new speed (made once per clip and pitch in steps of 1/100).
// Music at volume 0 (switched off in the settings) is paused rather than decoded for no one:
// it still counts as playing and goes on where it was once its volume rises.
class SdlMixerAudioOutput final : public AudioOutput {
public:
    // Relative clip paths start at assetRoot. Without a sound device ok() is false, every call
    // does nothing and the reason is logged once.
    explicit SdlMixerAudioOutput(std::filesystem::path assetRoot, int onTopChannels = 16);
    ~SdlMixerAudioOutput() override;
    SdlMixerAudioOutput(const SdlMixerAudioOutput&) = delete;
    SdlMixerAudioOutput& operator=(const SdlMixerAudioOutput&) = delete;

    bool ok() const { return ok_; }
    // Mixer channels busy with one-shots.
    int playingOnTop() const;

    int CreateChannel() override;
    void Play(int channel, const std::string& clip, const PlayOptions& options) override;
    void PlayOnTop(int channel, const std::string& clip, float volumeScale) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void PlayMusic(const std::string& clip, bool loop, float volume, float fadeInSeconds) override;
    void StopMusic(float fadeOutSeconds) override;
    void SetMusicVolume(float volume) override;
    bool MusicPlaying() const override;
    // Playing but held at volume 0.
    bool musicHeld() const { return musicHeld_; }

private:
    struct Channel {
        int mixer = 0;  // reserved mixer channel
        float volume = 1;
        float soundVolume = 1;
    };
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        std::vector<short> samples;  // owned data of a resampled copy
    };
    Mix_Chunk* Load(const std::string& clip);
    Mix_Chunk* Pitched(const std::string& clip, float pitch);
    const Channel* Find(int channel) const;
    void Reallocate();
    void ApplyMusicVolume(float volume);

    std::filesystem::path assetRoot_;
    bool ok_ = false;
    int onTopChannels_;
    int deviceChannels_ = 2;
    std::vector<Channel> channels_;
    std::map<std::string, std::unique_ptr<Chunk>> chunks_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Chunk>> pitched_;
    Mix_Music* music_ = nullptr;
    std::string musicClip_;
    bool musicHeld_ = false;
};

}  // namespace orvane
