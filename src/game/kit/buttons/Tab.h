#pragma once

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace orvane {

struct GameContext;
class SceneObject;
class TabButton;

// One content panel of a tab group, on the panel's object: its header selects it.
class Tab : public Component {
    ORVANE_COMPONENT(Tab, Component)
public:
    using Clicked = Signal<SceneObject*>;

    explicit Tab(const GameContext& context) : context_(context) {}

    Ref<TabButton> tabButton;
    // Raised with the tab's object when it is selected, before it looks selected.
    Clicked OnSelected;

    // Sets the header and listens to its button for as long as the tab lives: the panel is
    // hidden while another tab is selected, and must still hear its header.
    void SetTabButton(TabButton& header);

    void OnClick();
    void Select();
    void Deselect();

private:
    const GameContext& context_;
    ScopedConnection click_;
};

}  // namespace orvane
