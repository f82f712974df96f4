#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Signal.h"

namespace orvane {

// The latest decoded picture: RGBA rows from the top, four bytes a pixel, alpha opaque.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t serial = 0;  // grows with every new picture
};

// Plays a local film with its sound. Prepare opens it paused on its first picture; Play
// starts it. Every notification is raised from Pump, on the thread that calls it each frame.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;

    virtual void Prepare(const std::filesystem::path& file) = 0;
    // Starts now when prepared, else as soon as preparing finishes.
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void SetVolume(float volume) = 0;  // 0..1

    virtual bool isReady() const = 0;
    virtual bool isPlaying() const = 0;
    virtual const VideoFrame& frame() const = 0;

    // Delivers what happened since the last call and takes the newest picture.
    virtual void Pump() = 0;

    Signal<> prepared;
    Signal<> started;
    Signal<> ended;  // the film played to its end
    Signal<const std::string&> failed;
};

}  // namespace orvane
