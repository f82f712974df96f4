/*
 * Checks push messages, turns them into JSON text and back, and drops them as files into an inbox
 * folder. Sending and receiving share one set of rules: DeliverPushMessage validates before it
 * encodes, DecodeMessage after it parses, so both sides hold to the same limits. Failures travel
 * as text, with an empty string for success. Delivery depends on its order: the message is
 * checked, encoded and measured before the folder is touched, and a finished file gets its final
 * name last.
 */
#include "platform/push/PushSpool.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>
#include <sys/random.h>

#include "platform/backend/JsonLimits.h"

namespace orvane::push {

namespace {

// Control characters would let a message forge lines in the log it is written to.
bool HasControlCharacters(std::string_view text) {
    for (const char c : text) {
        // Plain char may be signed; without the cast the bytes of UTF-8 text from 0x80 up would be
        // negative, fall below 0x20 and be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            return true;
        }
    }
    return false;
}

// Gives the first broken rule as a phrase that starts with `what`, or "" when the text passes.
// Lengths count bytes, not characters, and the limit itself is allowed: a sender of 256 bytes
// passes, one of 257 does not.
std::string CheckText(std::string_view what, std::string_view text, size_t maxLength,
                      bool mayBeEmpty) {
    if (!mayBeEmpty && text.empty()) {
        return std::string(what) + " is empty";
    }
    if (text.size() > maxLength) {
        return std::string(what) + " is longer than " + std::to_string(maxLength) + " bytes";
    }
    if (HasControlCharacters(text)) {
        return std::string(what) + " contains control characters";
    }
    return {};
}

}  // namespace

std::string SecureRandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    size_t filled = 0;
    while (filled < bytes) {
        // getrandom may hand over fewer bytes than asked, so each round requests the rest,
        // starting behind what is already filled.
        const ssize_t got = ::getrandom(raw.data() + filled, bytes - filled, 0);
        if (got < 0) {
            // A signal interrupted the call before it gave anything; that is no failure, so try
            // again.
            if (errno == EINTR) {
                continue;
            }
            return {};
        }
        filled += static_cast<size_t>(got);
    }
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        // High half first, so the byte 0xAF becomes "af" and the result is twice as long as
        // `bytes`.
        hex += digits[byte >> 4];
        hex += digits[byte & 15u];
    }
    return hex;
}

std::filesystem::path PushFolder(const std::filesystem::path& dataDir) {
    return dataDir / "push";
}

std::filesystem::path InboxFolder(const std::filesystem::path& dataDir) {
    return PushFolder(dataDir) / "inbox";
}

std::string ValidateMessage(const PushMessage& message) {
    if (auto error = CheckText("sender", message.From, kMaxSenderLength, false); !error.empty()) {
        return error;
    }
    if (message.Data.size() > kMaxDataEntries) {
        return "more than " + std::to_string(kMaxDataEntries) + " data entries";
    }
    for (const auto& [key, value] : message.Data) {
        if (auto error = CheckText("data key", key, kMaxKeyLength, false); !error.empty()) {
            return error;
        }
        // The key has passed its own check by now, so quoting it here brings no control characters
        // into the error text. Unlike a key, a value may be empty.
        if (auto error = CheckText("value of " + key, value, kMaxValueLength, true);
            !error.empty()) {
            return error;
        }
    }
    return {};
}

std::string EncodeMessage(const PushMessage& message) {
    // Starts as an object because a default json value is null: a message without data must encode
    // as {}, or DecodeMessage would refuse it.
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [key, value] : message.Data) {
        data[key] = value;
    }
    const nlohmann::json json = {{"from", message.From}, {"data", data}};
    // Bytes that are not valid UTF-8 become the replacement character; with the default handler
    // dump would throw instead.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PushMessage> DecodeMessage(std::string_view text, std::string& error) {
    if (text.size() > kMaxMessageBytes) {
        error = "larger than " + std::to_string(kMaxMessageBytes) + " bytes";
        return std::nullopt;
    }
    if (!backend::JsonDepthWithin(text)) {
        error = "nested deeper than " + std::to_string(backend::kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad input comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return std::nullopt;
    }
    // Two members with both names present leaves no room for a third. The contains tests must come
    // before the lookups, since operator[] on a const object may not be given a missing key.
    if (!json.is_object() || json.size() != 2 || !json.contains("from") || !json.contains("data") ||
        !json["from"].is_string() || !json["data"].is_object()) {
        error = "not a message: expected exactly a text \"from\" and an object \"data\"";
        return std::nullopt;
    }
    PushMessage message;
    message.From = json["from"].get<std::string>();
    for (const auto& [key, value] : json["data"].items()) {
        if (!value.is_string()) {
            error = "data value of " + key + " is not text";
            return std::nullopt;
        }
        message.Data[key] = value.get<std::string>();
    }
    // Also runs on success, where it sets `error` to "" and so clears whatever text the caller had
    // in it.
    error = ValidateMessage(message);
    if (!error.empty()) {
        return std::nullopt;
    }
    return message;
}

std::string DeliverPushMessage(const std::filesystem::path& dataDir, const PushMessage& message) {
    if (auto error = ValidateMessage(message); !error.empty()) {
        return "invalid message: " + error;
    }
    const std::string text = EncodeMessage(message);
    // The single limits do not bound the total: 64 values of 4096 bytes pass ValidateMessage but
    // make 262144 bytes, far over the 16384 that DecodeMessage accepts.
    if (text.size() > kMaxMessageBytes) {
        return "message larger than " + std::to_string(kMaxMessageBytes) + " bytes";
    }
    const std::filesystem::path inbox = InboxFolder(dataDir);
    std::error_code ec;
    // True only when a folder was made, so the permissions of an existing inbox stay as they are.
    // For an existing folder the call gives false with ec clear, which the check below tells apart
    // from a failure.
    if (std::filesystem::create_directories(inbox, ec)) {
        // Only this user may drop messages for the game.
        for (const auto& folder : {PushFolder(dataDir), inbox}) {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        }
        ec.clear();
    }
    if (ec) {
        return "cannot create " + inbox.string() + ": " + ec.message();
    }
    // Names sort in order of sending; the random part keeps two senders apart.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    char stamp[32];
    // Zero padding to 20 digits makes text order equal number order; unpadded, "10" would sort
    // before "9".
    std::snprintf(stamp, sizeof stamp, "%020lld", static_cast<long long>(nanos));
    const std::string random = SecureRandomHex(4);
    if (random.empty()) {
        return std::string("no random source: ") + std::strerror(errno);
    }
    const std::string name = std::string(stamp) + "-" + random;
    // The name does not end in kMessageExtension, so the file does not count as ready. It lies in
    // the inbox itself, which keeps the rename within one file system.
    const std::filesystem::path temporary = inbox / ("." + name + ".part");
    const std::filesystem::path final = inbox / (name + std::string(kMessageExtension));
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The file has to exist before its permissions can be set, and they are narrowed before
        // the text goes in.
        std::filesystem::permissions(
            temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perm_options::replace, ec);
        out << text;
        // Closing flushes the buffer, so a full disk shows up in the check that follows.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            return "cannot write " + temporary.string();
        }
    }
    std::filesystem::rename(temporary, final, ec);
    if (ec) {
        // A second error code keeps the cleanup from overwriting the reason in ec, which is
        // reported next.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot move the message into " + inbox.string() + ": " + ec.message();
    }
    return {};
}

}  // namespace orvane::push
