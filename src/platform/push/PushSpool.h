#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/push/PushClient.h"

namespace orvane::push {

// The desktop stand-in for a push service: a local tool drops one JSON file per message into
// an inbox folder under the game's persistent data folder, and the desktop client picks them
// up. Only local users with access to that folder can send; every file is size-checked and
// validated before anything of it reaches the game.

inline constexpr size_t kMaxMessageBytes = 16 * 1024;
inline constexpr size_t kMaxSenderLength = 256;
inline constexpr size_t kMaxDataEntries = 64;
inline constexpr size_t kMaxKeyLength = 128;
inline constexpr size_t kMaxValueLength = 4096;

// <dataDir>/push: the token file and the inbox.
std::filesystem::path PushFolder(const std::filesystem::path& dataDir);
std::filesystem::path InboxFolder(const std::filesystem::path& dataDir);
// Ready messages end in this; files being written do not.
inline constexpr std::string_view kMessageExtension = ".msg";

// Why a message may not be sent or accepted; empty when it is fine.
std::string ValidateMessage(const PushMessage& message);
// {"from": sender, "data": {key: value, ...}}
std::string EncodeMessage(const PushMessage& message);
// The message, or none with the reason in `error` (malformed, wrong shape, over the limits).
std::optional<PushMessage> DecodeMessage(std::string_view text, std::string& error);

// `bytes` bytes from the system's random source as lowercase hex; "" when it failed.
std::string SecureRandomHex(size_t bytes);

// Puts one message into the inbox: written beside it under a temporary name, then renamed,
// so the client never reads half a file. Returns the error, or "" when delivered.
std::string DeliverPushMessage(const std::filesystem::path& dataDir, const PushMessage& message);

}  // namespace orvane::push
