/*
 * Gives the game a lasting registration token and delivers messages that arrive as files in an
 * inbox folder. Start prepares the folders and the token but emits nothing; Pump then announces
 * the token once and polls the inbox when a poll is due. Both wait until the matching event has a
 * listener. Polling takes files in name order and checks each one, deleting it before its message
 * is emitted. Failures are logged or passed over, and the client keeps running.
 */
#include "platform/push/DesktopPushClient.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "platform/push/PushSpool.h"

namespace orvane::push {

namespace {

constexpr size_t kTokenBytes = 16;  // 32 hex digits

// Accepts exactly 32 lowercase hex digits; uppercase letters or trailing spaces make the stored
// token invalid.
bool IsToken(const std::string& text) {
    return text.size() == kTokenBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Replaces the permissions rather than adding to them. A failure is ignored, so callers cannot
// rely on the result.
void OwnerOnly(const std::filesystem::path& path, std::filesystem::perms perms) {
    std::error_code ec;
    std::filesystem::permissions(path, perms, std::filesystem::perm_options::replace, ec);
}

}  // namespace

DesktopPushClient::DesktopPushClient(std::filesystem::path dataDir,
                                     std::chrono::milliseconds pollInterval)
    : dataDir_(std::move(dataDir)), pollInterval_(pollInterval) {}

void DesktopPushClient::Start() {
    if (started_) {
        return;
    }
    started_ = true;
    std::error_code ec;
    const std::filesystem::path inbox = InboxFolder(dataDir_);
    std::filesystem::create_directories(inbox, ec);
    if (ec) {
        Log::Error("Push: cannot create " + inbox.string() + ": " + ec.message());
    } else {
        OwnerOnly(PushFolder(dataDir_), std::filesystem::perms::owner_all);
        OwnerOnly(inbox, std::filesystem::perms::owner_all);
    }
    LoadOrCreateToken();
    // Without a random source the token stays empty, and then no token event is ever due.
    if (!token_.empty()) {
        pendingToken_ = token_;
    }
}

void DesktopPushClient::LoadOrCreateToken() {
    const std::filesystem::path file = PushFolder(dataDir_) / "token";
    {
        // The inner scope closes the file before a new token is renamed over it.
        std::ifstream in(file);
        std::string text;
        if (in && std::getline(in, text) && IsToken(text)) {
            token_ = text;
            return;
        }
        // Still good only if a line was read but was no token. A missing or empty file fails the
        // read and is replaced without a warning.
        if (in) {
            Log::Warning("Push: token file " + file.string() + " is unreadable; making a new one");
        }
    }
    const std::string made = SecureRandomHex(kTokenBytes);
    if (made.empty()) {
        Log::Error("Push: no random source for a registration token");
        return;
    }
    // Written aside and renamed, so a crash never leaves a half token that would change it.
    const std::filesystem::path temporary = file.string() + ".part";
    std::ofstream out(temporary, std::ios::trunc);
    out << made << '\n';
    // Closing flushes the data, so the test below also sees a write that failed late.
    out.close();
    std::error_code ec;
    if (out) {
        // Permissions are narrowed before the rename, so the token is already restricted when it
        // appears under its final name.
        OwnerOnly(temporary,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::filesystem::rename(temporary, file, ec);
    }
    if (!out || ec) {
        Log::Error("Push: cannot store the registration token in " + file.string() +
                   "; it will change at the next start");
    }
    // Used for this run even if it could not be stored.
    token_ = made;
}

void DesktopPushClient::Pump() {
    if (!started_) {
        return;
    }
    // Held until someone listens: the game subscribes later than the client starts.
    if (pendingToken_ && OnTokenReceived.ConnectionCount() > 0) {
        // Cleared before emitting, so a listener that calls Pump again does not get the token
        // twice.
        const std::string token = *std::exchange(pendingToken_, std::nullopt);
        OnTokenReceived.Emit(token);
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < nextPoll_ || OnMessageReceived.ConnectionCount() == 0) {
        return;  // messages wait in the inbox until someone listens
    }
    // Set before polling, because PollInbox may reset it to ask for another look at once.
    nextPoll_ = now + pollInterval_;
    PollInbox();
}

void DesktopPushClient::PollInbox() {
    std::error_code ec;
    const std::filesystem::path inbox = InboxFolder(dataDir_);
    std::filesystem::directory_iterator it(inbox, ec);
    if (ec) {
        return;  // no inbox yet: nothing sent
    }
    std::vector<std::filesystem::path> ready;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        if (name.starts_with(".") || !name.ends_with(kMessageExtension)) {
            continue;  // still being written, or not ours
        }
        ready.push_back(path);
    }
    // Directory order is unspecified, so the file names decide the order of delivery.
    std::sort(ready.begin(), ready.end());
    // Cut after sorting, so the first names go first. With a limit of 8, 20 files take three
    // polls: 8, 8 and 4. Dropped files count towards the limit too.
    if (ready.size() > maxMessagesPerPump) {
        ready.resize(maxMessagesPerPump);
        nextPoll_ = {};  // more are waiting: look again next frame
    }
    for (const auto& path : ready) {
        // Only plain files: a link could make the game read something it was not sent.
        const auto status = std::filesystem::symlink_status(path, ec);
        if (ec || !std::filesystem::is_regular_file(status)) {
            Drop(path, "not a plain file");
            continue;
        }
        const auto size = std::filesystem::file_size(path, ec);
        // Checked before reading, so an oversized file is never loaded. A file of exactly the
        // limit passes.
        if (ec || size > kMaxMessageBytes) {
            Drop(path, ec ? "unreadable size"
                          : "larger than " + std::to_string(kMaxMessageBytes) + " bytes");
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Catches a file that could not be opened.
        if (!in && !in.eof()) {
            Drop(path, "unreadable");
            continue;
        }
        in.close();
        std::string error;
        std::optional<PushMessage> message = DecodeMessage(text, error);
        if (!message) {
            Drop(path, error);
            continue;
        }
        // Removed before delivery, so a message reaches listeners at most once, even if one of
        // them fails midway.
        std::filesystem::remove(path, ec);
        if (ec) {
            // Left in place it would arrive again at every poll.
            Log::Error("Push: cannot remove " + path.string() +
                       "; message not delivered: " + ec.message());
            continue;
        }
        OnMessageReceived.Emit(*message);
    }
}

// Logs the file name and reason, then deletes the file. A failed deletion is ignored, so that file
// is met again at a later poll.
void DesktopPushClient::Drop(const std::filesystem::path& file, const std::string& reason) {
    Log::Warning("Push: dropped message " + file.filename().string() + ": " + reason);
    std::error_code ec;
    std::filesystem::remove(file, ec);
}

}  // namespace orvane::push
