#pragma once

#include <functional>

#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"

namespace orvane {

class OverlayHost;
class SceneObject;
class World;
struct GameContext;

// The authored looks of prestige.

// One project's prestige screen; PrestigeSingle::Init picks the project.
ObjectTemplate PrestigeSingleTemplate(const GameContext& context);
// The list of every bought project; its rows open their project's screen through `host`.
ObjectTemplate PrestigeMainTemplate(const GameContext& context, Ref<OverlayHost> host);
// Makes an existing pressable (the menu's round "prestigeButton") the prestige button, opening
// its screens through `host`; `worldMapShown` says whether the list of all projects opens
// instead of the current project's screen.
void WirePrestigeButton(SceneObject* button, const GameContext& context, OverlayHost& host,
                        std::function<bool()> worldMapShown);

}  // namespace orvane
