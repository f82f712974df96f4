#pragma once

#include <vector>

#include "core/Signal.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace orvane {

class SceneObject;
class Tab;

// A tab group: exactly one of its panels is shown, the first at start.
class TabList : public Component {
    ORVANE_COMPONENT(TabList, Component)
public:
    std::vector<Ref<Tab>> tabs;

    // A tab is being selected: every tab is deselected, that one re-selects itself after.
    void Selected(SceneObject* tab);

protected:
    void OnShow() override;
    void OnStart() override;
    void OnHide() override;

private:
    std::vector<ScopedConnection> connections_;
};

}  // namespace orvane
