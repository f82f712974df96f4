/*
 * Owns the root objects and drives them frame by frame. Tick sets the clock, applies input, starts
 * and then runs the shown components, and finally empties the destroy queues and performs a
 * pending scene load. Destroy and LoadScene only record a request, so component pointers gathered
 * for a pass stay valid until the frame's end. The rest looks objects up and maps between screen
 * pixels and the canvas, which is scaled evenly and centred.
 */
#include "engine/World.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/ObjectTemplate.h"

namespace orvane {

namespace {
World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}
}  // namespace

// Worlds nest: the newest is current, and destroying them in reverse order of creation brings back
// the earlier one.
World::World() : previousCurrent_(CurrentWorld()) {
    CurrentWorld() = this;
}

World::~World() {
    // Quitting: every object is hidden and destroyed, roots in order, the scene's before those
    // kept across scenes, so the process-wide services the scene uses last to the end.
    for (const bool kept : {false, true}) {
        for (auto it = roots_.begin(); it != roots_.end();) {
            if ((*it)->survivesSceneChanges_ == kept) {
                DestroyNow(it->get());
                // Destroying erases from roots_, and hooks may change it further, so the iterator
                // is no longer usable and the scan starts over.
                it = roots_.begin();
            } else {
                ++it;
            }
        }
    }
    // Catches roots that hooks created during the passes above, such as an unkept one made while
    // kept roots were going.
    while (!roots_.empty()) {
        DestroyNow(roots_.front().get());
    }
    if (CurrentWorld() == this) {
        CurrentWorld() = previousCurrent_;
    }
}

World* World::Current() {
    return CurrentWorld();
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = owned.get();
    raw->parent_ = parent;
    // Set directly, as a new object has no components whose hooks would have to run.
    raw->activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    return raw;
}

SceneObject* World::CreateFromTemplate(const ObjectTemplate& source, SceneObject* parent) {
    SceneObject* root = CreateObject(source.name(), parent);
    if (source.valid()) {
        source.Build(*root);
    } else {
        // The caller still gets the root, just an empty one, and not nullptr.
        Log::Error("Template '" + source.name() + "' has no builder");
    }
    return root;
}

void World::Destroy(SceneObject* object) {
    if (object == nullptr || object->destroyQueued_) {
        return;
    }
    object->destroyQueued_ = true;
    // Queued as a Ref because the object may be freed before its turn, for example along with a
    // parent that was queued earlier.
    destroyQueue_.push_back(MakeRef(object));
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyQueued_) {
        return;
    }
    component->destroyQueued_ = true;
    componentDestroyQueue_.push_back(MakeRef(component));
}

void World::KeepAcrossScenes(SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    // Scene loads look at the flag on roots alone, so a child has to become a root first.
    if (object->parent() != nullptr) {
        object->SetParent(nullptr, true);
    }
    object->SetSurvivesSceneChanges(true);
}

Component* World::FindComponentOfType(const TypeInfo* type) const {
    for (const auto& root : roots_) {
        if (!root->destroyQueued_) {
            if (auto* c = root->FindInChildren(type, false)) {
                return c;
            }
        }
    }
    return nullptr;
}

SceneObject* World::FindByTag(std::string_view tag) const {
    std::vector<const SceneObject*> stack;
    // Pushed in reverse so that the stack pops the first sibling first, which gives a depth-first
    // search in tree order. An inactive or queued object is dropped together with everything below
    // it.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        stack.push_back(it->get());
    }
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || o->destroyQueued_) {
            continue;
        }
        if (o->tag_ == tag) {
            return const_cast<SceneObject*>(o);
        }
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    return nullptr;
}

SceneObject* World::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name_ == first && !root->destroyQueued_) {
            // The first root with this name decides; a later one of the same name is not searched.
            return slash == std::string_view::npos ? root.get()
                                                   : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void World::RegisterScene(std::string name, std::function<void(World&)> build) {
    scenes_[std::move(name)] = std::move(build);
}

void World::LoadScene(std::string name) {
    // The last request in a frame wins, and the name is not checked until the load is applied.
    pendingScene_ = std::move(name);
    sceneLoadPending_ = true;
}

void World::CollectShown(SceneObject& object, std::vector<Component*>& out) const {
    if (!object.activeInHierarchy_) {
        return;
    }
    for (const auto& c : object.components_) {
        if (c->shown_) {
            out.push_back(c.get());
        }
    }
    for (const auto& child : object.children_) {
        CollectShown(*child, out);
    }
}

void World::Tick(float dt) {
    // Negative steps become 0 and long ones are cut to maxFrameTime. The total adds the cut value,
    // so after a stall it falls behind real time.
    dt = std::clamp(dt, 0.0f, maxFrameTime);
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;
    input_.BeginFrame();
    // Comes before the snapshot, so components that listeners show here still take part in this
    // frame.
    inputApplied.Emit();

    // Both passes walk one snapshot: what is created or shown during them waits for the next
    // frame, what is hidden is skipped, and nothing is freed before the end of the frame.
    std::vector<Component*> shown;
    shown.reserve(256);
    for (const auto& root : roots_) {
        CollectShown(*root, shown);
    }
    // All starts run before the first frame call, so a component's frame can rely on the others in
    // the snapshot that are still shown having started.
    for (Component* c : shown) {
        if (c->shown_ && !c->started_) {
            c->RunStart();
        }
    }
    for (Component* c : shown) {
        // A component hidden in the start pass before its turn and shown again later is still
        // unstarted, and waits for the next frame.
        if (c->shown_ && c->started_) {
            c->RunFrame();
        }
    }
    frameEnded.Emit();
    // Cleared before EndOfFrame, which may load a scene and set it again; it then stays set
    // through the next Tick up to this point.
    sceneStarting_ = false;
    EndOfFrame();
}

void World::EndOfFrame() {
    // OnDestroyed may destroy more; those go in the same end of frame.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Moved to a local list because hooks may queue more while it is walked; those land in the
        // member and are taken by the next round.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& ref : components) {
            // Empty when the component has already gone with its object.
            if (Component* c = ref.Get()) {
                DestroyComponentNow(c);
            }
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& ref : objects) {
            if (SceneObject* o = ref.Get()) {
                DestroyNow(o);
            }
        }
    }
    if (sceneLoadPending_) {
        // Cleared first, so a LoadScene call made while the new scene is being built is kept for
        // the end of the next frame.
        sceneLoadPending_ = false;
        ApplySceneLoad();
    }
}

// Hides from the top down and destroys from the bottom up: children get their destroy calls while
// the parent's components still await theirs. Nothing is freed here, so pointers within the tree
// hold during the hooks. Marking each object as queued makes a later Destroy on it do nothing.
void World::HideAndDestroy(SceneObject& object) {
    object.destroyQueued_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        object.components_[i]->RunHide();
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        HideAndDestroy(*object.children_[i]);
    }
    for (size_t i = 0; i < object.components_.size(); ++i) {
        object.components_[i]->RunDestroy();
    }
    // Cleared after the hooks, so they can still reach the object through a Ref.
    object.life_->alive = false;
}

// Hands over ownership. The object must be in its parent's list or among the roots, and parent_ is
// left as it was for the caller to replace.
std::unique_ptr<SceneObject> World::Detach(SceneObject* object) {
    auto& list = object->parent_ != nullptr ? object->parent_->children_ : roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == object; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::DestroyNow(SceneObject* object) {
    HideAndDestroy(*object);
    // Detached only after the hooks have run, so they can still walk up to its ancestors.
    std::unique_ptr<SceneObject> owned = Detach(object);
    owned.reset();
}

void World::DestroyComponentNow(Component* component) {
    component->RunDestroy();
    auto& list = component->owner_->components_;
    std::erase_if(list, [&](const auto& p) { return p.get() == component; });
}

void World::ApplySceneLoad() {
    const auto it = scenes_.find(pendingScene_);
    if (it == scenes_.end()) {
        Log::Error("Scene '" + pendingScene_ + "' is not registered; staying in '" + activeScene_ +
                   "'");
        return;
    }
    // Collected first because DestroyNow changes roots_ during the walk.
    std::vector<SceneObject*> leaving;
    for (const auto& root : roots_) {
        if (!root->survivesSceneChanges_) {
            leaving.push_back(root.get());
        }
    }
    for (SceneObject* o : leaving) {
        DestroyNow(o);
    }
    // Set before the builder runs, so hooks triggered by it already see the new name. The
    // components it makes start in the next Tick.
    activeScene_ = it->first;
    it->second(*this);
    sceneStarting_ = true;
    sceneLoaded.Emit(activeScene_);
}

void World::NotifyFocus(bool hasFocus) {
    std::vector<Component*> shown;
    for (const auto& root : roots_) {
        CollectShown(*root, shown);
    }
    for (Component* c : shown) {
        // An earlier hook in this loop may have hidden this one. The pointer itself still holds,
        // since Destroy only queues.
        if (c->shown_) {
            c->RunFocus(hasFocus);
        }
    }
}

void World::NotifyPause(bool paused) {
    std::vector<Component*> shown;
    for (const auto& root : roots_) {
        CollectShown(*root, shown);
    }
    for (Component* c : shown) {
        if (c->shown_) {
            c->RunPause(paused);
        }
    }
}

float World::CanvasScale() const {
    const float sx = static_cast<float>(screen_.width) / referenceResolution.x;
    const float sy = static_cast<float>(screen_.height) / referenceResolution.y;
    // The smaller ratio fits the whole canvas on screen. The lower bound keeps ScreenToWorld from
    // dividing by zero when the screen has no width or height.
    return std::max(1e-6f, std::min(sx, sy));
}

Vector2 World::CanvasOffset() const {
    const float s = CanvasScale();
    // Half of the space left over on each axis: a 1080 x 2400 screen with a 1080 x 1920 canvas has
    // scale 1 and offset (0, 240).
    return {(static_cast<float>(screen_.width) - referenceResolution.x * s) / 2,
            (static_cast<float>(screen_.height) - referenceResolution.y * s) / 2};
}

Vector2 World::ScreenToWorld(Vector2 screen) const {
    return (screen - CanvasOffset()) * (1 / CanvasScale());
}

Vector2 World::WorldToScreen(Vector2 world) const {
    return world * CanvasScale() + CanvasOffset();
}

Rect World::SafeAreaInCanvas() const {
    const Vector2 lo = ScreenToWorld(screen_.safeArea.min());
    const Vector2 hi = ScreenToWorld(screen_.safeArea.max());
    const Rect canvas{0, 0, referenceResolution.x, referenceResolution.y};
    // The safe area can reach into the bars beside the canvas. On that 1080 x 2400 screen, 100 to
    // 2300 pixels becomes -140 to 2060 and is clipped to 0 to 1920.
    return Rect::Intersect({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, canvas);
}

}  // namespace orvane
