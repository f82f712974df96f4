/*
 * Routes pointer, wheel and back input to components in the scene and builds the frame's list of
 * draw commands. Both sides rest on Collect, which flattens the scene into graphics ordered from
 * back to front: drawing walks it forwards, while hit tests and back keys walk it backwards. Each
 * pointer's press is kept in presses_ by id from Down to Up, and Move may turn it into a drag.
 * Layout is brought up to date before hits are tested or commands built, since positions come from
 * it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <unordered_set>

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/BackHandler.h"
#include "engine/ui/Layout.h"

namespace orvane {

UiSystem::UiSystem(World& world) : world_(world) {
    routing_ = world_.inputApplied.Connect([this] { Route(); });
}

int UiSystem::LayerIndex(const std::string& name) {
    for (size_t i = 0; i < sortingLayers.size(); ++i) {
        if (sortingLayers[i] == name) {
            return static_cast<int>(i);
        }
    }
    // An unknown name falls back to the first layer instead of failing.
    return 0;
}

void UiSystem::UpdateLayout() {
    std::vector<VerticalList*> groups;
    for (size_t i = 0; i < world_.rootCount(); ++i) {
        auto found = world_.GetRoot(i)->ComponentsBelow<VerticalList>();
        groups.insert(groups.end(), found.begin(), found.end());
    }
    // Pre-order lists parents first; children must size before the lists that hold them.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        if ((*it)->shown()) {
            (*it)->Rebuild();
        }
    }
}

std::vector<UiSystem::Entry> UiSystem::Collect() {
    struct Keyed {
        Entry entry;
        int layer;
        int order;
    };
    std::vector<Keyed> keyed;
    struct Frame {
        SceneObject* object;
        Affine2 parentToWorld;
        Rect clip;
        bool clipped;
        int layer;
        int order;
    };
    std::vector<Frame> stack;
    const Vector2 canvas = world_.referenceResolution;
    // Roots and children are pushed last to first, so popping the stack visits them in tree order,
    // parents before children.
    for (size_t i = world_.rootCount(); i-- > 0;) {
        stack.push_back({world_.GetRoot(i), Affine2{}, {0, 0, canvas.x, canvas.y}, false, 0, 0});
    }
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        SceneObject& o = *f.object;
        if (!o.activeInHierarchy()) {
            continue;
        }
        const Affine2 toWorld = f.parentToWorld * o.layout().LocalToParent();
        // A root's canvas always sets the sorting; the values then pass down in the frames of its
        // children.
        if (Canvas* c = o.GetComponent<Canvas>();
            c != nullptr && c->shown() && (o.parent() == nullptr || c->ownSorting)) {
            f.layer = LayerIndex(c->sortingLayer);
            f.order = c->sortingOrder;
        }
        // Recorded before the object's own ClipRect is applied, so that clip affects its children
        // and not its own graphics.
        for (const auto& component : o.components()) {
            if (component->shown() && component->DynamicType()->IsA(Graphic::StaticType())) {
                keyed.push_back(
                    {{static_cast<Graphic*>(component.get()), toWorld, f.clip, f.clipped},
                     f.layer,
                     f.order});
            }
        }
        if (ClipRect* mask = o.GetComponent<ClipRect>(); mask != nullptr && mask->shown()) {
            const Rect r = o.layout().rect();
            const Vector2 a = toWorld.Apply(r.min());
            const Vector2 b = toWorld.Apply(r.max());
            const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                           std::abs(b.y - a.y)};
            // Nested clips can only narrow: 0 to 100 within 50 to 200 leaves 50 to 100.
            f.clip = f.clipped ? Rect::Intersect(f.clip, box) : box;
            f.clipped = true;
        }
        for (size_t i = o.childCount(); i-- > 0;) {
            stack.push_back({o.GetChild(i), toWorld, f.clip, f.clipped, f.layer, f.order});
        }
    }
    // Stability matters: graphics with equal layer and order keep the tree order they were
    // collected in, so later siblings stay on top.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<Entry> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) {
        out.push_back(k.entry);
    }
    return out;
}

Graphic* UiSystem::HitTest(Vector2 worldPoint) {
    const auto entries = Collect();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Graphic* g = it->graphic;
        // The clip is in canvas space but the rectangle is in the graphic's own space, so the
        // point is taken back through the inverse for the second test.
        const bool inside = (!it->clipped || it->clip.Contains(worldPoint)) &&
                            g->layout().rect().Contains(it->toWorld.Inverse().Apply(worldPoint));
        if (inside && g->hitTarget) {
            return g;
        }
        // Applies even when the point is outside the modal graphic or it is no hit target, so the
        // walk ends there.
        if (g->modal) {
            return nullptr;  // trapped: nothing beneath a modal graphic gets the pointer
        }
    }
    return nullptr;
}

void UiSystem::Route() {
    for (const PointerEvent& e : world_.input().events()) {
        switch (e.phase) {
            case PointerPhase::Down:
                Down(e.id, e.position);
                break;
            case PointerPhase::Move:
                Move(e.id, e.position);
                break;
            case PointerPhase::Up:
                Up(e.id, e.position);
                break;
        }
    }
    for (const WheelEvent& e : world_.input().wheelEvents()) {
        Wheel(e);
    }
    RouteBack();
}

void UiSystem::Wheel(const WheelEvent& event) {
    UpdateLayout();
    const Vector2 p = world_.ScreenToWorld(event.position);
    Graphic* g = HitTest(p);
    if (g == nullptr) {
        return;
    }
    const WheelData data{p, event.amount};
    for (SceneObject* o = &g->object(); o != nullptr; o = o->parent()) {
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            PointerHandler* h = c->pointerHandler();
            if (h != nullptr && c->shown() && h->OnScroll(data)) {
                return;
            }
        }
    }
}

void UiSystem::RouteBack() {
    Input& input = world_.input();
    if (!input.KeyPressed(Key::Back) && !input.KeyPressed(Key::Escape)) {
        return;
    }
    // No layout update is needed, because this walk uses the order of the graphics and not their
    // positions.
    const auto entries = Collect();
    // An object asked once had its ancestors asked with it.
    std::unordered_set<const SceneObject*> asked;
    bool taken = false;
    for (auto it = entries.rbegin(); it != entries.rend() && !taken; ++it) {
        for (SceneObject* o = &it->graphic->object(); o != nullptr && !taken; o = o->parent()) {
            if (!asked.insert(o).second) {
                break;
            }
            for (size_t i = 0; i < o->components().size() && !taken; ++i) {
                Component* c = o->components()[i].get();
                BackHandler* h = c->backHandler();
                taken = h != nullptr && c->shown() && h->OnBack();
            }
        }
        // Checked after the graphic's own chain was asked, so handlers on a modal graphic's
        // ancestors still get the key.
        if (it->graphic->modal) {
            break;  // trapped: no handler beneath a modal graphic hears it
        }
    }
    if (taken) {
        input.ConsumeKey(Key::Back);
        input.ConsumeKey(Key::Escape);
    }
}

void UiSystem::Down(int id, Vector2 screen) {
    if (presses_.count(id) != 0) {
        Up(id, screen);  // a lost release: finish the old press first
    }
    UpdateLayout();
    const Vector2 p = world_.ScreenToWorld(screen);
    Press press;
    press.pressPosition = p;
    press.last = p;
    const PointerData data{id, p, p, {}};
    if (Graphic* g = HitTest(p)) {
        press.hit = MakeRef(&g->object());
        for (SceneObject* o = &g->object(); o != nullptr && press.handler == nullptr;
             o = o->parent()) {
            for (size_t i = 0; i < o->components().size(); ++i) {
                Component* c = o->components()[i].get();
                PointerHandler* h = c->pointerHandler();
                if (h != nullptr && c->shown() && h->OnPress(data)) {
                    press.handler = c;
                    // Later steps go through this reference and not the raw pointer, as the
                    // component may be destroyed before release.
                    press.handlerRef = MakeRef(c);
                    break;
                }
            }
        }
    }
    // Stored even when no handler took the press, because a drag can still start from the hit
    // object. With nothing hit, the entry just lasts until release.
    presses_[id] = press;
}

void UiSystem::Move(int id, Vector2 screen) {
    auto it = presses_.find(id);
    if (it == presses_.end()) {
        return;
    }
    Press& press = it->second;
    const Vector2 p = world_.ScreenToWorld(screen);
    PointerData data{id, p, press.pressPosition, p - press.last};
    press.last = p;
    if (Component* drag = press.dragRef.Get()) {
        drag->pointerHandler()->OnDragMove(data);
        return;
    }
    // Distance is measured in a straight line from the press: with a threshold of 10, a move of
    // (6, 8) is enough. If no handler takes the drag, each later move past the threshold asks
    // again.
    if ((p - press.pressPosition).Length() < dragThreshold || !press.hit) {
        return;
    }
    for (SceneObject* o = press.hit.Get(); o != nullptr && !press.dragRef; o = o->parent()) {
        for (size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            PointerHandler* h = c->pointerHandler();
            if (h != nullptr && c->shown() && h->OnDragStart(data)) {
                press.dragRef = MakeRef(c);
                break;
            }
        }
    }
    if (Component* drag = press.dragRef.Get()) {
        if (Component* owner = press.handlerRef.Get(); owner != nullptr && owner != drag) {
            owner->pointerHandler()->OnPressCancelled();
        }
        // Cleared even when one component took both the press and the drag, so a press that became
        // a drag gets no release or click in Up.
        press.handlerRef.Reset();
        // With steps of 4 and a threshold of 10, the drag starts at 12; passing 12 rather than the
        // last 4 lets the dragged thing catch up with the pointer.
        data.delta = p - press.pressPosition;  // the movement that reached the threshold
        drag->pointerHandler()->OnDragMove(data);
    }
}

void UiSystem::Up(int id, Vector2 screen) {
    auto it = presses_.find(id);
    if (it == presses_.end()) {
        return;
    }
    // Copied and erased before handlers run, so they find this pointer already free and nothing
    // below reads the map entry.
    Press press = it->second;
    presses_.erase(it);
    const Vector2 p = world_.ScreenToWorld(screen);
    const PointerData data{id, p, press.pressPosition, p - press.last};
    if (Component* drag = press.dragRef.Get()) {
        drag->pointerHandler()->OnDragEnd(data);
    }
    if (Component* owner = press.handlerRef.Get()) {
        PointerHandler* h = owner->pointerHandler();
        h->OnRelease(data);
        // Still over the object that took the press, and nothing above it took the pointer.
        UpdateLayout();
        // Tested again after OnRelease, which may have moved or hidden things.
        Graphic* top = HitTest(p);
        SceneObject& ownerObject = owner->object();
        if (top != nullptr && owner->shown() &&
            (&top->object() == &ownerObject || top->object().IsChildOf(&ownerObject))) {
            h->OnClick(data);
        }
    }
}

void UiSystem::BuildDrawList(DrawList& out) {
    UpdateLayout();
    out.commands.clear();
    const float scale = world_.CanvasScale();
    const Vector2 offset = world_.CanvasOffset();
    const Vector2 canvas = world_.referenceResolution;
    out.viewport = {offset.x, offset.y, canvas.x * scale, canvas.y * scale};
    // Canvas units to pixels: with scale 2 and offset (0, 100), the point (10, 20) lands on (20,
    // 140).
    const Affine2 toScreen{scale, 0, 0, scale, offset.x, offset.y};
    const Rect screenRect{0, 0, canvas.x, canvas.y};
    bool clipOpen = false;
    Rect openClip;
    for (const Entry& e : Collect()) {
        const Rect bounds = e.graphic->layout().WorldBounds();
        const Rect visible = e.clipped ? Rect::Intersect(e.clip, screenRect) : screenRect;
        // Runs before the clip commands, so a skipped graphic opens no clip. Graphics of zero
        // width are not skipped.
        if (Rect::Intersect(bounds, visible).width <= 0 && bounds.width > 0) {
            continue;  // outside the clip or the canvas: nothing to draw
        }
        // One clip at most is open, because e.clip already holds the intersection with its
        // ancestors' clips. Graphics clipped by A, A, B and nothing give push A, pop, push B, pop.
        if (e.clipped != clipOpen || (e.clipped && !(e.clip == openClip))) {
            if (clipOpen) {
                out.commands.push_back({.kind = DrawKind::PopClip});
            }
            if (e.clipped) {
                DrawCommand push{.kind = DrawKind::PushClip};
                push.rect = {e.clip.x * scale + offset.x, e.clip.y * scale + offset.y,
                             e.clip.width * scale, e.clip.height * scale};
                out.commands.push_back(push);
            }
            clipOpen = e.clipped;
            openClip = e.clip;
        }
        DrawContext context{toScreen * e.toWorld, scale, world_.resources(), &out.commands};
        e.graphic->Draw(context);
    }
    // Closes the clip the last drawn graphic left open, so pushes and pops balance.
    if (clipOpen) {
        out.commands.push_back({.kind = DrawKind::PopClip});
    }
}

}  // namespace orvane
