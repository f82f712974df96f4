#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/media/AssetBundle.h"

namespace orvane {

// Loads bundles from the streaming-assets folder by relative path ("backgrounds/3") and keeps
// each loaded once, as long as it is not unloaded. Failures return null, are logged, and
// leave the reason in lastError.
class AssetBundles {
public:
    explicit AssetBundles(std::filesystem::path streamingAssets)
        : root_(std::move(streamingAssets)) {}

    AssetBundle* Load(const std::string& path);
    void Unload(AssetBundle* bundle, bool destroyInstances);
    AssetBundle* Find(const std::string& path) const;
    const std::string& lastError() const { return lastError_; }

private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<AssetBundle>> loaded_;
    std::string lastError_;
};

}  // namespace orvane
