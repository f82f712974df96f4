/*
 * Turns the JSON text of a skeleton into a SkeletonDefinition or a message saying what is wrong
 * and where. LoadSkeletonFile reads the text and passes it to ParseSkeleton, which lets a Reader
 * walk the tree section by section. Small helpers check types, keys, numbers and names and throw a
 * Refusal with the JSON path at the first problem; ParseSkeleton catches it and returns the
 * message. Names become indices during the walk, so each section must be read after those it
 * refers to.
 */
#include "engine/motion/SkeletonLoader.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace orvane {

namespace {
using Json = nlohmann::json;

// A refusal with the JSON path of the offending node.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it may stand as the last statement of functions that return a value, such as
// Curve and Shape. An empty path means the root and is shown as "/".
[[noreturn]] void Refuse(const std::string& path, const std::string& problem) {
    throw Refusal((path.empty() ? std::string("/") : path) + ": " + problem);
}

std::string Child(const std::string& path, std::string_view key) {
    // JSON pointer escaping, so the path can be followed back into the file.
    std::string out = path + "/";
    for (char c : key) {
        // A picture called "a/b" under /pictures gives /pictures/a~1b. Each character is replaced
        // on its own, so the "~" of an inserted "~1" is not escaped again.
        out += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    return out;
}
// Paths of list elements: the fourth bone is /bones/3, counted from zero.
std::string Child(const std::string& path, size_t index) {
    return path + "/" + std::to_string(index);
}

// Returns the node it was given, so a check and the use of its result fit in one expression. The
// result is a reference and lives only as long as the parsed tree.
const Json& Require(const Json& node, const std::string& path, Json::value_t type,
                    const char* what) {
    if (node.type() != type) {
        Refuse(path, std::string("expected ") + what);
    }
    return node;
}

// Only the listed keys may appear: a misspelt key would otherwise be silently ignored.
void OnlyKeys(const Json& node, const std::string& path, std::initializer_list<const char*> keys) {
    for (const auto& [key, value] : node.items()) {
        bool known = false;
        for (const char* k : keys) {
            known = known || key == k;
        }
        if (!known) {
            Refuse(Child(path, key), "unknown key");
        }
    }
}

// A missing key gives the fallback, or a refusal when required is set, in which case the fallback
// is never used. A key that is present must hold a number; null does not count as missing.
float Number(const Json& node, const std::string& path, const char* key, float fallback,
             bool required = false) {
    const auto it = node.find(key);
    if (it == node.end()) {
        if (required) {
            Refuse(Child(path, key), "missing number");
        }
        return fallback;
    }
    if (!it->is_number()) {
        Refuse(Child(path, key), "expected a number");
    }
    // Read as double, so the range is checked before the value is narrowed to float.
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e9) {
        Refuse(Child(path, key), "number out of range");
    }
    return static_cast<float>(v);
}

// There is no fallback here: the key must exist and hold at least one character, so names read
// through it are never empty.
std::string Text(const Json& node, const std::string& path, const char* key) {
    const auto it = node.find(key);
    if (it == node.end()) {
        Refuse(Child(path, key), "missing text");
    }
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        Refuse(Child(path, key), "expected a non-empty text");
    }
    return it->get<std::string>();
}

Color ParseColor(const Json& node, const std::string& path) {
    if (!node.is_string()) {
        Refuse(path, "expected a colour \"rrggbb\" or \"rrggbbaa\"");
    }
    const std::string& s = node.get_ref<const std::string&>();
    // With only 6 or 8 hex digits let through, the substr and stoi calls below cannot throw.
    if ((s.size() != 6 && s.size() != 8) ||
        s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        Refuse(path, "expected a colour \"rrggbb\" or \"rrggbbaa\", got \"" + s + "\"");
    }
    auto byte = [&](size_t at) {
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // "ff8000" gives red 1, green 128/255 (about 0.502), blue 0 and alpha 1; eight digits set the
    // alpha as well.
    return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
}

// Resolves a reference by name. The find function returns the index or a negative number for no
// match, and kind is worded to fit both messages.
template <class Find>
int Named(const Json& node, const std::string& path, const char* kind, Find find) {
    if (!node.is_string()) {
        Refuse(path, std::string("expected the name of a ") + kind);
    }
    const std::string& name = node.get_ref<const std::string&>();
    const int index = find(name);
    if (index < 0) {
        Refuse(path, std::string("no ") + kind + " named '" + name + "'");
    }
    return index;
}

KeyCurve Curve(const Json& key, const std::string& path) {
    const auto it = key.find("curve");
    if (it == key.end()) {
        return KeyCurve::Linear;
    }
    // Comparing a node that is not a string with a text is simply false, so a number or null here
    // ends in the refusal below.
    if (*it == "linear") {
        return KeyCurve::Linear;
    }
    if (*it == "stepped") {
        return KeyCurve::Stepped;
    }
    Refuse(Child(path, "curve"), "expected \"linear\" or \"stepped\"");
}

ShapeKind Shape(const Json& node, const std::string& path) {
    if (node == "rect") {
        return ShapeKind::Rect;
    }
    if (node == "roundedRect") {
        return ShapeKind::RoundedRect;
    }
    if (node == "circle") {
        return ShapeKind::Circle;
    }
    Refuse(path, "expected \"rect\", \"roundedRect\" or \"circle\"");
}

// Checks the key times rise and returns the last one.
float KeyTime(const Json& key, const std::string& path, float previous) {
    // Callers start with previous at 0 and pass each result back in for the next key.
    const float t = Number(key, path, "time", 0, true);
    if (t < 0) {
        Refuse(Child(path, "time"), "negative time");
    }
    // Equal times are accepted, so two keys may share a moment: 0, 0.5, 0.5, 1 passes, but 0.5,
    // 0.4 does not.
    if (t < previous) {
        Refuse(Child(path, "time"), "times must not go back");
    }
    return t;
}

// Fills one definition in a single walk and stops at the first problem by throwing, which leaves
// the definition half filled. The methods share d_, where names are looked up, and lastTime_, the
// latest key time of the animation being read.
class Reader {
public:
    explicit Reader(SkeletonDefinition& out) : d_(out) {}

    void Read(const Json& root) {
        Require(root, "", Json::value_t::object, "an object at the top");
        OnlyKeys(root, "", {"bones", "pictures", "slots", "skins", "animations"});
        if (!root.contains("bones")) {
            Refuse("/bones", "missing: a skeleton needs at least one bone");
        }
        // The order of these calls matters, not the order in the file: slots look up bones and
        // pictures, skins look up slots and pictures, and animations look up all three. Reading a
        // section too early would refuse valid names as unknown.
        ReadBones(root["bones"], "/bones");
        // On a const Json, operator[] needs the key to exist, so each optional section is tested
        // with contains first.
        if (root.contains("pictures")) {
            ReadPictures(root["pictures"], "/pictures");
        }
        if (root.contains("slots")) {
            ReadSlots(root["slots"], "/slots");
        }
        if (root.contains("skins")) {
            ReadSkins(root["skins"], "/skins");
        }
        if (root.contains("animations")) {
            ReadAnimations(root["animations"], "/animations");
        }
    }

private:
    // Needed for bones and slots, which come as lists. Pictures, skins and animations are named by
    // their object keys, and a parsed object holds each key once.
    void Unique(std::set<std::string>& seen, const std::string& name, const std::string& path) {
        if (!seen.insert(name).second) {
            Refuse(path, "a second one named '" + name + "'");
        }
    }

    void ReadBones(const Json& bones, const std::string& path) {
        Require(bones, path, Json::value_t::array, "a list of bones");
        if (bones.empty()) {
            Refuse(path, "a skeleton needs at least one bone");
        }
        std::set<std::string> seen;
        for (size_t i = 0; i < bones.size(); ++i) {
            const std::string p = Child(path, i);
            const Json& b = Require(bones[i], p, Json::value_t::object, "a bone object");
            OnlyKeys(b, p, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"});
            BoneDefinition bone;
            bone.name = Text(b, p, "name");
            Unique(seen, bone.name, Child(p, "name"));
            if (b.contains("parent")) {
                // Only bones listed earlier can be parents: that keeps the tree free of
                // loops and lets poses be computed in one pass.
                bone.parent = Named(b["parent"], Child(p, "parent"), "bone listed before it",
                                    [&](const std::string& n) { return d_.FindBone(n); });
            } else if (i > 0) {
                // The first bone is therefore the only one with parent -1. It cannot name a parent
                // either, because no bone has been stored when it is read.
                Refuse(Child(p, "parent"), "missing: only the first bone is the root");
            }
            bone.setup.position = {Number(b, p, "x", 0), Number(b, p, "y", 0)};
            bone.setup.rotation = Number(b, p, "rotation", 0);
            bone.setup.scale = {Number(b, p, "scaleX", 1), Number(b, p, "scaleY", 1)};
            // Stored only after its parent was looked up, so a bone that names itself is refused
            // like an unknown one.
            d_.bones.push_back(std::move(bone));
        }
    }

    void ReadPictures(const Json& pictures, const std::string& path) {
        Require(pictures, path, Json::value_t::object, "an object of pictures by name");
        // The default Json object keeps its keys sorted, so pictures are stored by name and not in
        // file order. Their indices shift when a name is added; the file refers to them by name.
        for (const auto& [name, node] : pictures.items()) {
            const std::string p = Child(path, name);
            Require(node, p, Json::value_t::object, "a picture object");
            OnlyKeys(
                node, p,
                {"sprite", "shape", "radius", "color", "x", "y", "rotation", "width", "height"});
            PictureDefinition picture;
            picture.name = name;
            // A picture needs exactly one of shape and sprite: both together are refused here, and
            // with neither, Text reports the missing sprite.
            if (node.contains("shape")) {
                if (node.contains("sprite")) {
                    Refuse(p, "a picture is a sprite or a shape, not both");
                }
                picture.shape = Shape(node["shape"], Child(p, "shape"));
            } else {
                picture.sprite = Text(node, p, "sprite");
            }
            // Accepted for every kind of picture, though its name suggests only rounded shapes;
            // left out, it is 0.
            picture.cornerRadius = Number(node, p, "radius", 0);
            if (picture.cornerRadius < 0) {
                Refuse(Child(p, "radius"), "negative radius");
            }
            if (node.contains("color")) {
                picture.color = ParseColor(node["color"], Child(p, "color"));
            }
            picture.offset = {Number(node, p, "x", 0), Number(node, p, "y", 0)};
            picture.rotation = Number(node, p, "rotation", 0);
            // Both sizes are required, so the 0 passed as fallback is never used; a written 0 is
            // refused just below.
            picture.size = {Number(node, p, "width", 0, true), Number(node, p, "height", 0, true)};
            if (picture.size.x <= 0 || picture.size.y <= 0) {
                Refuse(p, "width and height must be positive");
            }
            d_.pictures.push_back(std::move(picture));
        }
    }

    // Accepts only a string that names a picture already read. Callers that allow null must test
    // for it before calling.
    int Picture(const Json& node, const std::string& path) {
        return Named(node, path, "picture",
                     [&](const std::string& n) { return d_.FindPicture(n); });
    }

    // Slots come as a list because their order is the drawing order, so it is kept as written.
    void ReadSlots(const Json& slots, const std::string& path) {
        Require(slots, path, Json::value_t::array, "a list of slots");
        std::set<std::string> seen;
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string p = Child(path, i);
            const Json& s = Require(slots[i], p, Json::value_t::object, "a slot object");
            OnlyKeys(s, p, {"name", "bone", "picture", "color"});
            SlotDefinition slot;
            slot.name = Text(s, p, "name");
            Unique(seen, slot.name, Child(p, "name"));
            if (!s.contains("bone")) {
                Refuse(Child(p, "bone"), "missing");
            }
            slot.bone = Named(s["bone"], Child(p, "bone"), "bone",
                              [&](const std::string& n) { return d_.FindBone(n); });
            // A missing picture and an explicit null both leave the index at -1, a slot that shows
            // nothing in the set-up pose.
            if (s.contains("picture") && !s["picture"].is_null()) {
                slot.picture = Picture(s["picture"], Child(p, "picture"));
            }
            if (s.contains("color")) {
                slot.color = ParseColor(s["color"], Child(p, "color"));
            }
            d_.slots.push_back(std::move(slot));
        }
    }

    // Takes a plain string, not a node as Named does, because slot names reach it as object keys.
    int Slot(const std::string& name, const std::string& path) {
        const int slot = d_.FindSlot(name);
        if (slot < 0) {
            Refuse(path, "no slot named '" + name + "'");
        }
        return slot;
    }

    void ReadSkins(const Json& skins, const std::string& path) {
        Require(skins, path, Json::value_t::object, "an object of skins by name");
        for (const auto& [name, node] : skins.items()) {
            const std::string p = Child(path, name);
            Require(node, p, Json::value_t::object, "an object of pictures by slot");
            SkinDefinition skin;
            skin.name = name;
            for (const auto& [slotName, picture] : node.items()) {
                const std::string sp = Child(p, slotName);
                // The braces evaluate from left to right, so an unknown slot is reported before an
                // unknown picture. Null is refused here: a skin can change a slot's picture but
                // not empty the slot.
                skin.pictures.push_back({Slot(slotName, sp), Picture(picture, sp)});
            }
            d_.skins.push_back(std::move(skin));
        }
    }

    void ReadAnimations(const Json& animations, const std::string& path) {
        Require(animations, path, Json::value_t::object, "an object of animations by name");
        for (const auto& [name, node] : animations.items()) {
            const std::string p = Child(path, name);
            Require(node, p, Json::value_t::object, "an animation object");
            OnlyKeys(node, p, {"duration", "bones", "slots", "events"});
            AnimationDefinition a;
            a.name = name;
            // Reset for each animation, since the timeline readers only ever raise it; otherwise a
            // long animation would stretch the next one.
            lastTime_ = 0;
            if (node.contains("bones")) {
                ReadBoneTimelines(node["bones"], Child(p, "bones"), a);
            }
            if (node.contains("slots")) {
                ReadSlotTimelines(node["slots"], Child(p, "slots"), a);
            }
            if (node.contains("events")) {
                ReadEvents(node["events"], Child(p, "events"), a);
            }
            // Has to follow the three readers, which find the last key time. With keys at 0, 0.5
            // and 1 the duration defaults to 1, 1.5 adds a pause at the end, and 0.8 is refused.
            // With no keys and no duration it is 0.
            a.duration = Number(node, p, "duration", lastTime_);
            if (a.duration < lastTime_) {
                Refuse(Child(p, "duration"), "shorter than its last key");
            }
            d_.animations.push_back(std::move(a));
        }
    }

    // Reads the keys of one bone channel. The channel decides which keys a node may have and what
    // a left-out number means.
    std::vector<VectorKey> ReadVectorKeys(const Json& keys, const std::string& path,
                                          BoneChannel channel) {
        Require(keys, path, Json::value_t::array, "a list of keys");
        std::vector<VectorKey> out;
        float previous = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string p = Child(path, i);
            const Json& k = Require(keys[i], p, Json::value_t::object, "a key object");
            VectorKey key;
            key.time = previous = KeyTime(k, p, previous);
            key.curve = Curve(k, p);
            if (channel == BoneChannel::Rotate) {
                OnlyKeys(k, p, {"time", "curve", "value"});
                // Rotation has a single number, kept in x with y at 0.
                key.value = {Number(k, p, "value", 0, true), 0};
            } else {
                OnlyKeys(k, p, {"time", "curve", "x", "y"});
                // A left-out axis must change nothing: translation is added, so it gets 0, and
                // scale multiplies, so it gets 1. A scale key with only x = 2 becomes (2, 1).
                const float neutral = channel == BoneChannel::Scale ? 1.0f : 0.0f;
                key.value = {Number(k, p, "x", neutral), Number(k, p, "y", neutral)};
            }
            out.push_back(key);
        }
        // Bone timelines must have a key, whereas the picture, colour and event lists further down
        // may be empty.
        if (out.empty()) {
            Refuse(path, "a timeline needs at least one key");
        }
        // Times never go back within a list, so previous now holds the latest one.
        lastTime_ = std::max(lastTime_, previous);
        return out;
    }

    void ReadBoneTimelines(const Json& bones, const std::string& path, AnimationDefinition& a) {
        Require(bones, path, Json::value_t::object, "an object of timelines by bone");
        for (const auto& [boneName, channels] : bones.items()) {
            const std::string p = Child(path, boneName);
            const int bone = d_.FindBone(boneName);
            if (bone < 0) {
                Refuse(p, "no bone named '" + boneName + "'");
            }
            Require(channels, p, Json::value_t::object, "an object of channels");
            OnlyKeys(channels, p, {"translate", "rotate", "scale"});
            for (const auto& [channelName, keys] : channels.items()) {
                // OnlyKeys has let through just three names, so whatever is neither translate nor
                // rotate is scale. A new channel has to be added in both places.
                const BoneChannel channel = channelName == "translate" ? BoneChannel::Translate
                                            : channelName == "rotate"  ? BoneChannel::Rotate
                                                                       : BoneChannel::Scale;
                // Each channel becomes a timeline of its own, so one bone can have up to three
                // entries in the animation.
                a.bones.push_back(
                    {bone, channel, ReadVectorKeys(keys, Child(p, channelName), channel)});
            }
        }
    }

    void ReadSlotTimelines(const Json& slots, const std::string& path, AnimationDefinition& a) {
        Require(slots, path, Json::value_t::object, "an object of timelines by slot");
        for (const auto& [slotName, node] : slots.items()) {
            const std::string p = Child(path, slotName);
            SlotTimeline timeline;
            // Looked up before the node's type is checked, so an unknown slot is reported first.
            timeline.slot = Slot(slotName, p);
            Require(node, p, Json::value_t::object, "an object of slot timelines");
            OnlyKeys(node, p, {"picture", "color"});
            if (node.contains("picture")) {
                const std::string tp = Child(p, "picture");
                const Json& keys = Require(node["picture"], tp, Json::value_t::array, "a list");
                // Starts at 0 again for each list: picture and colour keys of a slot are ordered
                // separately and may overlap in time.
                float previous = 0;
                for (size_t i = 0; i < keys.size(); ++i) {
                    const std::string kp = Child(tp, i);
                    const Json& k = Require(keys[i], kp, Json::value_t::object, "a key object");
                    OnlyKeys(k, kp, {"time", "name"});
                    PictureKey key;
                    key.time = previous = KeyTime(k, kp, previous);
                    // The name must be written even to hide the slot, so a forgotten name is not
                    // taken for null.
                    if (!k.contains("name")) {
                        Refuse(Child(kp, "name"), "missing: a picture name or null");
                    }
                    // Null becomes -1, which hides the slot from this key on.
                    key.picture = k["name"].is_null() ? -1 : Picture(k["name"], Child(kp, "name"));
                    timeline.pictures.push_back(key);
                }
                lastTime_ = std::max(lastTime_, previous);
            }
            if (node.contains("color")) {
                const std::string tp = Child(p, "color");
                const Json& keys = Require(node["color"], tp, Json::value_t::array, "a list");
                float previous = 0;
                for (size_t i = 0; i < keys.size(); ++i) {
                    const std::string kp = Child(tp, i);
                    const Json& k = Require(keys[i], kp, Json::value_t::object, "a key object");
                    OnlyKeys(k, kp, {"time", "curve", "color"});
                    ColorKey key;
                    key.time = previous = KeyTime(k, kp, previous);
                    key.curve = Curve(k, kp);
                    // A colour key without its colour is refused, unlike the slot's own colour,
                    // which may be left out.
                    if (!k.contains("color")) {
                        Refuse(Child(kp, "color"), "missing");
                    }
                    key.color = ParseColor(k["color"], Child(kp, "color"));
                    timeline.colors.push_back(key);
                }
                lastTime_ = std::max(lastTime_, previous);
            }
            // One entry holds both lists of the slot, and either may be empty when the file leaves
            // it out.
            a.slots.push_back(std::move(timeline));
        }
    }

    void ReadEvents(const Json& events, const std::string& path, AnimationDefinition& a) {
        Require(events, path, Json::value_t::array, "a list of events");
        float previous = 0;
        for (size_t i = 0; i < events.size(); ++i) {
            const std::string p = Child(path, i);
            const Json& e = Require(events[i], p, Json::value_t::object, "an event object");
            OnlyKeys(e, p, {"time", "name"});
            EventKey key;
            // Events must be written in time order; they are checked here and not sorted.
            key.time = previous = KeyTime(e, p, previous);
            key.name = Text(e, p, "name");
            a.events.push_back(std::move(key));
        }
        // Events count towards the length too, so one at 2 s after a last bone key at 1 s makes
        // the default duration 2.
        lastTime_ = std::max(lastTime_, previous);
    }

    // A reference to the caller's definition, which must outlive the reader.
    SkeletonDefinition& d_;
    float lastTime_ = 0;
};
}  // namespace

// Bad input comes back as a message starting with the source name, with a null skeleton, and not
// as an exception.
SkeletonLoadResult ParseSkeleton(std::string_view json, std::string_view sourceName) {
    const std::string source(sourceName);
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        return {nullptr, source + ": not valid JSON (" + e.what() + ")"};
    }
    // Handed out only on success; after a refusal the half-filled definition is freed with this
    // pointer.
    auto definition = std::make_shared<SkeletonDefinition>();
    definition->source = source;
    try {
        Reader(*definition).Read(root);
    } catch (const Refusal& e) {
        return {nullptr, source + ": " + e.what()};
    } catch (const Json::exception& e) {
        // Catches errors the Json library itself raises during the walk, which carry no path from
        // Refuse.
        return {nullptr, source + ": " + e.what()};
    }
    return {std::move(definition), {}};
}

SkeletonLoadResult LoadSkeletonFile(const std::filesystem::path& file) {
    // Binary mode passes the bytes on unchanged on every platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {nullptr, file.string() + ": cannot be opened"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only a real read error stops here. An empty file goes on as empty text, which the parser
    // then rejects as invalid JSON.
    if (in.bad()) {
        return {nullptr, file.string() + ": cannot be read"};
    }
    return ParseSkeleton(text.str(), file.string());
}

}  // namespace orvane
