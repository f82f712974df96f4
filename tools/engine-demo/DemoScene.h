#pragma once

namespace orvane {

class World;

// A small portrait screen that shows what the engine draws and how input reaches it: a top
// bar with a running coin total, a scrolling list of rounded project cards (emoji icons,
// tap circles with a radial cycle, level bars, level-up buttons), a bottom bar with a
// sound toggle and a settings overlay that traps the screen beneath it.
// Registers the scene "Demo".
void RegisterDemoScene(World& world);

}  // namespace orvane
