/*
 * Swaps overlays in and out of one layer and decides what becomes of the one replaced. Open and
 * Show both clear the layer through MakeRoom, which destroys passing overlays and pushes hidden
 * kept ones onto covered_; OnFrame takes them back from there once nothing is shown. The open
 * overlay is not stored anywhere: Top finds it among the layer's children at each call, from their
 * active and destroy-queued states.
 */
#include "game/kit/OverlayHost.h"

#include <string_view>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

namespace orvane {

namespace {

constexpr std::string_view kCloseName = "button_Close";

// Searches depth first in child order. An inactive child is skipped with its whole subtree; a
// match that is not interactable is passed over and the search goes on.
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
        // An overlay queued for destruction may still be a child of the layer. Without this test
        // MakeRoom could meet the same one again and keep looping.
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
    // Must come before the creation, or the new overlay would be the top one and be removed
    // itself.
    MakeRoom(nullptr);
    return world().CreateFromTemplate(overlay, Layer());
}

// One at a time: the new one replaces whatever is open, without the old one's exit.
void OverlayHost::MakeRoom(const SceneObject* except) {
    while (SceneObject* open = Top()) {
        if (open == except) {
            return;
        }
        if (IsKept(open)) {
            open->SetActive(false);
            // Drops an earlier entry first, so each overlay is listed once, at the place of its
            // latest hiding.
            std::erase_if(covered_, [open](const Ref<SceneObject>& r) { return r.Get() == open; });
            covered_.push_back(MakeRef(open));
        } else {
            world().Destroy(open);
        }
    }
}

bool OverlayHost::IsKept(const SceneObject* overlay) const {
    for (const Ref<SceneObject>& k : kept_) {
        if (k.Get() == overlay) {
            return true;
        }
    }
    return false;
}

void OverlayHost::Keep(SceneObject* overlay) {
    if (overlay != nullptr && !IsKept(overlay)) {
        kept_.push_back(MakeRef(overlay));
    }
}

void OverlayHost::Show(SceneObject* kept) {
    if (kept == nullptr) {
        return;
    }
    Keep(kept);
    MakeRoom(kept);
    // If it stayed listed, OnFrame could bring it back after something else had hidden it.
    std::erase_if(covered_, [kept](const Ref<SceneObject>& r) { return r.Get() == kept; });
    kept->SetActive(true);
}

std::vector<SceneObject*> OverlayHost::Covered() const {
    std::vector<SceneObject*> out;
    for (const Ref<SceneObject>& r : covered_) {
        if (SceneObject* o = r.Get(); o != nullptr && !o->destroyQueued()) {
            out.push_back(o);
        }
    }
    return out;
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

void OverlayHost::OnFrame() {
    // The covering overlays have all closed: the kept one they hid comes back.
    if (Top() == nullptr) {
        // The last one hidden returns first, and only one per pass: with A and then B covered, B
        // comes back and A waits until B is gone too. Entries whose object no longer exists are
        // dropped on the way.
        while (!covered_.empty()) {
            SceneObject* back = covered_.back().Get();
            covered_.pop_back();
            if (back != nullptr && !back->destroyQueued()) {
                back->SetActive(true);
                break;
            }
        }
    }
}

}  // namespace orvane
