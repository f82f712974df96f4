#pragma once

#include <memory>

namespace orvane::backend {

// Names the owner of a backend call's handlers. A call bound to a scope drops its handlers
// when the scope is gone (or cancelled) by the time the answer arrives, so a screen that
// went away is never called. A default owner is unbound: its handlers always run.
class CallbackOwner {
public:
    CallbackOwner() = default;
    bool Alive() const { return !bound_ || !token_.expired(); }

private:
    friend class CallbackScope;
    explicit CallbackOwner(std::weak_ptr<const void> token)
        : token_(std::move(token)), bound_(true) {}
    std::weak_ptr<const void> token_;
    bool bound_ = false;
};

// Held by whatever issues calls (a screen, a card); destroying it cancels their handlers.
class CallbackScope {
public:
    CallbackScope() : token_(std::make_shared<char>()) {}
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

    CallbackOwner Owner() const { return CallbackOwner(token_); }
    // Drops the handlers of every call bound so far; later calls bind afresh.
    void CancelAll() { token_ = std::make_shared<char>(); }

private:
    std::shared_ptr<const void> token_;
};

}  // namespace orvane::backend
