// The donation card and the video-reward offer as the game builds them, over a played game
// saved in a folder of the test's own, a backend that answers when the test says so, and the
// charity video player on the test's film player and downloads.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/TextLabel.h"
#include "game/calculator/CalculatorFixture.h"
#include "game/context/ContextFixture.h"
#include "game/data/CurrencyNames.h"
#include "game/data/MyUtils.h"
#include "game/kit/MyVideoPlayer.h"
#include "game/kit/PopupContainer.h"
#include "game/kit/VideoFakes_test.h"
#include "game/kit/controls/BonusAmountDisplay.h"
#include "game/kit/controls/BonusDisplayHandler.h"
#include "game/kit/rewards/RewardsContainer.h"
#include "game/screens/donations/DonationPopup.h"
#include "game/screens/donations/DonationScreens.h"
#include "game/screens/donations/RewardPopup.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveFileWriter.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using backend::PlayFabError;
using backend::testing::FakeBackendClient;

// Wraps raw JSON text as a cloud script result; "true" counts as a grant and "false" as a refusal,
// even though the call itself succeeded in both cases.
backend::ExecuteCloudScriptResult ScriptAnswer(const std::string& json) {
    backend::ExecuteCloudScriptResult result;
    result.FunctionResult = backend::JsonText{json};
    return result;
}

// Puts a popup container, a floating-amount handler and a video player into one world, where the
// cards find the last two by component search. The context points at the fixture's own fakes, so a
// test decides when a download, a film or a backend call ends.
class DonationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend client and the playingVideo flag are process-wide, so they are reset here
        // and again in TearDown to keep one test from leaking into the next.
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(&backend);
        Globals::playingVideo = false;
        // SetSink hands back the previous sink, which TearDown restores, because this lambda
        // points into the fixture and must not outlive it.
        sink_ = Log::SetSink([this](LogLevel, std::string_view line) { logs.emplace_back(line); });
        // The test's name is part of the path, so different tests do not share a save file.
        folder = fs::temp_directory_path() /
                 ("orvane_donations_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
        game.save->SetPersistentDataPath(folder.string());
        game.save->hasLoadedOnce = true;
        game.Phase(1).helperLevel = 1;
        game.boosts.boosts[1].description = "x3 boost";
        context = std::make_unique<TestContext>(world, *game.save, *game.calc);
        context->context().video = &video;
        context->context().downloads = &downloads;
        context->context().videoPaths = {"https://films.test/a.mp4"};
        context->context().dataDir = folder;
        popups = world.CreateObject("Popups")->AddComponent<PopupContainer>();
        SceneObject* floating = world.CreateObject("Floating");
        // Inactive until the prefab is set, so the handler does not start without it; the video
        // player below is built the same way for its canvas.
        floating->SetActive(false);
        handler = floating->AddComponent<BonusDisplayHandler>();
        handler->bonusDisplayPrefab = ObjectTemplate(
            "Bonus", [](SceneObject& root) { root.AddComponent<BonusAmountDisplay>(); });
        floating->SetActive(true);
        SceneObject* playerObject = world.CreateObject("MyVideoPlayer");
        playerObject->SetActive(false);
        player = playerObject->AddComponent<MyVideoPlayer>(*context);
        player->blackCanvas = MakeRef(world.CreateObject("blackCanvas", playerObject));
        playerObject->SetActive(true);
    }
    void TearDown() override {
        // Pending saves are written out first, so the writer is not still using the folder when it
        // is removed.
        SaveFileWriter::Shared().Flush();
        Log::SetSink(std::move(sink_));
        PlayfabUtils::ResetForTests();
        Globals::playingVideo = false;
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    template <class Card>
    Card* Make(const ObjectTemplate& prefab) {
        SceneObject* root = world.CreateFromTemplate(prefab, &popups->object());
        auto* card = root->GetComponent<Card>();
        popups->OnPopupAdded(card);
        return card;
    }
    static std::string Text(const Ref<TextLabel>& label) { return label.Get()->text(); }
    // Gives the raw JSON parameter of each collectReward request in the order sent, for example
    // {"amount":4}. Other script calls, and requests without a parameter, are left out.
    std::vector<std::string> RewardCalls() const {
        std::vector<std::string> amounts;
        for (const auto& r : backend.script.requests) {
            if (r.FunctionName == "collectReward" && r.FunctionParameter) {
                amounts.push_back(r.FunctionParameter->text);
            }
        }
        return amounts;
    }
    // Reads the debt back from the save file instead of from memory. The flush comes first because
    // the write may still be queued, and -1 marks a file that could not be read, which matches no
    // debt a test expects.
    int32_t StoredUnclaimedGems() const {
        SaveFileWriter::Shared().Flush();
        std::ifstream in(folder / "saveData.gd", std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::unique_ptr<PlayerSaveData> stored;
        SaveFileError error;
        return ReadSaveFile(bytes, stored, error) ? stored->data.unclaimedGems : -1;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Tick(1.0f / 60);
        }
    }
    // Answers the film request: the download arrives and the film plays to its end.
    void WatchFilm() {
        downloads.Finish("film");
        Frames(2);
        video.End();
        Frames(2);
    }

    std::vector<std::string> logs;
    Log::Sink sink_;
    fs::path folder;
    FakeBackendClient backend;
    testing::TestVideoPlayer video;
    testing::TestDownloads downloads;
    testing::CalculatorWorld game;
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    // Declared after the save, fakes and context, so it is destroyed before them and its
    // components never see them gone.
    World world;
    PopupContainer* popups = nullptr;
    BonusDisplayHandler* handler = nullptr;
    MyVideoPlayer* player = nullptr;
};

// Both cases carry the same 1234.5 in currency, so the gem case also shows that a gem donation
// leaves that sum unpaid.
TEST_F(DonationsTest, ADonationPaysEitherCurrencyWithAFloatingAmountOrGemsThroughTheBackend) {
    const struct {
        const char* name;
        double currency;
        int32_t gems;
        std::string shown;
    } cases[] = {
        {"currency", 1234.5, 0, MyUtils::FormatCurrency(1234.5)},
        {"gems", 1234.5, 4, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.loggedIn = true;
        // The backend is shared by the loop's cases, so old requests are dropped before this case
        // counts its own.
        backend.script.requests.clear();
        auto* card = Make<DonationPopup>(DonationPopupTemplate(*context));
        // The reference turns false once the object is destroyed, which lets the test check
        // removal without touching a dead card.
        const Ref<SceneObject> root = MakeRef(&card->object());
        card->Init(c.currency, c.gems);
        EXPECT_EQ(Text(card->text_Amount), c.shown);
        EXPECT_EQ(card->gem.Get()->active(), c.gems > 0);
        const std::string donation = Text(card->text_Donation);
        ASSERT_TRUE(donation.starts_with("You have received a generous donation from "));
        // The fixed sentence is 43 characters long with its closing space, so the rest is exactly
        // the donor's name.
        const std::string donor = donation.substr(43);
        EXPECT_NE(std::find(card->donors.begin(), card->donors.end(), donor), card->donors.end())
            << donor;
        const double before = game.save->AvailableCurrency();
        // Counted before the taps, since the first case's floating amount may still be there in
        // the second.
        const size_t floating = handler->object().childCount();
        card->button_OK.Get()->onClick.Emit();
        card->button_OK.Get()->onClick.Emit();  // a second tap pays nothing more
        EXPECT_EQ(handler->object().childCount(), floating + (c.gems == 0 ? 1 : 0))
            << "a floating amount for currency only";
        Frames(1);
        EXPECT_FALSE(root) << "OK removes the card";
        if (c.gems == 0) {
            EXPECT_DOUBLE_EQ(game.save->AvailableCurrency() - before, c.currency);
            EXPECT_TRUE(RewardCalls().empty());
        } else {
            EXPECT_DOUBLE_EQ(game.save->AvailableCurrency(), before) << "never both";
            EXPECT_EQ(RewardCalls(), std::vector<std::string>{R"({"amount":4})"});
            // The answer arrives a frame after the card has gone, and a granted request must leave
            // the debt at zero.
            backend.script.Succeed(ScriptAnswer("true"));
        }
        EXPECT_EQ(game.save->data.unclaimedGems, 0);
    }
}

// Covers a grant and three ways to miss one: a script that refuses, a call that fails, and no
// login. When logged out there is no answer to give, so the debt must already exist after the tap.
TEST_F(DonationsTest, GemsTheBackendDoesNotGrantAreOwedAndSavedAtOnce) {
    const struct {
        const char* name;
        bool loggedIn;
        void (*answer)(FakeBackendClient&);
        int owed;
    } cases[] = {
        {"granted", true, [](FakeBackendClient& b) { b.script.Succeed(ScriptAnswer("true")); }, 0},
        {"script says no", true,
         [](FakeBackendClient& b) { b.script.Succeed(ScriptAnswer("false")); }, 6},
        {"call fails", true,
         [](FakeBackendClient& b) { b.script.Fail(PlayFabError{.ErrorMessage = "down"}); }, 6},
        {"logged out", false, [](FakeBackendClient&) {}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 2 shows that the debt is added to, not replaced: a refused gift of 6 must
        // give 8, and a granted one must leave 2.
        game.save->data.unclaimedGems = 2;
        backend.loggedIn = c.loggedIn;
        auto* card = Make<DonationPopup>(DonationPopupTemplate(*context));
        card->Init(0, 6);
        card->OnClickOK();
        Frames(1);  // the card is gone before the answer comes
        c.answer(backend);
        EXPECT_EQ(game.save->data.unclaimedGems, 2 + c.owed);
        if (c.owed > 0) {
            EXPECT_EQ(StoredUnclaimedGems(), 2 + c.owed) << "the debt is on disk at once";
        }
    }
}

// Runs Init three times on one card, so it also checks that switching from gems to a boost hides
// the gem and rewrites both labels.
TEST_F(DonationsTest, TheOfferNamesItsReward) {
    auto* offer = Make<RewardPopup>(RewardPopupTemplate(*context));
    offer->Init(0, true);
    EXPECT_EQ(Text(offer->text_Reward), "Watch a video to earn 5 " + CurrencyNames::superCurrency);
    EXPECT_EQ(Text(offer->text_Amount), "+5");
    EXPECT_TRUE(offer->gem.Get()->active());
    offer->Init(1, false);
    // The description comes from the fixture's boost 1, and 7200 is the duration in seconds that
    // its boost data must hold.
    EXPECT_EQ(Text(offer->text_Reward), "Watch a video to earn a x3 boost for " +
                                            MyUtils::SecondsToTime(7200) +
                                            " (applies to all projects)");
    EXPECT_EQ(Text(offer->text_Amount), "#x3");
    EXPECT_FALSE(offer->gem.Get()->active());
    // A whole multiplier prints without decimals, as in "#x3" above, while 1.5 keeps its fraction.
    game.boosts.boosts[1].multiplier = 1.5f;
    offer->Init(1, false);
    EXPECT_EQ(Text(offer->text_Amount), "#x1.5");
}

// Takes one offer through a failed film and then a complete one, to show that failure grants
// nothing and does not use the offer up.
TEST_F(DonationsTest, AWatchedFilmGrantsTheOfferAndAFailedOneLeavesItStanding) {
    backend.loggedIn = true;
    auto* offer = Make<RewardPopup>(RewardPopupTemplate(*context));
    const Ref<SceneObject> root = MakeRef(&offer->object());
    offer->Init(1, false);
    // No film can be had: no cache, the download fails. Nothing is granted; the offer stays.
    offer->button_OK.Get()->onClick.Emit();
    EXPECT_TRUE(Globals::playingVideo);
    downloads.Finish("", DownloadStatus::NetworkError);
    Frames(1);
    EXPECT_TRUE(root);
    EXPECT_TRUE(game.save->data.activeBoosts.empty());
    // A connection left behind would let a later film reach this offer twice.
    EXPECT_EQ(player->OnCompleted.ConnectionCount(), 0u) << "the offer let go of the player";
    // Tried again, the film plays to its end: the boost starts for every project.
    offer->button_OK.Get()->onClick.Emit();
    EXPECT_TRUE(root) << "the offer stays while the film plays";
    WatchFilm();
    EXPECT_FALSE(root);
    ASSERT_EQ(game.save->data.activeBoosts.size(), 1u);
    EXPECT_EQ(game.save->data.activeBoosts[0].boostIndex, 1);
    EXPECT_TRUE(game.save->data.activeBoosts[0].isAdReward);
    auto* shown = world.FindComponent<RewardsContainer>();
    // The overlay is created outside the popup container, so the whole world is searched for it.
    ASSERT_NE(shown, nullptr) << "the reward is presented";
    ASSERT_TRUE(shown->rewards);
    // A boost is presented by its item id alone, with both amounts at zero.
    EXPECT_EQ(*shown->rewards, (std::vector<Reward>{Reward{0, 0, "AdReward"}}));
    EXPECT_TRUE(RewardCalls().empty());
}

// The overlay must show five gems in both rounds, because it is built before the backend has
// answered; the refusal shows up only in the debt.
TEST_F(DonationsTest, FilmGemsAreAskedForAndOwedWhenRefused) {
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        backend.loggedIn = true;
        backend.script.requests.clear();
        // Each round starts without debt, so 5 can only come from this round's refusal.
        game.save->data.unclaimedGems = 0;
        auto* offer = Make<RewardPopup>(RewardPopupTemplate(*context));
        offer->Init(0, true);
        offer->OnClickOK();
        WatchFilm();
        EXPECT_EQ(RewardCalls(), std::vector<std::string>{R"({"amount":5})"});
        if (granted) {
            backend.script.Succeed(ScriptAnswer("true"));
        } else {
            backend.script.Fail(PlayFabError{.ErrorMessage = "down"});
        }
        EXPECT_EQ(game.save->data.unclaimedGems, granted ? 0 : 5);
        auto* shown = world.FindComponent<RewardsContainer>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(*shown->rewards, (std::vector<Reward>{Reward{0, 5, ""}}));
        // Removed so that the next round's search cannot find this overlay instead of its own.
        world.Destroy(&shown->object());
        Frames(1);
    }
}

TEST_F(DonationsTest, NoThanksDeclinesWithoutAFilm) {
    auto* offer = Make<RewardPopup>(RewardPopupTemplate(*context));
    const Ref<SceneObject> root = MakeRef(&offer->object());
    offer->Init(1, false);
    offer->button_NoThanks.Get()->onClick.Emit();
    Frames(1);
    EXPECT_FALSE(root);
    // No download was started, so declining never reached the video player.
    EXPECT_TRUE(downloads.started.empty());
    EXPECT_TRUE(game.save->data.activeBoosts.empty());
}

}  // namespace
}  // namespace orvane
