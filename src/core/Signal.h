#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvane {

// A subscription to a Signal. Releasing it (or letting a ScopedConnection go out of scope)
// disconnects, so nothing calls into an object that no longer listens.
class Connection {
public:
    struct State {
        bool connected = true;
    };

    Connection() = default;
    explicit Connection(std::weak_ptr<State> state) : state_(std::move(state)) {}

    void Disconnect() {
        if (auto s = state_.lock()) {
            s->connected = false;
        }
        state_.reset();
    }
    bool Connected() const {
        auto s = state_.lock();
        return s && s->connected;
    }

private:
    std::weak_ptr<State> state_;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : connection_(std::move(c)) {}  // NOLINT: implicit by design
    ScopedConnection(ScopedConnection&& other) noexcept
        : connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            connection_.Disconnect();
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { connection_.Disconnect(); }

    void Reset() { connection_.Disconnect(); }
    bool Connected() const { return connection_.Connected(); }

private:
    Connection connection_;
};

// A typed event. Emitting calls the handlers in the order they connected, walking a snapshot,
// so a handler connected from inside a handler is first called by the next emission, and one
// disconnected mid-walk is not called after its disconnection.
template <class... Args>
class Signal {
public:
    Connection Connect(std::function<void(Args...)> handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        Compact();
        slots_.push_back(slot);
        return Connection(slot);
    }

    void Emit(Args... args) const {
        const auto snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (slot->connected) {
                slot->handler(args...);
            }
        }
    }

    size_t ConnectionCount() const {
        size_t n = 0;
        for (const auto& slot : slots_) {
            n += slot->connected ? 1 : 0;
        }
        return n;
    }

private:
    struct Slot : Connection::State {
        std::function<void(Args...)> handler;
    };

    void Compact() {
        std::erase_if(slots_, [](const auto& s) { return !s->connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace orvane
