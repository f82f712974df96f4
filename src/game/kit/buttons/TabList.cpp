/*
 * Keeps one tab selected by listening to OnSelected, which a tab emits before it updates itself:
 * all tabs are deselected here, then that one turns itself back on. Tabs are connected on show, so
 * the list must be filled before then.
 */
#include "game/kit/buttons/TabList.h"

#include "game/kit/buttons/Tab.h"

namespace orvane {

void TabList::OnShow() {
    connections_.clear();
    for (const Ref<Tab>& ref : tabs) {
        if (Tab* tab = ref.Get()) {
            connections_.emplace_back(
                tab->OnSelected.Connect([this](SceneObject* t) { Selected(t); }));
        }
    }
}

void TabList::OnStart() {
    if (!tabs.empty()) {
        if (Tab* first = tabs.front().Get()) {
            first->Select();
        }
    }
}

void TabList::OnHide() {
    connections_.clear();
}

void TabList::Selected(SceneObject*) {
    for (const Ref<Tab>& ref : tabs) {
        if (Tab* tab = ref.Get()) {
            tab->Deselect();
        }
    }
}

}  // namespace orvane
