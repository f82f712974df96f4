/*
 * Turns play requests into calls on audio channels, and keeps volumes, repeat suppression and the
 * music fade. OnCreate decides whether this object becomes the service; until it has set
 * isInstance_, the play calls return without a sound. One-shots share one channel, while pitched
 * clips and ambient loops take turns in fixed rings of slots. The music volume is the setting
 * times a fade scale, kept apart so that either can change without losing the other.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/media/AudioOutput.h"
#include "engine/motion/Tween.h"
#include "engine/motion/Tweener.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"

namespace orvane {

namespace {

// Settings arrive from stored integers and other screens: keep them a usable volume.
float ClampVolume(float vol) {
    // NaN needs its own test because clamp's comparisons are false for it and would let it
    // through.
    return std::isnan(vol) ? 0.0f : std::clamp(vol, 0.0f, 1.0f);
}

// A clip with no file is an authoring slip: say so and leave every channel as it was.
bool Usable(const AudioClip& clip) {
    if (clip.empty()) {
        Log::Warning("Sound: no clip to play for '" + clip.name + "'");
        return false;
    }
    return true;
}

}  // namespace

SoundManager::SoundManager(AudioOutput& output, Preferences& preferences, SFX clips, Random* random)
    : sfx(std::move(clips)), output_(output), preferences_(preferences), random_(random) {}

SoundManager* SoundManager::Instance() {
    return instance_.Get();
}

void SoundManager::OnCreate() {
    if (instance_) {
        // The service already runs: this copy came with a later scene.
        world().Destroy(&object());
        return;
    }
    instance_ = MakeRef(this);
    // Must be set before PlayMusic below, which does nothing while it is false.
    isInstance_ = true;
    world().KeepAcrossScenes(&object());

    efxSource = AudioSource::Channel(output_);
    musicSource = AudioSource::Music(output_);
    musicSource.SetLoop(true);
    // Only empty slots are made here; a slot gets its channel when its turn first comes and keeps
    // it for later plays.
    audioSources.assign(kPitchedChannels, std::nullopt);
    ambientLoopSources.assign(kAmbientChannels, AmbientLoopSource{});
    clipsPlaying.clear();

    SetSXFVolume(static_cast<float>(preferences_.GetInt("SFX", 1)));
    // Only a stored 1 turns the music on. SetMusicVolume halves the 0.5 again, so it plays at
    // 0.25. The volumes are set before the theme starts, so it begins at the right level.
    SetMusicVolume(preferences_.GetInt("Music", 0) == 1 ? 0.5f : 0.0f);
    PlayMusic(sfx.mainTheme);
}

void SoundManager::OnFrame() {
    if (!isInstance_) {
        return;
    }
    ++frames;
    // True on every tenth frame. The window is a fixed block, not ten frames from each play: a
    // clip played on frame 9 may sound again on frame 10.
    if (frames > kRepeatWindowFrames - 1) {
        clipsPlaying.clear();
        frames = 0;
    }
}

void SoundManager::OnDestroyed() {
    if (!isInstance_) {
        return;
    }
    // Nothing may keep sounding once the service is gone.
    musicSource.Stop();
    for (auto& slot : ambientLoopSources) {
        if (slot.audioSource) {
            slot.audioSource->Stop();
        }
    }
    isInstance_ = false;
}

void SoundManager::PlaySingle(const AudioClip& clip, float volScale, bool allowOverlap) {
    if (!isInstance_ || !Usable(clip)) {
        return;
    }
    if (!allowOverlap) {
        // Clips are matched by name, so two with the same name block each other even if their
        // files differ.
        if (std::find(clipsPlaying.begin(), clipsPlaying.end(), clip.name) != clipsPlaying.end()) {
            return;
        }
        clipsPlaying.push_back(clip.name);
    }
    efxSource.PlayOneShot(clip, volScale);
}

void SoundManager::PlayRandom(std::span<const AudioClip> clips, float volScale) {
    if (clips.empty()) {
        Log::Warning("Sound: PlayRandom called without clips");
        return;
    }
    Random& random = random_ != nullptr ? *random_ : Random::Shared();
    const int index = random.Range(0, static_cast<int>(clips.size()));
    // Without overlap, so drawing the same clip twice in one window sounds once.
    PlaySingle(clips[static_cast<size_t>(index)], volScale, false);
}

void SoundManager::PlaySingleWithPitch(const AudioClip& clip, float volScale, float pitch) {
    if (!isInstance_ || !Usable(clip)) {
        return;
    }
    auto& slot = audioSources[static_cast<size_t>(currentAudioSourceIndex)];
    if (!slot) {
        slot = AudioSource::Channel(output_);
    }
    // The effects volume is taken over at the moment of playing; SetSXFVolume does not reach these
    // channels afterwards.
    slot->SetVolume(efxSource.volume());
    slot->SetPitch(pitch);
    slot->SetLoop(false);
    slot->SetClip(clip);
    slot->Play(volScale);
    // After slot 9 comes slot 0, whose clip is replaced even if it is still sounding.
    currentAudioSourceIndex = (currentAudioSourceIndex + 1) % kPitchedChannels;
}

void SoundManager::PlayLoop(const AudioClip& clip, float volScale) {
    if (!isInstance_ || !Usable(clip)) {
        return;
    }
    auto& slot = ambientLoopSources[static_cast<size_t>(currentAmbientLoopIndex)];
    if (!slot.audioSource) {
        slot.audioSource = AudioSource::Channel(output_);
        slot.audioSource->SetLoop(true);
    }
    // Kept so that SetSXFVolume can work out this loop's volume again: scale 0.4 at effects volume
    // 0.5 gives 0.2.
    slot.volumeScale = volScale;
    slot.audioSource->SetVolume(efxSource.volume() * volScale);
    slot.audioSource->SetClip(clip);
    slot.audioSource->Play();
    currentAmbientLoopIndex = (currentAmbientLoopIndex + 1) % kAmbientChannels;
}

void SoundManager::StopAmbient() {
    for (auto& slot : ambientLoopSources) {
        if (slot.audioSource) {
            slot.audioSource->Stop();
        }
    }
}

void SoundManager::PlayMusic(const AudioClip& clip) {
    if (!isInstance_ || !Usable(clip)) {
        return;
    }
    // The playing check keeps a stopped or faded-out track from being taken for the one
    // already playing.
    if (musicSource.clip() == clip && musicSource.volume() == musicVolume &&
        musicSource.isPlaying()) {
        return;
    }
    // A fade still running would otherwise stop the new music when it ends.
    CancelFade();
    musicVolumeScale = 1;
    musicSource.SetVolume(musicVolume);
    musicSource.SetLoop(true);
    musicSource.SetClip(clip);
    musicSource.Play();
}

void SoundManager::StopMusic(float fadeTime) {
    if (!isInstance_) {
        return;
    }
    CancelFade();
    // Written as a negation so that NaN, like zero and negative times, stops the music at once.
    if (!(fadeTime > 0)) {
        SetMusicVolumeScale(0);
        musicSource.Stop();
        return;
    }
    // Starts from the current scale, so a second call during a fade goes on from the level already
    // reached.
    Tween& fade = Tweener::Of(object()).Value(
        musicVolumeScale, 0, fadeTime, [this](float value) { SetMusicVolumeScale(value, this); });
    fade.OnComplete([this] {
        // The tween is done, so its id is dropped and CancelFade has nothing left to cancel.
        fadeId_ = 0;
        musicSource.Stop();
    });
    fadeId_ = fade.id();
}

void SoundManager::SetMusicVolumeScale(float scale, const void* /*unused*/) {
    musicVolumeScale = scale;
    musicSource.SetVolume(musicVolume * scale);
}

void SoundManager::SetSXFVolume(float vol) {
    vol = ClampVolume(vol);
    efxSource.SetVolume(vol);
    for (auto& slot : ambientLoopSources) {
        if (slot.audioSource) {
            slot.audioSource->SetVolume(slot.volumeScale * vol);
        }
    }
    lastSetSFXVol_ = vol;
}

void SoundManager::SetMusicVolume(float vol) {
    vol = ClampVolume(vol);
    musicVolume = 0.5f * vol;
    // Multiplying by the scale keeps a running fade at its place when the setting changes.
    musicSource.SetVolume(musicVolume * musicVolumeScale);
    lastSetMusicVol_ = vol;
}

void SoundManager::CancelFade() {
    if (fadeId_ != 0) {
        Tweener::Of(object()).Cancel(fadeId_);
        fadeId_ = 0;
    }
}

}  // namespace orvane
