#include "game/kit/OverlayHost.h"

#include <string_view>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace orvane {

namespace {

constexpr std::string_view kCloseName = "button_Close";

Button* FindCloseButton(const SceneObject& object) {
    for (size_t i = 0; i < object.childCount(); ++i) {
        const SceneObject* child = object.GetChild(i);
        if (!child->activeInHierarchy()) {
            continue;
        }
        if (child->name() == kCloseName) {
            if (auto* button = child->GetComponent<Button>();
                button != nullptr && button->interactable) {
                return button;
            }
        }
        if (Button* below = FindCloseButton(*child)) {
            return below;
        }
    }
    return nullptr;
}

}  // namespace

SceneObject* OverlayHost::Layer() const {
    SceneObject* l = layer.Get();
    return l != nullptr ? l : &object();
}

SceneObject* OverlayHost::Top() const {
    const SceneObject* l = Layer();
    for (size_t i = l->childCount(); i > 0; --i) {
        SceneObject* child = l->GetChild(i - 1);
        if (child->activeInHierarchy() && !child->destroyQueued()) {
            return child;
        }
    }
    return nullptr;
}

SceneObject* OverlayHost::Open(const ObjectTemplate& overlay) {
    if (!overlay.valid()) {
        return nullptr;
    }
    // One at a time: the new one replaces whatever is open, without the old one's exit.
    while (SceneObject* open = Top()) {
        world().Destroy(open);
    }
    return world().CreateFromTemplate(overlay, Layer());
}

bool OverlayHost::CloseTop() {
    SceneObject* top = Top();
    if (top == nullptr) {
        return false;
    }
    if (Button* close = FindCloseButton(*top)) {
        close->onClick.Emit();
    } else {
        world().Destroy(top);
    }
    return true;
}

}  // namespace orvane
