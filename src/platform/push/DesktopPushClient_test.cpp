/*
 * Exercises the desktop push client against a real temporary folder, and the message checks and
 * encoding on their own. The fixture collects what the two events deliver, so a test puts files
 * into the inbox, calls Pump and compares the collected lists. A poll interval of zero makes each
 * Pump look at the inbox, which frees the tests from waiting. Files come either from
 * DeliverPushMessage, which is the regular way in, or from WriteRaw, which can plant broken ones.
 */
#include "platform/push/DesktopPushClient.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "platform/push/PushSpool.h"

namespace orvane::push {
namespace {

// Gives each test its own folder, named after the process and the test so that parallel runs do
// not meet. It is cleared before the test as well as after, in case an earlier run with the same
// name left files behind.
class PushClientTest : public ::testing::Test {
protected:
    PushClientTest() {
        dir = std::filesystem::temp_directory_path() /
              ("orvane-push-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    ~PushClientTest() override { std::filesystem::remove_all(dir); }

    // A client that checks the inbox at every pump.
    std::unique_ptr<DesktopPushClient> StartClient() {
        auto client = std::make_unique<DesktopPushClient>(dir, std::chrono::milliseconds(0));
        // Connected before Start, so an event emitted too early would show up in the lists.
        tokenSub =
            client->OnTokenReceived.Connect([this](const std::string& t) { tokens.push_back(t); });
        messageSub = client->OnMessageReceived.Connect(
            [this](const PushMessage& m) { messages.push_back(m); });
        client->Start();
        return client;
    }
    // Skips validation and safe naming, so a test chooses both the file name and the exact bytes.
    void WriteRaw(const std::string& name, const std::string& content) {
        std::filesystem::create_directories(InboxFolder(dir));
        std::ofstream(InboxFolder(dir) / name, std::ios::binary) << content;
    }
    // Counts every entry, including the dot files that the client passes over.
    size_t InboxCount() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e :
             std::filesystem::directory_iterator(InboxFolder(dir))) {
            ++n;
        }
        return n;
    }

    std::filesystem::path dir;
    std::vector<std::string> tokens;
    std::vector<PushMessage> messages;
    ScopedConnection tokenSub, messageSub;
};

TEST_F(PushClientTest, TokenIsRandomStableAcrossRestartsAndArrivesAtThePump) {
    std::string first;
    {
        auto client = StartClient();
        EXPECT_TRUE(tokens.empty()) << "events come from Pump, never from Start";
        client->Pump();
        ASSERT_EQ(tokens.size(), 1u);
        first = tokens[0];
        EXPECT_EQ(first.size(), 32u);
        EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
        client->Pump();
        EXPECT_EQ(tokens.size(), 1u) << "the token is announced once per start";
    }
    tokens.clear();
    // The first client is gone by now, so an equal token can only have come from the stored file.
    auto again = StartClient();
    again->Pump();
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0], first);

    // Another installation gets another token.
    DesktopPushClient other(dir / "elsewhere");
    other.Start();
    // Only Start is needed here, because the token can be read from the client before any Pump.
    EXPECT_NE(other.token(), first);
}

TEST_F(PushClientTest, TokenAndMessagesWaitForALateListener) {
    DesktopPushClient client(dir, std::chrono::milliseconds(0));
    client.Start();
    ASSERT_EQ(DeliverPushMessage(dir, PushMessage{"early", {}}), "");
    // These pumps run with no listener; neither may use up the token or the message.
    client.Pump();
    client.Pump();
    tokenSub =
        client.OnTokenReceived.Connect([this](const std::string& t) { tokens.push_back(t); });
    messageSub =
        client.OnMessageReceived.Connect([this](const PushMessage& m) { messages.push_back(m); });
    client.Start();  // a second start changes nothing
    client.Pump();
    // Exactly one token is expected, although Start ran twice and Pump three times.
    EXPECT_EQ(tokens, std::vector<std::string>{client.token()});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].From, "early");
}

TEST_F(PushClientTest, DamagedTokenFileIsReplacedWithAWarning) {
    std::filesystem::create_directories(PushFolder(dir));
    std::ofstream(PushFolder(dir) / "token") << "not a token\n";
    // Capturing must begin before the client starts, as the warning is logged while Start loads
    // the token.
    LogCapture log;
    auto client = StartClient();
    EXPECT_EQ(client->token().size(), 32u);
    EXPECT_TRUE(log.Contains("unreadable; making a new one"));
}

TEST_F(PushClientTest, DeliveredMessageArrivesWithSenderAndDataOnce) {
    auto client = StartClient();
    const PushMessage sent{"orvane-ops", {{"title", "Water point done"}, {"project", "1"}}};
    ASSERT_EQ(DeliverPushMessage(dir, sent), "");
    ASSERT_EQ(DeliverPushMessage(dir, PushMessage{"second", {}}), "");
    client->Pump();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].From, "orvane-ops") << "delivered in order of sending";
    EXPECT_EQ(messages[0].Data, sent.Data);
    EXPECT_EQ(messages[1].From, "second");
    // One more pump proves that a delivered file is not read again.
    client->Pump();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(InboxCount(), 0u);
}

TEST_F(PushClientTest, BadFilesAreDroppedWithALogLineAndGoodOnesStillArrive) {
    auto client = StartClient();
    // Five files fail for different reasons: broken JSON, a sender that is a number, a data value
    // that is a number, one byte too many, and an escaped line break in the sender. With the valid
    // message that makes six, which fits into one pump at the default limit of 8.
    WriteRaw("1-a.msg", "{not json");
    WriteRaw("2-b.msg", R"({"from": 5, "data": {}})");
    WriteRaw("3-c.msg", R"({"from": "x", "data": {"k": 1}})");
    WriteRaw("4-d.msg", std::string(kMaxMessageBytes + 1, ' '));
    WriteRaw("5-e.msg", "{\"from\": \"a\\nforged line\", \"data\": {}}");
    // The leading dot marks a file still being written, so it must be neither read nor dropped.
    WriteRaw(".6-f.part", "half written");
    ASSERT_EQ(DeliverPushMessage(dir, PushMessage{"ok", {{"k", "v"}}}), "");
    LogCapture log;
    client->Pump();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].From, "ok");
    // Counting the log lines shows that each bad file is reported once.
    int dropped = 0;
    for (const auto& line : log.lines()) {
        dropped += line.text.starts_with("Push: dropped message ") ? 1 : 0;
    }
    EXPECT_EQ(dropped, 5);
    EXPECT_TRUE(log.Contains("Push: dropped message 1-a.msg: not JSON"));
    EXPECT_EQ(InboxCount(), 1u) << "only the file still being written stays";
}

TEST_F(PushClientTest, ManyMessagesAreSpreadOverPumps) {
    auto client = StartClient();
    // With a limit of 2, five messages arrive as 2, 2 and 1. The interval is zero, so the pumps
    // need no pause between them.
    client->maxMessagesPerPump = 2;
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(
            DeliverPushMessage(dir, PushMessage{std::string("s").append(std::to_string(i)), {}}),
            "");
    }
    client->Pump();
    EXPECT_EQ(messages.size(), 2u);
    client->Pump();
    client->Pump();
    ASSERT_EQ(messages.size(), 5u);
    // The last one sent is the last to arrive, so order holds across pumps as well as within one.
    EXPECT_EQ(messages[4].From, "s4");
}

// Each case breaks one rule and expects its exact text; an empty error means the message is
// accepted. The first case shows that an empty value is allowed, unlike an empty key.
TEST(PushMessageValidation, RefusesWhatTheGameMustNotReceive) {
    struct Case {
        PushMessage message;
        std::string error;
    };
    const std::vector<Case> cases{
        {{"ops", {{"a", "b"}, {"empty", ""}}}, ""},
        {{"", {}}, "sender is empty"},
        {{std::string(kMaxSenderLength + 1, 's'), {}}, "sender is longer than 256 bytes"},
        {{"ops", {{"", "v"}}}, "data key is empty"},
        {{"ops", {{"k", std::string(kMaxValueLength + 1, 'v')}}},
         "value of k is longer than 4096 bytes"},
        {{"ops", {{"k", "line\nbreak"}}}, "value of k contains control characters"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidateMessage(c.message), c.error) << c.message.From;
    }
    PushMessage many{"ops", {}};
    // The bound is inclusive, which makes 65 entries, one over the limit. Keys of growing length
    // keep them distinct.
    for (size_t i = 0; i <= kMaxDataEntries; ++i) {
        many.Data.emplace(std::string(i + 1, 'k'), "v");
    }
    EXPECT_EQ(ValidateMessage(many), "more than 64 data entries");
    // Delivery must refuse the same message, reporting the failure as a non-empty text.
    EXPECT_NE(DeliverPushMessage(std::filesystem::temp_directory_path() / "unused", many), "");
}

TEST(PushMessageValidation, DeeplyNestedMessagesAreRefused) {
    // 8,000 nested arrays are far past the limit of 256, and the brackets are balanced, so depth
    // is the reason for refusal.
    const std::string deep =
        R"({"from":"ops","data":)" + std::string(8'000, '[') + std::string(8'000, ']') + "}";
    std::string error;
    EXPECT_FALSE(DecodeMessage(deep, error));
    EXPECT_EQ(error, "nested deeper than 256 levels");
}

TEST(PushMessageValidation, EncodingRoundTrips) {
    // Covers a two-byte UTF-8 character, quotes that JSON must escape, and an empty value.
    const PushMessage m{"ops \xc3\xa9", {{"k", "v \"quoted\""}, {"x", ""}}};
    std::string error;
    const auto back = DecodeMessage(EncodeMessage(m), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->From, m.From);
    EXPECT_EQ(back->Data, m.Data);
}

}  // namespace
}  // namespace orvane::push
