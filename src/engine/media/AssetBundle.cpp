/*
 * Turns a JSON description of object trees into templates that can be built in a World. Parse has
 * a Reader turn each described object into a tree of plain Nodes, and the first fault is thrown
 * and becomes an error string with a null result. Only when the whole text has passed is the
 * bundle made, with one template per root whose build function replays the Nodes onto live objects
 * through Apply. LoadFromFile puts size and read checks in front of Parse. Instantiate records a
 * Ref to what it builds, and Unload uses those Refs.
 */
#include "engine/media/AssetBundle.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"

namespace orvane {

// One described object as plain data, holding its children by value. The initial values are what a
// field left out of the file gets: centred anchors and pivot, a size offset of 100 by 100, no
// image.
struct AssetBundle::Node {
    std::string name;
    bool active = true;
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{}, sizeOffset{100, 100}, scale{1, 1};
    float rotation = 0;
    bool hasImage = false;
    std::string sprite;
    Color color;
    ShapeKind shape = ShapeKind::Rect;
    float cornerRadius = 0;
    bool hitTarget = false;
    bool nativeSize = false;
    std::vector<Node> children;
};

namespace {

using nlohmann::json;
using Node = AssetBundle::Node;

// 4 MiB, checked by LoadFromFile alone; Parse takes text of whatever length it is given.
constexpr size_t kMaxFileBytes = 4u << 20;
// Roots have depth 0, so 33 levels are accepted and a 34th is refused.
constexpr int kMaxDepth = 32;
constexpr size_t kMaxNodes = 5000;

// Reads one described object; throws the place and reason of the first fault.
struct Reader {
    // Runs on over all roots, because Parse reads a bundle with a single Reader; kMaxNodes is
    // therefore a limit per bundle.
    size_t nodes = 0;

    // The place is a path such as objects[0].children[1].rotation. As this never returns, callers
    // go on below it as if the check had passed.
    [[noreturn]] static void Fail(const std::string& where, const std::string& what) {
        throw std::runtime_error(where + ": " + what);
    }
    static float Number(const json& v, const std::string& where) {
        if (!v.is_number()) {
            Fail(where, "expected a number");
        }
        const double d = v.get<double>();
        // Tested as a double, before the cast: 1e300 is finite here but does not fit a float.
        if (!std::isfinite(d) || std::abs(d) > 1e6) {
            Fail(where, "number out of range");
        }
        return static_cast<float>(d);
    }
    static Vector2 Pair(const json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 2) {
            Fail(where, "expected two numbers");
        }
        return {Number(v[0], where), Number(v[1], where)};
    }
    static bool Flag(const json& v, const std::string& where) {
        if (!v.is_boolean()) {
            Fail(where, "expected true or false");
        }
        return v.get<bool>();
    }
    static Color ParseColor(const json& v, const std::string& where) {
        // A value that is not a string becomes empty text and fails the length test, so one
        // message covers both faults.
        const std::string s = v.is_string() ? v.get<std::string>() : "";
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            Fail(where, "expected a colour as #rrggbb or #rrggbbaa");
        }
        // The digits are already checked, so stoul has nothing to throw on, and eight of them fit
        // the 32 bits that unsigned long has at least.
        const unsigned long value = std::stoul(s.substr(1), nullptr, 16);
        if (s.size() == 7) {
            return Color::Hex(static_cast<unsigned>(value));
        }
        // The last two digits are alpha: #ffffffcc gives the colour 0xffffff and the alpha 204 /
        // 255 = 0.8.
        return Color::Hex(static_cast<unsigned>(value >> 8),
                          static_cast<float>(value & 255) / 255.0f);
    }
    // A picture path inside the assets: relative and never climbing out.
    static std::string Sprite(const json& v, const std::string& where) {
        if (!v.is_string()) {
            Fail(where, "expected a picture path");
        }
        const std::filesystem::path p(v.get<std::string>());
        if (p.is_absolute()) {
            Fail(where, "picture paths are relative to the assets");
        }
        // Compares whole path parts, so a file named a..b passes while a/../b is refused.
        for (const auto& part : p) {
            if (part == "..") {
                Fail(where, "picture paths may not leave the assets");
            }
        }
        return v.get<std::string>();
    }

    void Image(const json& j, Node& n, const std::string& where) {
        if (!j.is_object()) {
            Fail(where, "expected an object");
        }
        // Set before the fields are read, so an empty image object still asks for an Image with
        // Node's initial values.
        n.hasImage = true;
        for (const auto& [key, v] : j.items()) {
            const std::string at = where + "." + key;
            if (key == "sprite") {
                n.sprite = Sprite(v, at);
            } else if (key == "color") {
                n.color = ParseColor(v, at);
            } else if (key == "shape") {
                const std::string s = v.is_string() ? v.get<std::string>() : "";
                if (s == "rect") {
                    n.shape = ShapeKind::Rect;
                } else if (s == "roundedRect") {
                    n.shape = ShapeKind::RoundedRect;
                } else if (s == "circle") {
                    n.shape = ShapeKind::Circle;
                } else {
                    Fail(at, "expected rect, roundedRect or circle");
                }
            } else if (key == "cornerRadius") {
                n.cornerRadius = Number(v, at);
            } else if (key == "hitTarget") {
                n.hitTarget = Flag(v, at);
            } else if (key == "nativeSize") {
                n.nativeSize = Flag(v, at);
            } else {
                // A misspelt key is refused rather than ignored, so it cannot quietly leave a
                // field at its initial value.
                Fail(at, "unknown field");
            }
        }
    }

    // Reads one object and then, depth first, its children. The place grows with each level, so a
    // fault far down is reported with its full path.
    Node Object(const json& j, const std::string& where, int depth) {
        if (depth > kMaxDepth) {
            Fail(where, "objects nested too deeply");
        }
        if (++nodes > kMaxNodes) {
            Fail(where, "too many objects");
        }
        if (!j.is_object()) {
            Fail(where, "expected an object");
        }
        Node n;
        // A missing key would never come up in the loop below, so it is looked for here, and the
        // loop can then take the name unchecked. contains has to come first, since operator[] on a
        // const json needs the key to exist.
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
            Fail(where + ".name", "every object needs a name");
        }
        for (const auto& [key, v] : j.items()) {
            const std::string at = where + "." + key;
            if (key == "name") {
                n.name = v.get<std::string>();
            } else if (key == "active") {
                n.active = Flag(v, at);
            } else if (key == "anchorMin") {
                n.anchorMin = Pair(v, at);
            } else if (key == "anchorMax") {
                n.anchorMax = Pair(v, at);
            } else if (key == "pivot") {
                n.pivot = Pair(v, at);
            } else if (key == "anchoredPosition") {
                n.anchoredPosition = Pair(v, at);
            } else if (key == "sizeOffset") {
                n.sizeOffset = Pair(v, at);
            } else if (key == "scale") {
                n.scale = Pair(v, at);
            } else if (key == "rotation") {
                n.rotation = Number(v, at);
            } else if (key == "image") {
                Image(v, n, at);
            } else if (key == "children") {
                if (!v.is_array()) {
                    Fail(at, "expected a list of objects");
                }
                for (size_t i = 0; i < v.size(); ++i) {
                    n.children.push_back(
                        Object(v[i], at + "[" + std::to_string(i) + "]", depth + 1));
                }
            } else {
                Fail(at, "unknown field");
            }
        }
        return n;
    }
};

// Copies a Node onto an object that already exists, then creates and fills its children in file
// order. The name is not applied, because the object was given it when it was created.
void Apply(const AssetBundle::Node& n, SceneObject& o, World& world) {
    RectLayout& l = o.layout();
    l.anchorMin = n.anchorMin;
    l.anchorMax = n.anchorMax;
    l.pivot = n.pivot;
    l.anchoredPosition = n.anchoredPosition;
    l.sizeOffset = n.sizeOffset;
    l.rotation = n.rotation;
    l.scale = n.scale;
    if (n.hasImage) {
        auto* image = o.AddComponent<Image>();
        image->sprite = n.sprite;
        image->color = n.color;
        image->shape = n.shape;
        image->cornerRadius = n.cornerRadius;
        image->hitTarget = n.hitTarget;
        // Done once the sprite and the layout are set, so no later assignment here overwrites its
        // effect.
        if (n.nativeSize) {
            image->SetNativeSize();
        }
    }
    for (const auto& child : n.children) {
        SceneObject* c = world.CreateObject(child.name, &o);
        Apply(child, *c, world);
    }
    o.SetActive(n.active);
}

}  // namespace

// Does not ask the world to destroy the bundle's instances; Unload(true) is the call for that.
AssetBundle::~AssetBundle() = default;

std::unique_ptr<AssetBundle> AssetBundle::Parse(std::string_view text, std::string name,
                                                std::string& error) {
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "Bundle " + name + " is not valid JSON";
        return nullptr;
    }
    // Roots are gathered here first, so a fault in the last object leaves no bundle behind. They
    // are shared because a template's function holds on to its Node tree, and std::function needs
    // a copyable callable.
    std::vector<std::shared_ptr<const Node>> roots;
    try {
        if (!doc.is_object() || !doc.contains("format") || doc["format"] != 1) {
            Reader::Fail("format", "expected format 1");
        }
        if (!doc.contains("objects") || !doc["objects"].is_array() || doc["objects"].empty()) {
            Reader::Fail("objects", "expected a list of at least one object");
        }
        Reader reader;
        for (size_t i = 0; i < doc["objects"].size(); ++i) {
            roots.push_back(std::make_shared<const Node>(
                reader.Object(doc["objects"][i], "objects[" + std::to_string(i) + "]", 0)));
        }
    } catch (const std::exception& e) {
        // The exception text starts with the place, giving for example "Bundle test is malformed
        // at objects[0].rotation: expected a number".
        error = "Bundle " + name + " is malformed at " + e.what();
        return nullptr;
    }
    // The constructor is private, which make_unique could not call.
    auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle());
    bundle->name_ = std::move(name);
    for (auto& root : roots) {
        // The root's own name comes from the template; World makes the object.
        bundle->templates_.emplace_back(root->name,
                                        [root](SceneObject& o) { Apply(*root, o, o.world()); });
    }
    return bundle;
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file,
                                                       std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "No bundle at " + file.string();
        return nullptr;
    }
    // Checked before reading, so an oversized file is never pulled into memory.
    if (size > kMaxFileBytes) {
        error = "Bundle " + file.string() + " is too large";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A failed open shows up here. An empty file sets the fail bit on text instead, so it passes
    // and Parse refuses it as invalid JSON.
    if (!in) {
        error = "Cannot read bundle " + file.string();
        return nullptr;
    }
    return Parse(text.str(), file.string(), error);
}

SceneObject* AssetBundle::Instantiate(size_t index, World& world, SceneObject* parent) {
    // After Unload the list is empty, so any index gives null.
    if (index >= templates_.size()) {
        return nullptr;
    }
    SceneObject* o = world.CreateFromTemplate(templates_[index], parent);
    // A Ref lets Unload skip an object that has been destroyed by other means.
    instances_.push_back(MakeRef(o));
    return o;
}

// Destroy only queues, so the objects stay until the end of the frame. Clearing both lists makes
// loaded() false and a second call harmless.
void AssetBundle::Unload(bool destroyInstances) {
    if (destroyInstances) {
        for (auto& ref : instances_) {
            if (SceneObject* o = ref.Get()) {
                o->world().Destroy(o);
            }
        }
    }
    instances_.clear();
    templates_.clear();
}

}  // namespace orvane
