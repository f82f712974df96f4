/*
 * Turns relative names into bundles under one root folder and owns them in a map keyed by the path
 * string as given. Load returns a plain pointer to a bundle the map owns, which dies when Unload
 * erases the entry or the whole object goes. Find only looks up, so it neither loads nor touches
 * the last error.
 */
#include "engine/media/AssetBundles.h"

#include "core/Log.h"

namespace orvane {
namespace {

// Only plain relative paths inside the folder: names come from game data.
bool InsideFolder(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || !p.has_filename()) {
        return false;
    }
    for (const auto& part : p) {
        // Refused even where the result would stay inside, as in "backgrounds/../3".
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

}  // namespace

AssetBundle* AssetBundles::Load(const std::string& path) {
    lastError_.clear();
    const std::filesystem::path relative(path);
    if (!InsideFolder(relative)) {
        lastError_ = "Bundle path " + path + " is not inside the assets";
    } else if (loaded_.contains(path)) {
        lastError_ = "Bundle " + path + " is already loaded";
    } else {
        auto bundle = AssetBundle::LoadFromFile(root_ / relative, lastError_);
        if (bundle) {
            return (loaded_[path] = std::move(bundle)).get();
        }
    }
    Log::Warning(lastError_);
    return nullptr;
}

void AssetBundles::Unload(AssetBundle* bundle, bool destroyInstances) {
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->second.get() == bundle) {
            // Must come before the erase, which destroys the bundle.
            bundle->Unload(destroyInstances);
            loaded_.erase(it);
            return;
        }
    }
}

AssetBundle* AssetBundles::Find(const std::string& path) const {
    const auto it = loaded_.find(path);
    return it == loaded_.end() ? nullptr : it->second.get();
}

}  // namespace orvane
