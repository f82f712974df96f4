#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ObjectTemplate.h"

namespace orvane {

struct GameContext;

// The authored looks of the settings.

// The settings overlay over a dimmed screen: music and effects switches, the graphics
// quality, the table of number names, save deletion, and (only when the context allows the
// developer switches) the developer menu. Closed with its close button or Escape. The
// context must outlive every overlay made from it.
ObjectTemplate SettingsOverlayTemplate(const GameContext& context);

// A button of the main menu that opens a screen of another area (the scene wires it).
struct SettingsMenuEntry {
    std::string name;
    std::string caption;
    std::function<void()> open;
};
// The settings overlay with `entries` as buttons of the main menu after the number names.
ObjectTemplate SettingsOverlayTemplate(const GameContext& context,
                                       std::vector<SettingsMenuEntry> entries);

// The confirmation of a save deletion: two presses of delete, or cancel.
ObjectTemplate DeleteSaveOverlayTemplate(const GameContext& context);

// The confirmation of a restore from a backup or an import from a file.
ObjectTemplate RestoreBackupOverlayTemplate(const GameContext& context);

}  // namespace orvane
