/*
 * Checks the boosts screen and its cards from inventory to running boost, using the real
 * components, the loaded balance data, a fake backend and a clock the tests move by hand. A test
 * sets PlayfabUtils::inventory first and then calls Open, which shows the screen and runs one
 * frame. Requests stay open in the fake client until the test calls Succeed or Fail, so the state
 * in between can be checked. Running time changes through Pass, which moves the clock, credits the
 * time and ticks the world once.
 */
#include "game/screens/boosts/BoostsList.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Log.h"
#include "engine/World.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/ContextFixture.h"
#include "game/data/BalanceLoader.h"
#include "game/data/MyUtils.h"
#include "game/kit/ErrorPopup.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveData.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane {
namespace {

// Only steps the world: the boosts count by the fixture's clock, so ticks alone take nothing off
// their time.
constexpr float kFrame = 1.0f / 60.0f;

TextLabel* Label(World& world, SceneObject& parent, const std::string& name) {
    return world.CreateObject(name, &parent)->AddComponent<TextLabel>();
}

// The smallest card looks that carry every part the components drive.
ObjectTemplate OwnedCard(const GameContext& context) {
    // The function builds each card made from the template and holds the context by reference, so
    // the context must outlive the template's use. Icon and colour setter stay unset; Boost::Init
    // skips parts that are not there.
    return ObjectTemplate("Boost", [&context](SceneObject& root) {
        World& world = root.world();
        auto* card = root.AddComponent<Boost>(context);
        card->text_Time = MakeRef(Label(world, root, "text_Time"));
        card->text_Multiplier = MakeRef(Label(world, root, "text_Multiplier"));
        card->text_Count = MakeRef(Label(world, root, "text_Count"));
        card->button_Activate =
            MakeRef(world.CreateObject("button_Activate", &root)->AddComponent<Button>());
        card->loading = MakeRef(world.CreateObject("loading", &root));
        card->errorMessagePrefab = ObjectTemplate("ErrorPopup", [](SceneObject& box) {
            auto* popup = box.AddComponent<ErrorPopup>();
            popup->text_ErrorMessage = MakeRef(Label(box.world(), box, "text_ErrorMessage"));
        });
    });
}

ObjectTemplate RunningCard(const GameContext& context) {
    // The icon, the colour setter and the pill are left out, which ActiveBoost::Init allows by
    // checking each before use.
    return ObjectTemplate("ActiveBoost", [&context](SceneObject& root) {
        World& world = root.world();
        auto* card = root.AddComponent<ActiveBoost>(context);
        card->text_Time = MakeRef(Label(world, root, "text_Time"));
        card->text_Multiplier = MakeRef(Label(world, root, "text_Multiplier"));
        card->text_Title = MakeRef(Label(world, root, "text_Title"));
    });
}

backend::ItemInstance Owned(const std::string& itemId, int32_t uses) {
    backend::ItemInstance item;
    item.ItemId = itemId;
    item.ItemInstanceId = "instance-" + itemId;
    item.RemainingUses = uses;
    return item;
}

backend::CatalogItem InCatalog(const std::string& itemId, const std::string& tag) {
    backend::CatalogItem item;
    item.ItemId = itemId;
    item.Tags = {tag};
    return item;
}

// The boosts screen over the authored boost list, a new game with a clock of its own and a
// backend that answers when the test says so.
class BoostsListTest : public ::testing::Test {
protected:
    BoostsListTest() {
        const auto error = LoadBalance(std::string(ORVANE_SOURCE_DIR) + "/assets/data", balance);
        EXPECT_FALSE(error) << error->message();
        save->hasLoadedOnce = true;
        save->GetCurrentProject().StillActive();
        calculator = std::make_unique<ProjectCalculator>(balance.projectData, balance.phaseData,
                                                         balance.timedBoostData, *save);
        // PlayfabUtils keeps its state in statics that outlive a test, so it is reset before the
        // fake client and the catalog go in, and again in the destructor.
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetClient(&backend);
        // Two items carry the "boost" tag and can get a card among the owned items. "DoubleUp" and
        // "Instant12h" carry other tags, so owning them makes no such card.
        PlayfabUtils::catalog = std::vector<backend::CatalogItem>{
            InCatalog("Boost2x1h", "boost"), InCatalog("Boost10x15m", "boost"),
            InCatalog("DoubleUp", "unique"), InCatalog("Instant12h", "instant")};
        // Keeps each line for the tests and hands it on to the sink that was set before, which
        // SetSink returns, so that sink still receives everything.
        gameLogSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            gameLog.emplace_back(line);
            if (gameLogSink_) {
                gameLogSink_(level, line);
            }
        });

        screen = world.CreateObject("BoostsList");
        // Inactive while its references are set, so that OnShow does not look for templates and
        // containers that are not there yet.
        screen->SetActive(false);
        context = std::make_unique<TestContext>(world, *save, *calculator);
        list = screen->AddComponent<BoostsList>(*context);
        list->boostDataList = &balance.timedBoostData;
        list->boostPrefab = OwnedCard(*context);
        list->activeBoostPrefab = RunningCard(*context);
        list->noBoosts = MakeRef(world.CreateObject("noBoosts", screen));
        running = world.CreateObject("activeBoostsObj", screen);
        owned = world.CreateObject("inactiveBoostsObj", screen);
        list->activeBoostsObj = MakeRef(running);
        list->inactiveBoostsObj = MakeRef(owned);
        list->activeBoostsContainer = MakeRef(world.CreateObject("Content", running));
        list->inactiveBoostsContainer = MakeRef(world.CreateObject("Content", owned));
    }
    ~BoostsListTest() override {
        // Put back before the members are destroyed, because the recording sink writes to gameLog
        // through this fixture.
        Log::SetSink(std::move(gameLogSink_));
        PlayfabUtils::ResetForTests();
    }

    void Open() {
        screen->SetActive(true);
        world.Tick(kFrame);
    }
    // StillActive credits the time that has passed; without it a tick shows the old remaining
    // time. Pass(0) therefore credits a clock change made by hand.
    void Pass(double seconds) {
        now = now.AddSeconds(seconds);
        save->GetCurrentProject().StillActive();
        world.Tick(kFrame);
    }
    // For an id without a card, operator[] adds an empty entry and the result is null, so a check
    // that inactiveBoosts is empty must not come after such a call.
    Boost* OwnedCardFor(const std::string& itemId) { return list->inactiveBoosts[itemId].Get(); }
    // Looks only through activeBoosts, so the "DoubleUp" card is not counted.
    std::vector<ActiveBoost*> ShownRunningCards() {
        std::vector<ActiveBoost*> shown;
        for (const auto& ref : list->activeBoosts) {
            if (ActiveBoost* card = ref.Get(); card != nullptr && card->object().active()) {
                shown.push_back(card);
            }
        }
        return shown;
    }
    static int32_t Kind(const GameBalance& b, const std::string& itemId) {
        return b.timedBoostData.GetBoostIndexFromItemId(itemId);
    }

    LogCapture log;
    std::vector<std::string> gameLog;
    Log::Sink gameLogSink_;
    GameBalance balance;
    // A fixed start keeps the results independent of the real date. The save's clock below reads
    // this member at each call, so assigning to it moves time, and it has to be declared ahead of
    // the save.
    DateTime now = DateTime::FromFileTimeUtc(133'000'000'000'000'000);
    std::unique_ptr<PlayerSaveData> save = PlayerSaveData::NewGame([this] { return now; });
    std::unique_ptr<ProjectCalculator> calculator;
    backend::testing::FakeBackendClient backend;
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    // The world owns these objects, so the pointers must not be used once the screen is destroyed.
    SceneObject* screen = nullptr;
    SceneObject* running = nullptr;
    SceneObject* owned = nullptr;
    BoostsList* list = nullptr;
};

TEST_F(BoostsListTest, WithNothingOwnedOrRunningOnlyTheMessageShows) {
    // The item is known to the catalog but has no "boost" tag, so neither section has anything to
    // show.
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{Owned("Instant12h", 1)};
    Open();
    EXPECT_TRUE(list->noBoosts->active());
    EXPECT_FALSE(running->active());
    EXPECT_FALSE(owned->active());
    EXPECT_TRUE(list->inactiveBoosts.empty()) << "a time skip is not a boost";
}

TEST_F(BoostsListTest, OwnedItemsGetOneCardEachWithLengthFactorAndUses) {
    PlayfabUtils::inventory =
        std::vector<backend::ItemInstance>{Owned("Boost2x1h", 3), Owned("Boost10x15m", 1)};
    Open();
    Boost* hour = OwnedCardFor("Boost2x1h");
    ASSERT_NE(hour, nullptr);
    EXPECT_EQ(hour->text_Time->text(), MyUtils::SecondsToTime(3600));
    EXPECT_EQ(hour->text_Multiplier->text(), "x2");
    EXPECT_EQ(hour->text_Count->text(), "3 left");
    EXPECT_EQ(OwnedCardFor("Boost10x15m")->text_Multiplier->text(), "x10");
    EXPECT_TRUE(owned->active());
    EXPECT_FALSE(list->noBoosts->active());

    // Offline the cards dim and the button does nothing.
    backend.loggedIn = false;
    world.Tick(kFrame);
    // Emitting the click, rather than calling the method, also proves that OnShow connected the
    // button. The click stops at the login check, before a request is made.
    hour->button_Activate->onClick.Emit();
    EXPECT_TRUE(backend.consume.requests.empty());
}

TEST_F(BoostsListTest, ActivatingSpendsOneUseStartsTheBoostAndSaves) {
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{Owned("Boost2x1h", 1)};
    Open();
    Boost* card = OwnedCardFor("Boost2x1h");
    card->button_Activate->onClick.Emit();
    ASSERT_EQ(backend.consume.requests.size(), 1u);
    EXPECT_EQ(backend.consume.requests[0].ItemInstanceId, "instance-Boost2x1h");
    EXPECT_EQ(backend.consume.requests[0].ConsumeCount, 1);
    EXPECT_FALSE(card->object().active()) << "the last use disappears at once";
    // Called directly, since hiding the card dropped its button connection in OnHide. The waiting
    // flag has to refuse the call, because item still holds 1 use.
    card->OnClickActivate();
    EXPECT_EQ(backend.consume.requests.size(), 1u) << "one request at a time";

    backend::ConsumeItemResult result;
    result.ItemInstanceId = "instance-Boost2x1h";
    result.RemainingUses = 0;
    backend.consume.Succeed(result);
    ASSERT_EQ(save->data.activeBoosts.size(), 1u);
    EXPECT_EQ(save->data.activeBoosts[0].boostIndex, Kind(balance, "Boost2x1h"));
    EXPECT_EQ(save->data.activeBoosts[0].timeStarted(), now);
    // The success callback makes both requests. Neither has been answered at this point, and the
    // boost has started all the same.
    EXPECT_EQ(backend.inventory.requests.size(), 1u) << "the inventory is refreshed";
    EXPECT_EQ(backend.update.requests.size(), 1u) << "the started boost is saved online";
    EXPECT_NE(std::find(gameLog.begin(), gameLog.end(), "Successfully used a boost!"),
              gameLog.end());

    // The refreshed inventory no longer holds the item; the running section gains a card.
    backend::GetUserInventoryResult refreshed;
    backend.inventory.Succeed(refreshed);
    world.Tick(kFrame);
    EXPECT_FALSE(card->object().active());
    ASSERT_EQ(ShownRunningCards().size(), 1u);
    EXPECT_EQ(ShownRunningCards()[0]->text_Title->text(), "Power Hour");
    EXPECT_EQ(calculator->GetTotalBoostMultiplier(), 2);
}

TEST_F(BoostsListTest, AFailedActivationStartsNothingAndReturnsTheCardToReady) {
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{Owned("Boost10x15m", 2)};
    Open();
    Boost* card = OwnedCardFor("Boost10x15m");
    // The click shows 2 - 1 = 1 while item keeps 2, which is what the failure puts back below.
    card->button_Activate->onClick.Emit();
    EXPECT_EQ(card->text_Count->text(), "1 left");
    EXPECT_TRUE(card->loading->active());

    backend::PlayFabError error;
    error.Error = backend::PlayFabErrorCode::ItemNotFound;
    error.ErrorName = "ItemNotFound";
    error.ErrorMessage = "no such item";
    backend.consume.Fail(error);
    EXPECT_TRUE(save->data.activeBoosts.empty());
    EXPECT_FALSE(card->waiting);
    EXPECT_TRUE(card->button_Activate->object().active());
    EXPECT_FALSE(card->loading->active());
    EXPECT_EQ(card->text_Count->text(), "2 left");
    EXPECT_TRUE(backend.update.requests.empty());
    const std::vector<std::string> errorLines = log.Errors();
    ASSERT_EQ(errorLines.size(), 1u);
    EXPECT_EQ(errorLines[0].rfind("ItemNotFound :: ", 0), 0u) << errorLines[0];
    auto* popup = world.Find("ErrorPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->GetComponent<ErrorPopup>()->text_ErrorMessage->text().find("not be activated"),
              std::string::npos);
}

TEST_F(BoostsListTest, TheBoostStartsEvenWhenTheScreenClosedBeforeTheAnswer) {
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{Owned("Boost2x1h", 2)};
    Open();
    OwnedCardFor("Boost2x1h")->OnClickActivate();
    // Takes the card away while the request is open. The callback's reference to it is then empty,
    // and the boost has to start from the index and duration copied at the click.
    world.Destroy(screen);
    world.Tick(kFrame);
    backend::ConsumeItemResult result;
    result.RemainingUses = 1;
    backend.consume.Succeed(result);
    EXPECT_EQ(save->data.activeBoosts.size(), 1u);
}

TEST_F(BoostsListTest, RunningBoostsCountDownInRealTimeAndEndAfterAnAbsence) {
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{};
    // The 0 passed as duration does not shorten the boost: after 300 s, 600 of its 900 s are left.
    save->StartBoost(Kind(balance, "Boost10x15m"), 0, false);  // 900 s
    Open();
    ASSERT_EQ(ShownRunningCards().size(), 1u);
    ActiveBoost* card = ShownRunningCards()[0];
    Pass(300);
    EXPECT_EQ(card->text_Time->text(), MyUtils::SecondsToTime(600));

    // Away for 20 minutes: nothing runs down until the return is credited.
    now = now.AddSeconds(1200);
    world.Tick(kFrame);
    EXPECT_EQ(card->text_Time->text(), MyUtils::SecondsToTime(600));
    // Moves the clock no further but credits the 1200 s of absence, more than the 600 s left, so
    // the card ends.
    Pass(0);
    EXPECT_TRUE(card->availableToReUse);
    EXPECT_TRUE(ShownRunningCards().empty());
    EXPECT_TRUE(running->active()) << "an ended record stays listed until collect-all";
    EXPECT_FALSE(list->noBoosts->active());
}

TEST_F(BoostsListTest, DoubleUpIsARunningBoostWithoutEndAndStacks) {
    // Owned with 0 uses: having the item is enough for the running card, whatever its count.
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{Owned("DoubleUp", 0)};
    Open();
    world.Tick(kFrame);
    ASSERT_EQ(running->FindComponentBelow<ActiveBoost>()->object().parent(),
              list->activeBoostsContainer.Get());
    const ActiveBoost* doubleUp = running->FindComponentBelow<ActiveBoost>();
    EXPECT_TRUE(doubleUp->IsDoubleUp());
    EXPECT_EQ(doubleUp->text_Time->text(), "∞");
    EXPECT_TRUE(list->activeBoosts.empty()) << "never reused for another boost";
    EXPECT_EQ(calculator->GetTotalBoostMultiplier(), 2);

    save->StartBoost(Kind(balance, "Boost2x1h"), 0, false);
    save->StartBoost(Kind(balance, "Boost2x4h"), 0, false);
    world.Tick(kFrame);
    EXPECT_EQ(ShownRunningCards().size(), 2u);
    EXPECT_EQ(calculator->GetTotalBoostMultiplier(), 8) << "(2 + 2) doubled";
    // "DoubleUp" was moved to the front when its card was made, and later cards go behind it.
    EXPECT_EQ(list->activeBoostsContainer->GetChild(0), &doubleUp->object());
}

TEST_F(BoostsListTest, AfterAnEndedRecordIsRemovedTheRunningOneMovesToAReusedCard) {
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{};
    save->StartBoost(Kind(balance, "Boost10x15m"), 0, false);  // 900 s
    // With the second Pass(600) the first boost has had 1200 s, more than its 900, and has ended.
    // The second has used 600 of its 3600 s, which leaves the 3000 checked at the end.
    Pass(600);
    save->StartBoost(Kind(balance, "Boost2x1h"), 0, false);
    Open();
    Pass(600);  // the first has ended, the second runs
    ASSERT_EQ(ShownRunningCards().size(), 1u);
    // The second record moves from position 1 to 0. Its card still points at 1, now past the end
    // of the one record left, so it ends, and the first record's card, free since that boost
    // ended, is set up again for position 0.
    save->EndBoost(0);  // the world map's collect-all
    world.Tick(kFrame);
    world.Tick(kFrame);
    const auto shown = ShownRunningCards();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->activeBoostIndex, 0);
    EXPECT_EQ(shown[0]->text_Title->text(), "Power Hour");
    EXPECT_EQ(list->activeBoosts.size(), 2u) << "cards are reused, not piled up";
    EXPECT_EQ(shown[0]->text_Time->text(), MyUtils::SecondsToTime(3000));
}

}  // namespace
}  // namespace orvane
