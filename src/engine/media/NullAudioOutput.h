#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/media/AudioOutput.h"

namespace orvane {

// One call made to an output, as a headless run's sound record.
struct PlayedSound {
    enum class Kind { Play, OnTop, Stop, Music, StopMusic };
    Kind kind = Kind::Play;
    int channel = 0;  // 0 for music
    std::string clip;
    float volume = 1;  // effective: channel volume times the sound's own
    float pitch = 1;
    bool loop = false;

    friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
};

// The output for headless runs and tests: plays nothing and records every sound, so a test
// asserts on what the player would have heard. A sound counts as playing until it is stopped
// or replaced, or, when not looping, until FinishSounds (there is no clock to end it).
class NullAudioOutput final : public AudioOutput {
public:
    const std::vector<PlayedSound>& record() const { return record_; }
    // Clip names of the record's sounds of one kind, in order.
    std::vector<std::string> Clips(PlayedSound::Kind kind) const;
    void ClearRecord() { record_.clear(); }
    // Ends every non-looping sound and non-looping music, as if their clips ran out.
    void FinishSounds();
    float volume(int channel) const;
    float musicVolume() const { return musicVolume_; }

    int CreateChannel() override;
    void Play(int channel, const std::string& clip, const PlayOptions& options) override;
    void PlayOnTop(int channel, const std::string& clip, float volumeScale) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void PlayMusic(const std::string& clip, bool loop, float volume, float fadeInSeconds) override;
    void StopMusic(float fadeOutSeconds) override;
    void SetMusicVolume(float volume) override;
    bool MusicPlaying() const override { return musicPlaying_; }

private:
    struct Channel {
        float volume = 1;
        bool playing = false;
        bool loop = false;
    };
    Channel* Find(int channel);

    std::vector<PlayedSound> record_;
    std::map<int, Channel> channels_;
    int nextChannel_ = 1;
    float musicVolume_ = 1;
    bool musicPlaying_ = false;
    bool musicLoops_ = false;
};

}  // namespace orvane
