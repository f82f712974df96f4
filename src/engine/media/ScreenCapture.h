#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace orvane {

class SceneObject;

// Pixels read back from a render: RGBA rows from the top.
struct SnapshotImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Pictures of what the screen shows, for the game's snapshots: the desktop renders with SDL,
// a phone host with its own renderer. Every call reports failure with a reason.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Renders root and everything below it alone (nothing else covers it) and reads back the
    // area, in screen pixels with y up.
    virtual bool CaptureObject(const SceneObject& root, Rect area, SnapshotImage& out,
                               std::string& error) = 0;
    // The object's on-screen bounds in screen pixels, y up.
    virtual Rect ScreenBounds(const SceneObject& object) const = 0;
    // A texture of the picture for RawImage::texture; 0 when it cannot be made.
    virtual int MakeTexture(const SnapshotImage& image) = 0;
    virtual void ReleaseTexture(int texture) = 0;
    // Encodes as PNG; a failed write keeps the previous file.
    virtual bool SavePng(const SnapshotImage& image, const std::filesystem::path& file,
                         std::string& error) = 0;
};

}  // namespace orvane
