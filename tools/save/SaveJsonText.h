#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/state/PlayerSaveData.h"

namespace orvane::savetool {

// The whole save as JSON under the records' field names, private `projectNumber` included;
// absent records are null. Non-finite numbers, which JSON has no spelling for, are the
// strings "NaN", "Infinity" and "-Infinity".
nlohmann::ordered_json SaveToJson(const PlayerSaveData& save);

// The reverse. Every field must be present with its type and range; a wrong or unknown
// member is refused with its path in `error`, and `out` must then be discarded.
bool SaveFromJson(const nlohmann::json& json, PlayerSaveData& out, std::string& error);

}  // namespace orvane::savetool
