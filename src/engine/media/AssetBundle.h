#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"

namespace orvane {

class SceneObject;
class World;

// A file of object templates (a project's background, for one), described in JSON:
//   {"format": 1, "objects": [{"name": "Background", "anchorMin": [0, 0], "anchorMax": [1, 1],
//     "pivot": [.5, .5], "anchoredPosition": [0, 0], "sizeOffset": [0, 0], "rotation": 0,
//     "scale": [1, 1], "active": true,
//     "image": {"sprite": "backgrounds/1/sky.png", "color": "#ffffffff", "shape": "rect",
//               "cornerRadius": 0, "hitTarget": false, "nativeSize": false},
//     "children": [...]}]}
// Every field but "name" is optional. A malformed file is refused whole, with the place of
// the first fault in the error; nothing of it is half-loaded.
class AssetBundle {
public:
    struct Node;

    // The text of a bundle; null with the reason in error when it is malformed.
    static std::unique_ptr<AssetBundle> Parse(std::string_view json, std::string name,
                                              std::string& error);
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file,
                                                     std::string& error);
    ~AssetBundle();

    const std::string& name() const { return name_; }
    // Templates of the bundle's objects in file order; they stay usable after Unload.
    const std::vector<ObjectTemplate>& templates() const { return templates_; }
    // Builds object index under parent and remembers it, so Unload can take it away again.
    SceneObject* Instantiate(size_t index, World& world, SceneObject* parent = nullptr);
    // Drops the bundle's templates; with destroyInstances, also destroys the objects
    // made from it that still exist.
    void Unload(bool destroyInstances);
    bool loaded() const { return !templates_.empty(); }

private:
    AssetBundle() = default;

    std::string name_;
    std::vector<ObjectTemplate> templates_;
    std::vector<Ref<SceneObject>> instances_;
};

}  // namespace orvane
