/*
 * Forwards playback calls to an AudioOutput, choosing between its music stream and a numbered
 * channel by whether the channel number is 0. Clip, pitch and looping are only stored by their
 * setters and reach the output at the next Play, while SetVolume passes its value on at once.
 */
#include "game/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/media/AudioOutput.h"

namespace orvane {

AudioSource AudioSource::Channel(AudioOutput& output) {
    return AudioSource(output, output.CreateChannel());
}

AudioSource AudioSource::Music(AudioOutput& output) {
    return AudioSource(output, 0);
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first because std::clamp would return it unchanged, its comparisons all being
    // false. The result is kept even when unbound.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (output_ == nullptr) {
        return;
    }
    if (channel_ == 0) {
        output_->SetMusicVolume(volume_);
    } else {
        output_->SetVolume(channel_, volume_);
    }
}

void AudioSource::Play(float volumeScale) {
    if (output_ == nullptr) {
        return;
    }
    if (clip_.empty()) {
        Log::Warning("Sound: no clip to play on channel " + std::to_string(channel_));
        return;
    }
    if (channel_ == 0) {
        // The music call takes one final level, so volume 0.5 with scale 0.5 is sent as 0.25;
        // pitch is not passed.
        output_->PlayMusic(clip_.path, loop_, volume_ * volumeScale, 0);
    } else {
        // Only the scale goes along here, since SetVolume sends the channel's volume separately.
        output_->Play(channel_, clip_.path, PlayOptions{volumeScale, pitch_, loop_});
    }
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (output_ == nullptr) {
        return;
    }
    if (channel_ == 0) {
        Log::Error("Sound: one-shot '" + clip.name + "' asked of the music stream");
        return;
    }
    if (clip.empty()) {
        Log::Warning("Sound: no clip to play on channel " + std::to_string(channel_));
        return;
    }
    // The held clip, pitch and loop setting play no part and stay unchanged.
    output_->PlayOnTop(channel_, clip.path, volumeScale);
}

void AudioSource::Stop() {
    if (output_ == nullptr) {
        return;
    }
    if (channel_ == 0) {
        output_->StopMusic(0);
    } else {
        output_->Stop(channel_);
    }
}

bool AudioSource::isPlaying() const {
    if (output_ == nullptr) {
        return false;
    }
    return channel_ == 0 ? output_->MusicPlaying() : output_->IsPlaying(channel_);
}

}  // namespace orvane
