#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/push/PushClient.h"

namespace orvane::push {

// The push client of the desktop build. Its registration token is random, made once and kept
// in the persistent data folder, so it stays the same across restarts. Messages come from
// the inbox folder (PushSpool.h), which Pump() checks at most every `pollInterval` and reads a
// few small files at a time, so a frame never waits on it. A malformed, oversized or unreadable
// file is logged and removed; nothing of it reaches the game. The token and messages wait for a
// listener, so subscribing after Start loses nothing.
class DesktopPushClient final : public PushClient {
public:
    explicit DesktopPushClient(
        std::filesystem::path dataDir,
        std::chrono::milliseconds pollInterval = std::chrono::milliseconds(500));

    // Loads or makes the token and prepares the inbox; the token event follows at the next Pump.
    void Start() override;
    void Pump() override;

    // The token; empty before Start.
    const std::string& token() const { return token_; }
    // Messages read per Pump at most; the rest wait for the next one.
    size_t maxMessagesPerPump = 8;

private:
    void LoadOrCreateToken();
    void PollInbox();
    void Drop(const std::filesystem::path& file, const std::string& reason);

    std::filesystem::path dataDir_;
    std::chrono::milliseconds pollInterval_;
    std::chrono::steady_clock::time_point nextPoll_{};
    bool started_ = false;
    std::optional<std::string> pendingToken_;
    std::string token_;
};

}  // namespace orvane::push
