#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace orvane::backend {

// A listener's hold on an event: the listener stays subscribed while this lives.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
    Subscription(Subscription&& other) noexcept : release_(std::move(other.release_)) {
        other.release_ = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            release_ = std::move(other.release_);
            other.release_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes now; harmless when already released or when the event is gone.
    void Reset() {
        if (release_) {
            auto release = std::move(release_);
            release_ = nullptr;
            release();
        }
    }
    bool Active() const { return static_cast<bool>(release_); }

private:
    std::function<void()> release_;
};

// A typed event. Raise calls the listeners in the order they subscribed. A listener added
// during a raise is first called by the next raise; one removed during a raise is not called
// after its removal.
template <class... Args>
class Event {
public:
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> listener) {
        auto slot = std::make_shared<Slot>(Slot{std::move(listener), true});
        slots_->push_back(slot);
        std::weak_ptr<Slots> weakSlots = slots_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([weakSlots, weakSlot] {
            auto held = weakSlot.lock();
            if (!held) {
                return;
            }
            held->active = false;
            if (auto list = weakSlots.lock()) {
                list->erase(std::remove(list->begin(), list->end(), held), list->end());
            }
        });
    }

    void Raise(Args... args) {
        const Slots snapshot = *slots_;
        for (const auto& slot : snapshot) {
            if (slot->active) {
                slot->fn(args...);
            }
        }
    }

    size_t ListenerCount() const { return slots_->size(); }

private:
    struct Slot {
        std::function<void(Args...)> fn;
        bool active;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace orvane::backend
