#pragma once

#include <string>
#include <string_view>

#include "game/state/PlayerSaveDataToSave.h"
#include "game/state/ProjectSaveData.h"

namespace orvane {

// The JSON texts of the backend copy: public fields in declaration order, floats and doubles
// with round-trip precision, a JsonDateTime as {"value": n}, an absent record written with
// its defaults (no running disaster is an activeDisaster with seed 0).
std::string GlobalDataToJson(const PlayerSaveDataToSave& data);
std::string ProjectToJson(const ProjectSaveData& project);

// Parses a text written as above. Members that are missing keep their defaults; a text that
// is not JSON or has a member of the wrong type is refused with a message naming the member,
// and `out` is left unchanged.
bool GlobalDataFromJson(std::string_view text, PlayerSaveDataToSave& out, std::string& error);
bool ProjectFromJson(std::string_view text, ProjectSaveData& out, std::string& error);

}  // namespace orvane
