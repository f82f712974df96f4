/*
 * Turns channel numbers, clip names and volumes into SDL_mixer calls. The channels handed to
 * callers sit on the lowest mixer channels, with the one-shot pool right above them, and creating
 * a channel lays both out anew. Clips are loaded on first use and kept, along with their resampled
 * copies, until the destructor frees them. Music runs on the mixer's separate music stream, where
 * a flag remembers whether volume 0 has paused it. Sound is produced only while ok_ is set, which
 * happens once the device is open.
 */
#include "engine/media/SdlMixerAudioOutput.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "core/Log.h"

namespace orvane {
namespace {

// Clamping comes before scaling, so a product above 1 still gives MIX_MAX_VOLUME (128). A volume
// of 0.4 becomes 51.2 and rounds to 51.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// The pool gets at least one channel even for a zero or negative count; CreateChannel relies on
// that when it takes over the pool's first channel.
SdlMixerAudioOutput::SdlMixerAudioOutput(std::filesystem::path assetRoot, int onTopChannels)
    : assetRoot_(std::move(assetRoot)), onTopChannels_(std::max(1, onTopChannels)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: no sound system: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(std::string("Audio: cannot open the sound device: ") + Mix_GetError());
        // ok_ stays false on this path, so the destructor returns early and the steps taken so far
        // have to be undone here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    // The device may open with a channel count other than the two asked for, and Pitched needs the
    // real count to step through frames.
    Mix_QuerySpec(&frequency, &format, &deviceChannels_);
    ok_ = true;
    Reallocate();
}

SdlMixerAudioOutput::~SdlMixerAudioOutput() {
    if (!ok_) {
        return;
    }
    // Playback ends before its memory goes, and chunks are freed while the device is still open.
    // The sample vectors of resampled copies outlive this body, as members are destroyed after it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
    for (auto& [name, c] : chunks_) {
        if (c->chunk != nullptr) {
            Mix_FreeChunk(c->chunk);
        }
    }
    for (auto& [key, c] : pitched_) {
        if (c->chunk != nullptr) {
            Mix_FreeChunk(c->chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioOutput::Reallocate() {
    // With 3 channels and a pool of 16 this allocates 19 mixer channels: 0 to 2 are reserved and 3
    // to 18 serve one-shots. Allocation comes first because only existing channels can be
    // reserved.
    const int reserved = static_cast<int>(channels_.size());
    Mix_AllocateChannels(reserved + onTopChannels_);
    Mix_ReserveChannels(reserved);
}

int SdlMixerAudioOutput::playingOnTop() const {
    if (!ok_) {
        return 0;
    }
    int n = 0;
    const int first = static_cast<int>(channels_.size());
    for (int i = first; i < first + onTopChannels_; ++i) {
        n += Mix_Playing(i);
    }
    return n;
}

int SdlMixerAudioOutput::CreateChannel() {
    // Reserved channels must stay the lowest numbers, so the one-shot pool moves up; any
    // one-shot still sounding on the channel taken over is cut short.
    const int mixer = static_cast<int>(channels_.size());
    channels_.push_back({mixer, 1, 1});
    if (ok_) {
        Mix_HaltChannel(mixer);
        Reallocate();
    }
    // Callers count from 1, so mixer channel 0 is handed out as 1. Numbers are given out without a
    // device too.
    return mixer + 1;
}

// Accepts 1 up to the number of channels created and logs anything else. The pointer leads into
// channels_, so it must not be kept across CreateChannel, which may move the elements.
const SdlMixerAudioOutput::Channel* SdlMixerAudioOutput::Find(int channel) const {
    if (channel < 1 || channel > static_cast<int>(channels_.size())) {
        Log::Error("Audio: no channel " + std::to_string(channel));
        return nullptr;
    }
    return &channels_[static_cast<size_t>(channel - 1)];
}

Mix_Chunk* SdlMixerAudioOutput::Load(const std::string& clip) {
    auto& slot = chunks_[clip];
    if (slot) {
        return slot->chunk;  // null after a failed load: logged once
    }
    // The slot is filled before loading, so a failed clip is remembered and not read from disk
    // again.
    slot = std::make_unique<Chunk>();
    const std::filesystem::path file = assetRoot_ / clip;
    slot->chunk = Mix_LoadWAV(file.c_str());
    if (slot->chunk == nullptr) {
        Log::Error("Audio: cannot load " + file.string() + ": " + Mix_GetError());
    }
    return slot->chunk;
}

Mix_Chunk* SdlMixerAudioOutput::Pitched(const std::string& clip, float pitch) {
    // Hundredths serve as the cache key: pitches 1.5 and 1.504 both give 150 and share one copy.
    // The clamp keeps steps within 25 to 400.
    const int step = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100));
    if (step == 100) {
        return Load(clip);
    }
    auto& slot = pitched_[{clip, step}];
    if (slot) {
        return slot->chunk;
    }
    slot = std::make_unique<Chunk>();
    Mix_Chunk* source = Load(clip);
    if (source == nullptr) {
        return nullptr;
    }
    // The chunk holds 16-bit frames in the device's layout; linear interpolation is enough
    // for the small pitch changes effects use.
    const size_t width = static_cast<size_t>(deviceChannels_);
    const auto* in = reinterpret_cast<const Sint16*>(source->abuf);
    const size_t frames = source->alen / (sizeof(Sint16) * width);
    const double speed = step / 100.0;
    // At step 150, 300 source frames become 200. Output frame 1 then reads position 1.5, halfway
    // between source frames 1 and 2.
    const auto outFrames = static_cast<size_t>(static_cast<double>(frames) / speed);
    if (frames < 2 || outFrames < 1) {
        return source;
    }
    slot->samples.resize(outFrames * width);
    for (size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * speed;
        // Stopping at frames - 2 keeps i + 1 inside the source when slowing down; positions past
        // the last frame get t = 1 and repeat that frame.
        const size_t i = std::min(static_cast<size_t>(at), frames - 2);
        const double t = std::min(at - static_cast<double>(i), 1.0);
        for (size_t c = 0; c < width; ++c) {
            const double a = in[i * width + c];
            const double b = in[(i + 1) * width + c];
            slot->samples[f * width + c] = static_cast<short>(std::lround(a + (b - a) * t));
        }
    }
    // SDL_mixer does not copy this buffer, so samples must stay alive and must not be resized
    // while the chunk exists.
    slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->samples.data()),
                                    static_cast<Uint32>(slot->samples.size() * sizeof(short)));
    return slot->chunk;
}

void SdlMixerAudioOutput::Play(int channel, const std::string& clip, const PlayOptions& options) {
    const Channel* c = Find(channel);
    if (c == nullptr || !ok_) {
        return;
    }
    Mix_Chunk* chunk = Pitched(clip, options.pitch);
    if (chunk == nullptr) {
        return;
    }
    // Remembered so that SetVolume can recompute the product later. A clip that failed to load has
    // already returned, leaving the channel's current sound playing.
    channels_[static_cast<size_t>(channel - 1)].soundVolume = options.volume;
    Mix_HaltChannel(c->mixer);
    Mix_Volume(c->mixer, MixerVolume(c->volume * options.volume));
    if (Mix_PlayChannel(c->mixer, chunk, options.loop ? -1 : 0) < 0) {
        Log::Error("Audio: cannot play " + clip + ": " + Mix_GetError());
    }
}

void SdlMixerAudioOutput::PlayOnTop(int channel, const std::string& clip, float volumeScale) {
    const Channel* c = Find(channel);
    if (c == nullptr || !ok_) {
        return;
    }
    Mix_Chunk* chunk = Load(clip);
    if (chunk == nullptr) {
        return;
    }
    // Channel -1 asks for the first free unreserved channel, so one-shots never displace a
    // caller's channel.
    const int mixer = Mix_PlayChannel(-1, chunk, 0);
    if (mixer < 0) {
        Log::Warning("Audio: every one-shot channel is busy; " + clip + " skipped");
        return;
    }
    // The volume is set each time because a pool channel keeps the level of its previous one-shot.
    // Later SetVolume and Stop calls on the caller's channel do not reach this sound.
    Mix_Volume(mixer, MixerVolume(c->volume * volumeScale));
}

void SdlMixerAudioOutput::Stop(int channel) {
    if (const Channel* c = Find(channel); c != nullptr && ok_) {
        Mix_HaltChannel(c->mixer);
    }
}

void SdlMixerAudioOutput::SetVolume(int channel, float volume) {
    if (Find(channel) == nullptr) {
        return;
    }
    Channel& c = channels_[static_cast<size_t>(channel - 1)];
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    if (ok_) {
        Mix_Volume(c.mixer, MixerVolume(c.volume * c.soundVolume));
    }
}

bool SdlMixerAudioOutput::IsPlaying(int channel) const {
    const Channel* c = Find(channel);
    return c != nullptr && ok_ && Mix_Playing(c->mixer) != 0;
}

void SdlMixerAudioOutput::PlayMusic(const std::string& clip, bool loop, float volume,
                                    float fadeInSeconds) {
    if (!ok_) {
        return;
    }
    // The same clip reuses the loaded stream but starts again. Unlike a chunk, music that failed
    // to load is tried again on the next call.
    if (clip != musicClip_ || music_ == nullptr) {
        // Halting first matters: Mix_FreeMusic would otherwise block until a running fade-out
        // ends.
        Mix_HaltMusic();
        if (music_ != nullptr) {
            Mix_FreeMusic(music_);
        }
        const std::filesystem::path file = assetRoot_ / clip;
        music_ = Mix_LoadMUS(file.c_str());
        musicClip_ = clip;
        if (music_ == nullptr) {
            Log::Error("Audio: cannot load music " + file.string() + ": " + Mix_GetError());
            return;
        }
    }
    const int ms = static_cast<int>(std::max(0.0f, fadeInSeconds) * 1000);
    musicHeld_ = false;
    // For music the count is the number of plays, so 1 means once; for chunks in Play it is the
    // number of repeats, so once is 0.
    if (Mix_FadeInMusic(music_, loop ? -1 : 1, ms) != 0) {
        Log::Error("Audio: cannot play music " + clip + ": " + Mix_GetError());
    }
    // Comes after the start because the hold at volume 0 takes effect only when music is already
    // playing.
    ApplyMusicVolume(volume);
}

void SdlMixerAudioOutput::StopMusic(float fadeOutSeconds) {
    if (!ok_) {
        return;
    }
    const int ms = static_cast<int>(std::max(0.0f, fadeOutSeconds) * 1000);
    // A held stream would never fade: it stops at once.
    if (ms == 0 || musicHeld_ || Mix_FadeOutMusic(ms) == 0) {
        Mix_HaltMusic();
    }
    musicHeld_ = false;
}

void SdlMixerAudioOutput::SetMusicVolume(float volume) {
    if (ok_) {
        ApplyMusicVolume(volume);
    }
}

void SdlMixerAudioOutput::ApplyMusicVolume(float volume) {
    const int mixer = MixerVolume(volume);
    Mix_VolumeMusic(mixer);
    // Tests the rounded level, so 0.003 (0.38 of a step) also pauses. Paused music still counts as
    // playing for Mix_PlayingMusic, which keeps MusicPlaying true.
    if (mixer == 0 && !musicHeld_ && Mix_PlayingMusic() != 0) {
        Mix_PauseMusic();
        musicHeld_ = true;
    } else if (mixer > 0 && musicHeld_) {
        Mix_ResumeMusic();
        musicHeld_ = false;
    }
}

bool SdlMixerAudioOutput::MusicPlaying() const {
    return ok_ && Mix_PlayingMusic() != 0;
}

}  // namespace orvane
