#pragma once

#include <memory>
#include <utility>

namespace orvane {

// Shared by an object or component and every Ref to it; cleared when it is destroyed.
struct LifeToken {
    bool alive = true;
};

// A safe reference to an object or component: Get() yields nullptr once its target has been
// destroyed, so a component can keep references across frames without dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target, std::shared_ptr<const LifeToken> life)
        : target_(target), life_(std::move(life)) {}
    template <class U>
    Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_) {}  // NOLINT

    T* Get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Alive() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

private:
    template <class U>
    friend class Ref;
    T* target_ = nullptr;
    std::shared_ptr<const LifeToken> life_;
};

// Works for SceneObject and Component alike (both expose lifeToken()).
template <class T>
Ref<T> MakeRef(T* target) {
    if (target == nullptr) {
        return {};
    }
    return Ref<T>(target, target->lifeToken());
}

}  // namespace orvane
