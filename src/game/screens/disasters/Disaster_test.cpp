/*
 * Follows a mission card from its seed to the collected rewards, checking the card's parts, the
 * saved data, the backend requests and the overlay together. Some tests make cards directly with
 * Card, which needs no overlay; the others go through StartOffer or ReadyMission, which open the
 * screen and press Start as a player would. Backend answers are given by hand, so a test can look
 * at the state between a request and its answer, or close the screen in that gap.
 */
#include "game/screens/disasters/Disaster.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/kit/rewards/DisasterRewardBoost.h"
#include "game/kit/rewards/RewardsContainer.h"
#include "game/screens/disasters/DisasterFixture_test.h"

namespace orvane {
namespace {

using testing::DisasterFixture;
using testing::kFrame;

constexpr const char* kGem = "emoji:\xF0\x9F\x92\x8E";
constexpr const char* kGift = "emoji:\xF0\x9F\x8E\x81";

// Adds ways to bring a card into a given state: alone, started from an offer, or ready to collect.
class DisasterTest : public DisasterFixture {
protected:
    // The country list is static and keeps what an earlier test left in it. Cards made without an
    // overlay get no refill from OnShow, so it is reset here.
    DisasterTest() {
        container = world.CreateObject("Cards");
        DisasterReliefOverlay::countriesCopy = data.countries;
    }
    Disaster* Card(int32_t seed, bool isActive) {
        SceneObject* made =
            world.CreateFromTemplate(DisasterTemplate(*context, LoginPrompt()), container);
        auto* card = made->GetComponent<Disaster>();
        // Init is followed by one frame, so the checks see the card after its regular update as
        // well.
        card->Init(seed, isActive);
        world.Tick(kFrame);
        return card;
    }
    // The card's state as its parts show it.
    struct Parts {
        // The order matters: PartsOf and the expected values below fill these six by position.
        bool duration, countdown, completed, inProgress, start, collect;
        // Lets a whole card be compared in one expectation, so a part that is wrongly shown fails
        // as surely as one that is missing.
        bool operator==(const Parts&) const = default;
    };
    static Parts PartsOf(const Disaster& c) {
        return {Shown(c.duration),       Shown(c.countdown),    Shown(c.completed),
                Shown(c.inProgressAnim), Shown(c.button_Start), Shown(c.button_Collect)};
    }
    // Offers three seeds, starts the one at `index` and leaves it running.
    Disaster* StartOffer(size_t index) {
        // The seeds are drawn only if the save holds no offers and no running mission, so a caller
        // that repeats this has to clear both first. Index 1 then stands for seed 22.
        nextSeeds = {11, 22, 33};
        overlay = Open();
        cards = overlay->Cards();
        EXPECT_EQ(cards.size(), 3u);
        Disaster* card = cards[index];
        card->button_Start->onClick.Emit();
        world.Tick(kFrame);
        return card;
    }
    // Starts the second offer and runs it to the end.
    Disaster* ReadyMission() {
        Disaster* card = StartOffer(1);
        // Passing exactly the remaining time brings it to 0, which is what makes the mission
        // ready.
        Pass(save->data.activeDisaster->timeRemaining);
        return card;
    }

    SceneObject* container = nullptr;
    DisasterReliefOverlay* overlay = nullptr;
    // Plain pointers taken when the screen opened. Once a mission is started the other cards are
    // destroyed, so only the started one may still be used.
    std::vector<Disaster*> cards;
};

TEST_F(DisasterTest, ACardShowsWhatItsSeedYields) {
    struct Case {
        int32_t seed;
        DisasterCategory category;
        std::string firstLine;  // empty: the boost line of the first reward
    };
    // One seed for each of three categories; between them they cover a boost and two gem amounts
    // as the openly shown reward.
    const Case cases[] = {
        {1, DisasterCategory::Legendary, ""},
        {2, DisasterCategory::Rare, std::string(kGem) + "|Up to 75"},
        {7, DisasterCategory::Common, std::string(kGem) + "|Up to 25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        log.Clear();
        SeededGenerator rng;
        // Derived a second time with a generator of its own, so the card must depend on the seed
        // and the data alone to agree.
        const DerivedDisaster derived = DeriveDisasterRewards(c.seed, data, rng);
        Disaster* card = Card(c.seed, false);
        EXPECT_EQ(card->category, static_cast<int32_t>(c.category));
        EXPECT_EQ(card->rewards, derived.rewards);

        std::vector<std::string> expected;
        if (c.firstLine.empty()) {
            const auto& boost =
                balance.timedBoostData.GetBoostFromItemId(derived.rewards[0].itemId);
            // Lines joins a line's picture and text with a bar, so the expected value is built the
            // same way from the boost data.
            expected.push_back(boost.iconReward + "|" + BoostFactorText(boost.multiplier));
        } else {
            expected.push_back(c.firstLine);
        }
        // Only the first reward is shown openly.
        for (size_t i = 1; i < derived.rewards.size(); ++i) {
            expected.push_back(std::string(kGift) + "|Random");
        }
        EXPECT_EQ(Lines(*card), expected);
        // The hidden rewards are in the log too, so the loop covers every derived reward and not
        // just the first.
        for (const Reward& r : derived.rewards) {
            EXPECT_TRUE(log.Contains("Reward Item: " + r.itemId));
            EXPECT_TRUE(log.Contains("Reward Currency: " + std::to_string(r.superCurrencyMax)));
        }

        // "KIND | Country", a kind the country can have, and its picture.
        const std::string type = Text(card->text_Type);
        const size_t bar = type.find(" | ");
        ASSERT_NE(bar, std::string::npos) << type;
        const std::string kind = type.substr(0, bar);
        // Skips the three characters of the separator: a space, the bar and another space.
        const std::string country = type.substr(bar + 3);
        // The country and kind are not fixed in the cases. Any pair that the data allows passes,
        // but the picture has to belong to the kind that was found.
        bool possible = false;
        for (const CountryAndDisasters& entry : data.countries) {
            for (const DisasterType t : entry.possibleDisasterTypes) {
                if (entry.countryName == country && DisasterTypeTitle(t) == kind) {
                    possible = true;
                    EXPECT_EQ(card->disasterIcon->sprite, data.IconFor(t));
                }
            }
        }
        EXPECT_TRUE(possible) << type;
        // The category doubles as the index into the durations, so the order of the two has to
        // match.
        EXPECT_EQ(Text(card->text_Duration), MyUtils::SecondsToTime(static_cast<float>(
                                                 data.durations[static_cast<size_t>(c.category)])));
        EXPECT_EQ(PartsOf(*card), (Parts{true, false, false, false, true, false}));
    }
}

TEST_F(DisasterTest, TheStateTableOfARunningAndAReadyCard) {
    struct Case {
        float timeRemaining;
        DisasterState state;
        Parts parts;
    };
    // The parts read duration, countdown, completed, in progress, Start, Collect. With 100 seconds
    // left just the countdown and the progress badge are on; at 0 the completed badge and the
    // buttons take over.
    const Case cases[] = {
        {100, DisasterState::Active, {false, true, false, true, false, false}},
        {0, DisasterState::Finished, {false, false, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeRemaining);
        // Saved before the card is made, with the same seed 7, because the card is told it is the
        // active one and takes its time from the save.
        save->data.activeDisaster = DisasterSaveData(7, c.timeRemaining);
        Disaster* card = Card(7, true);
        EXPECT_EQ(card->state, c.state);
        EXPECT_EQ(PartsOf(*card), c.parts);
        if (c.state == DisasterState::Active) {
            EXPECT_EQ(Text(card->text_Countdown), MyUtils::SecondsToTime(100));
        }
    }
}

TEST_F(DisasterTest, CardsTakeDifferentCountriesAndAnEmptyListIsRefilled) {
    std::set<std::string> countries;
    for (size_t i = 0; i < data.countries.size(); ++i) {
        const std::string type = Text(Card(static_cast<int32_t>(100 + i), false)->text_Type);
        countries.insert(type.substr(type.find(" | ") + 3));
    }
    // The set drops repeated names, so its size matches the number of countries only if each card
    // took a different one.
    EXPECT_EQ(countries.size(), data.countries.size()) << "no two cards share a country";
    ASSERT_TRUE(DisasterReliefOverlay::countriesCopy.empty());

    // One card more than there are countries still gets one, from a refilled list.
    const std::string type = Text(Card(999, false)->text_Type);
    EXPECT_NE(type.find(" | "), std::string::npos) << type;
    // The refill brings back the full list and the new card takes one country from it, which
    // leaves one fewer than the data has.
    EXPECT_EQ(DisasterReliefOverlay::countriesCopy.size(), data.countries.size() - 1);
}

TEST_F(DisasterTest, StartingDropsTheOtherOffersAndSavesUnlessTheSaveIsDueAnyway) {
    struct Case {
        float sinceLastSave;
        size_t saves;
    };
    // The two times lie on either side of the limit: at 58.5 seconds since the last save starting
    // sends a save of its own, at 59 it leaves that to the save about to come.
    for (const Case c : {Case{58.5f, 1}, Case{59, 0}}) {
        SCOPED_TRACE(c.sinceLastSave);
        // Undoes the previous round: without empty offers and a closed overlay, StartOffer would
        // find the running mission instead of drawing three seeds.
        backend.update.requests.clear();
        save->data.activeDisaster.reset();
        save->data.disasterSeeds.clear();
        CloseOverlay();
        // Set before the start, since it is the age of the last save at the moment of the click
        // that decides.
        PlayerSaveData::timeSinceLastSave = c.sinceLastSave;
        Disaster* card = StartOffer(1);
        EXPECT_TRUE(save->data.disasterSeeds.empty());
        ASSERT_TRUE(save->data.activeDisaster);
        EXPECT_EQ(save->data.activeDisaster->seed, 22);
        EXPECT_EQ(save->data.activeDisaster->timeRemaining,
                  static_cast<float>(data.durations[static_cast<size_t>(card->category)]));
        EXPECT_EQ(backend.update.requests.size(), c.saves);
        world.Tick(kFrame);
        EXPECT_EQ(overlay->Cards(), std::vector<Disaster*>{card}) << "the other offers go";
        EXPECT_EQ(card->state, DisasterState::Active);
        EXPECT_EQ(overlay->state, DisastersState::InProgress);
    }
}

TEST_F(DisasterTest, AMissionRunsDownAndIsCollectedThroughTheScript) {
    Disaster* card = StartOffer(1);
    const float duration = save->data.activeDisaster->timeRemaining;
    // Leaves 10 seconds, so the countdown text can be checked against a known value.
    Pass(duration - 10);
    EXPECT_EQ(card->state, DisasterState::Active);
    EXPECT_EQ(Text(card->text_Countdown), MyUtils::SecondsToTime(10));
    // Emitting the click directly bypasses the hidden button, so this proves that the handler
    // itself refuses an unfinished mission.
    card->button_Collect->onClick.Emit();
    EXPECT_TRUE(backend.script.requests.empty()) << "not ready yet";
    Pass(10);
    EXPECT_EQ(card->state, DisasterState::Finished);
    EXPECT_TRUE(Shown(card->button_Collect));
    EXPECT_EQ(overlay->state, DisastersState::Completed);

    card->button_Collect->onClick.Emit();
    ASSERT_EQ(backend.script.requests.size(), 1u);
    const auto& request = backend.script.requests[0];
    EXPECT_EQ(request.FunctionName, "collectDisasterRewardsNew");
    // The seed is the second of the three that StartOffer supplies, since the mission was started
    // from index 1.
    EXPECT_EQ(request.FunctionParameter, (backend::JsonText{R"({"seed":22})"}));
    EXPECT_EQ(request.GeneratePlayStreamEvent, true);
    EXPECT_FALSE(Shown(card->button_Collect));
    // The button is hidden by now, so the handler is called straight away to show that a pending
    // request blocks a second one.
    card->OnClickCollect();
    EXPECT_EQ(backend.script.requests.size(), 1u) << "one collection at a time";

    // Copied before the answer arrives, because a successful collection sends the card to its
    // destruction.
    const std::vector<Reward> rewards = card->rewards;
    AnswerScript("true");
    EXPECT_FALSE(save->data.activeDisaster);
    EXPECT_EQ(save->data.timeRemainingBeforeDisastersRepopulate, 3600);
    EXPECT_EQ(save->data.disastersCompleted, 1);
    EXPECT_EQ(backend.inventory.requests.size(), 1u) << "the granted rewards are fetched";
    EXPECT_TRUE(log.Contains("Success"));
    EXPECT_TRUE(log.Contains("Display rewards"));
    SceneObject* presentation = Root("RewardsOverlay");
    ASSERT_NE(presentation, nullptr);
    EXPECT_EQ(presentation->GetComponent<RewardsContainer>()->rewards, rewards);
    // The claim already empties the screen through WaitToPopulate, but the thanks is switched on
    // in OnFrame, so one more frame is needed.
    world.Tick(kFrame);
    EXPECT_TRUE(overlay->Cards().empty());
    EXPECT_EQ(overlay->state, DisastersState::NoneAvailable);
    EXPECT_TRUE(Shown(overlay->state_Collected));
}

TEST_F(DisasterTest, AFalseAnswerStillEndsAndCountsTheMissionButShowsNothing) {
    Disaster* card = ReadyMission();
    card->button_Collect->onClick.Emit();
    AnswerScript("false");
    EXPECT_FALSE(save->data.activeDisaster);
    EXPECT_EQ(save->data.timeRemainingBeforeDisastersRepopulate, 3600);
    EXPECT_EQ(save->data.disastersCompleted, 1);
    EXPECT_TRUE(log.Contains("Failure"));
    EXPECT_EQ(Root("RewardsOverlay"), nullptr);
    EXPECT_TRUE(backend.inventory.requests.empty());
    // No claim signal comes with this answer, so DisplayRewards does not run. The next frame finds
    // the saved wait above 0 and OnFrame itself clears the cards.
    world.Tick(kFrame);
    EXPECT_TRUE(overlay->Cards().empty());
    EXPECT_EQ(overlay->state, DisastersState::NoneAvailable);
}

TEST_F(DisasterTest, ABackendErrorLeavesTheMissionReadyForAnotherTry) {
    Disaster* card = ReadyMission();
    card->button_Collect->onClick.Emit();
    // Fails the pending request itself, which is different from an answer of false: here the
    // mission has to survive.
    backend.script.Fail(backend::PlayFabError::Local(backend::PlayFabErrorCode::ConnectionError, 0,
                                                     "", "Connection refused"));
    world.Tick(kFrame);
    ASSERT_TRUE(save->data.activeDisaster);
    // Still at 0 and not restarted, so the player can collect again without waiting.
    EXPECT_EQ(save->data.activeDisaster->timeRemaining, 0);
    EXPECT_EQ(save->data.disastersCompleted, 0);
    EXPECT_EQ(card->state, DisasterState::Finished);
    EXPECT_TRUE(Shown(card->button_Collect));
    EXPECT_FALSE(card->collected);
    // If this stayed set, the next click would be refused as a collection in progress and the
    // retry below would send nothing.
    EXPECT_FALSE(card->collectingInProgress);
    EXPECT_EQ(LoginPrompts(), 1);
    EXPECT_FALSE(log.Errors().empty()) << "the error is logged";
    EXPECT_EQ(overlay->Cards(), std::vector<Disaster*>{card});

    card->button_Collect->onClick.Emit();
    EXPECT_EQ(backend.script.requests.size(), 2u) << "the retry is a new request";
}

TEST_F(DisasterTest, CollectingWhileLoggedOutOnlyShowsTheLoginPrompt) {
    Disaster* card = ReadyMission();
    // Logged out only after the mission is ready, so it is the login check and not the remaining
    // time that stops the request.
    backend.loggedIn = false;
    card->button_Collect->onClick.Emit();
    EXPECT_EQ(LoginPrompts(), 1);
    EXPECT_TRUE(backend.script.requests.empty());
    EXPECT_FALSE(card->collected);
    ASSERT_TRUE(save->data.activeDisaster);
}

TEST_F(DisasterTest, AnAnswerAfterTheScreenClosedStillEndsTheMission) {
    Disaster* card = ReadyMission();
    card->button_Collect->onClick.Emit();
    // Closed between request and answer, so the card and overlay are gone when the reply comes.
    // The save must be updated without relying on either of them.
    CloseOverlay();
    AnswerScript("true");
    EXPECT_FALSE(save->data.activeDisaster) << "it must not be collectable twice";
    EXPECT_EQ(save->data.disastersCompleted, 1);
    // The granted rewards are still fetched, although no presentation is there to show them.
    EXPECT_EQ(backend.inventory.requests.size(), 1u);
}

}  // namespace
}  // namespace orvane
