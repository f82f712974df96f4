#pragma once

#include <string>

namespace orvane {

// How one sound is started on a channel.
struct PlayOptions {
    float volume = 1;  // 0..1, multiplied with the channel's volume
    float pitch = 1;   // playback speed; 1 plays the clip as authored
    bool loop = false;
};

// The sound device as the engine and the game see it: numbered channels that hold one sound
// each (effects, pitched pool, ambient loops), overlapping one-shots, and one music stream.
// Clips are files named by path. The desktop plays through SDL_mixer; headless runs record.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // A new channel that nothing else plays on; ids start at 1.
    virtual int CreateChannel() = 0;
    // Starts the clip on the channel, replacing what it was playing.
    virtual void Play(int channel, const std::string& clip, const PlayOptions& options) = 0;
    // Plays the clip once on top of whatever the channel plays (at its volume times the scale).
    virtual void PlayOnTop(int channel, const std::string& clip, float volumeScale) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;

    // Music streams from the file; fading in and out is done by the output.
    virtual void PlayMusic(const std::string& clip, bool loop, float volume,
                           float fadeInSeconds) = 0;
    virtual void StopMusic(float fadeOutSeconds) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool MusicPlaying() const = 0;
};

}  // namespace orvane
