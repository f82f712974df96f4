#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/motion/SkeletonDefinition.h"

namespace orvane {

// Either a loaded skeleton or why it could not be loaded: "<file>: <JSON path>: <problem>",
// e.g. "truck.json: /slots/2/bone: no bone named 'wheel'".
struct SkeletonLoadResult {
    std::shared_ptr<const SkeletonDefinition> skeleton;
    std::string error;
    bool ok() const { return skeleton != nullptr; }
};

// Reads the skeleton data format (JSON):
//   bones:      [{name, parent?, x?, y?, rotation?, scaleX?, scaleY?}], parents listed first
//   pictures:   {name: {sprite | shape: "rect"|"roundedRect"|"circle", radius?, color?,
//                width, height, x?, y?, rotation?}}
//   slots:      [{name, bone, picture?, color?}] in drawing order
//   skins:      {name: {slot: picture}}
//   animations: {name: {duration?, bones?: {bone: {translate?|rotate?|scale?: [key]}},
//                slots?: {slot: {picture?: [{time, name|null}], color?: [key]}},
//                events?: [{time, name}]}}
// Keys are {time, curve?: "linear"|"stepped"} with x/y (translate, scale), value (rotate)
// or color; times rise and lie within the duration, which defaults to the last key time.
// Colours are "rrggbb" or "rrggbbaa" in hex. Anything else is refused with its place.
SkeletonLoadResult ParseSkeleton(std::string_view json, std::string_view sourceName);
SkeletonLoadResult LoadSkeletonFile(const std::filesystem::path& file);

}  // namespace orvane
