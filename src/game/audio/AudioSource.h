#pragma once

#include <utility>

#include "game/audio/AudioClip.h"

namespace orvane {

class AudioOutput;

// One channel of the audio output as the sound service handles it: the clip it holds, its
// volume, pitch and looping, kept here so the service can ask what the channel is doing.
// The music source drives the output's music stream instead of a numbered channel. A
// default-made source is not bound to any output and does nothing.
class AudioSource {
public:
    AudioSource() = default;
    // A new channel of the output.
    static AudioSource Channel(AudioOutput& output);
    // The output's music stream.
    static AudioSource Music(AudioOutput& output);

    bool bound() const { return output_ != nullptr; }
    // The output channel it plays on; 0 for the music stream.
    int channel() const { return channel_; }
    const AudioClip& clip() const { return clip_; }
    void SetClip(AudioClip clip) { clip_ = std::move(clip); }
    // 0..1; values outside are clamped, anything not a number counts as silence.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the held clip from the beginning, at the channel's volume times the scale.
    void Play(float volumeScale = 1);
    // Plays a clip once on top of what the channel plays (channels only).
    void PlayOneShot(const AudioClip& clip, float volumeScale);
    void Stop();
    bool isPlaying() const;

private:
    AudioSource(AudioOutput& output, int channel) : output_(&output), channel_(channel) {}

    AudioOutput* output_ = nullptr;
    int channel_ = 0;  // 0 is the music stream
    AudioClip clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
};

}  // namespace orvane
