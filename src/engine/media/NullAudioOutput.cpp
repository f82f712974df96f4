/*
 * Keeps the state of channels and music without making a sound, and appends what would be heard to
 * a record. Calls that change a channel go through Find, which logs an unknown id and makes the
 * call do nothing. No time passes here: a sound plays until Stop or FinishSounds ends it.
 */
#include "engine/media/NullAudioOutput.h"

#include <algorithm>

#include "core/Log.h"

namespace orvane {

std::vector<std::string> NullAudioOutput::Clips(PlayedSound::Kind kind) const {
    std::vector<std::string> out;
    for (const auto& s : record_) {
        if (s.kind == kind) {
            out.push_back(s.clip);
        }
    }
    return out;
}

// Ends everything that would run out by itself; loops stay, and the record gets no entry.
void NullAudioOutput::FinishSounds() {
    for (auto& [id, c] : channels_) {
        if (!c.loop) {
            c.playing = false;
        }
    }
    if (!musicLoops_) {
        musicPlaying_ = false;
    }
}

// An unknown channel gives 0 and, unlike in Find, no error.
float NullAudioOutput::volume(int channel) const {
    const auto it = channels_.find(channel);
    return it == channels_.end() ? 0 : it->second.volume;
}

int NullAudioOutput::CreateChannel() {
    const int id = nextChannel_++;
    channels_[id] = {};
    return id;
}

NullAudioOutput::Channel* NullAudioOutput::Find(int channel) {
    const auto it = channels_.find(channel);
    if (it == channels_.end()) {
        Log::Error("Audio: no channel " + std::to_string(channel));
        return nullptr;
    }
    return &it->second;
}

void NullAudioOutput::Play(int channel, const std::string& clip, const PlayOptions& options) {
    if (Channel* c = Find(channel)) {
        c->playing = true;
        c->loop = options.loop;
        // The volume is fixed at this moment: 0.5 on the channel and 0.5 in the options record
        // 0.25, and a later SetVolume leaves the entry as it is.
        record_.push_back({PlayedSound::Kind::Play, channel, clip, c->volume * options.volume,
                           options.pitch, options.loop});
    }
}

// Leaves the playing flag alone, so IsPlaying answers only for the channel's own sound.
void NullAudioOutput::PlayOnTop(int channel, const std::string& clip, float volumeScale) {
    if (Channel* c = Find(channel)) {
        record_.push_back(
            {PlayedSound::Kind::OnTop, channel, clip, c->volume * volumeScale, 1, false});
    }
}

// Recorded even if the channel was silent already.
void NullAudioOutput::Stop(int channel) {
    if (Channel* c = Find(channel)) {
        c->playing = false;
        record_.push_back({PlayedSound::Kind::Stop, channel, {}, 0, 1, false});
    }
}

void NullAudioOutput::SetVolume(int channel, float volume) {
    if (Channel* c = Find(channel)) {
        c->volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

bool NullAudioOutput::IsPlaying(int channel) const {
    const auto it = channels_.find(channel);
    return it != channels_.end() && it->second.playing;
}

void NullAudioOutput::PlayMusic(const std::string& clip, bool loop, float volume,
                                float /*fadeInSeconds*/) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    musicPlaying_ = true;
    musicLoops_ = loop;
    // Music uses channel 0, which no real channel has because ids start at 1.
    record_.push_back({PlayedSound::Kind::Music, 0, clip, musicVolume_, 1, loop});
}

void NullAudioOutput::StopMusic(float /*fadeOutSeconds*/) {
    musicPlaying_ = false;
    record_.push_back({PlayedSound::Kind::StopMusic, 0, {}, 0, 1, false});
}

// Changes only the stored volume; the entry made by PlayMusic keeps the one it started with.
void NullAudioOutput::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace orvane
