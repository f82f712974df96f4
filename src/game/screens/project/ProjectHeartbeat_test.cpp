/*
 * Drives the project screen's heartbeat component through a real World with a fake backend, a
 * settable device clock and a captured log, and checks what it pays, saves, schedules and shows.
 * The base fixture builds two games in the same state: the heartbeat plays one, while the other
 * works out the amount an absence should pay. A test makes the component on an inactive object,
 * wires its fields, activates it and ticks the world. The first tick, often of zero length,
 * carries out the first activation, so whatever that step reads has to be set before it. Derived
 * fixtures add trucks, gift cards and menu objects to the same base.
 */
#include "game/screens/project/ProjectHeartbeat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameEvent.h"
#include "core/Log.h"
#include "engine/World.h"
#include "engine/platform/Random.h"
#include "game/calculator/CalculatorFixture.h"
#include "game/context/ContextFixture.h"
#include "game/data/AchievementData.h"
#include "game/data/MyUtils.h"
#include "game/data/NumberFormat.h"
#include "game/kit/PopupContainer.h"
#include "game/kit/WorldMapLink.h"
#include "game/rules/SeededRandom.h"
#include "game/screens/donations/DonationPopup.h"
#include "game/screens/donations/DonationScreens.h"
#include "game/screens/donations/RewardPopup.h"
#include "game/screens/trucks/Helicopter.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/Globals.h"
#include "game/state/PlayerSaveDataPersistence.h"
#include "game/state/SaveFileWriter.h"
#include "platform/backend/FakeBackendClient_test.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using backend::PlayFabError;
using backend::PlayFabErrorCode;
using backend::testing::FakeBackendClient;

// Counts how often the event it listens to is raised. SetUp registers one on the event that shows
// the project name.
struct Counter : GameEventReceiver {
    int raised = 0;
    void OnEventRaised() override { ++raised; }
};

// The order of the members matters. C++ builds them from top to bottom and destroys them in
// reverse, so the log list exists before the games that write to it, and the context is destroyed
// after the world.
class HeartbeatTest : public ::testing::Test {
protected:
    // Keeps the sink that was installed before and passes lines on to it, so the normal output
    // still appears. It returns a bool merely so that a member initializer can call it during
    // construction.
    bool InstallLog() {
        logsSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            logs.emplace_back(line);
            if (logsSink_) {
                logsSink_(level, line);
            }
        });
        return true;
    }
    void SetUp() override {
        // The helpers reset here keep static state, which outlives a test within the same process.
        // Without the reset, a client, a video flag or a half-run save timer from one test would
        // steer the next.
        PlayfabUtils::ResetForTests();
        PlayfabUtils::SetGameClock([this] { return gameClock; });
        Globals::debugLog.clear();
        Globals::playingVideo = false;
        PlayerSaveData::timeSinceLastSave = 0;
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal. The fresh folder keeps one test's save file away from
        // another's.
        char pattern[] = "/tmp/orvane-heartbeat-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        // Both games get the same treatment, so that the twin's calculator arrives at the amount
        // the heartbeat should pay.
        Played(game);
        Played(twin);
        game.save->SetPersistentDataPath(folder);
        projectName.RegisterListener(&nameShown);
        // Drops the lines logged while the games were built, so that counts and order checks begin
        // with the test's own steps.
        logs.clear();
    }
    void TearDown() override {
        // Pending writes are finished first, while their folder and the log sink of this test
        // still exist.
        SaveFileWriter::Shared().Flush();
        // The installed sink captures this fixture, so the previous one has to be back before the
        // fixture is destroyed.
        Log::SetSink(std::move(logsSink_));
        PlayfabUtils::ResetForTests();
        // With an error code the removal reports failure through it instead of throwing, so a
        // folder that cannot be removed does not fail the test.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A project played past its start: phases 1 to 3 levelled, phase 1 with a helper (so it
    // earns while the player is away), all three timers unlocked.
    static void Played(testing::CalculatorWorld& w) {
        w.save->hasLoadedOnce = true;
        w.Phase(1).helperLevel = 1;
        w.Phase(2).level = 1;
        w.Phase(3).level = 1;
        // Sets the project's last active time to the game's present, the point from which the
        // tests measure an absence.
        w.save->GetCurrentProject().StillActive();
        // The last donation lies 100 s back, so the donation timer has a head start: an absence of
        // 4 s leaves it at 104, one of 3600 s at 3700.
        w.save->data.lastDonationTime = JsonDateTime::From(w.now.AddSeconds(-100));
    }
    // What the calculator pays for an absence, worked out on an identical game.
    double Expected(float seconds) {
        // Changes the twin: the call also runs its timers down. Call it once for an absence, in
        // the order the game meets them, or the two games drift apart.
        return twin.calc->GetCurrencyEarnedAndReduceTimers(seconds, true);
    }
    ProjectSaveData& Project() { return game.save->GetCurrentProject(); }
    DateTime LastActive() { return Project().lastActiveTime(); }

    ProjectHeartbeat* Make(bool loggedIn) {
        if (loggedIn) {
            PlayfabUtils::SetClient(&backend);
        }
        SceneObject* object = world.CreateObject("ProjectHeartbeat");
        // Inactive while the fields are filled in, so that activation does not run with a missing
        // clock, random source or login hook. Further fields can still be set between this
        // method's return and the first tick. Passing false for the login installs no client but
        // does not remove one set earlier.
        object->SetActive(false);
        auto* heartbeat = object->AddComponent<ProjectHeartbeat>(Context());
        heartbeat->showProjectNameEvent = &projectName;
        heartbeat->SetRandom(&random);
        heartbeat->SetDeviceClock([this] { return device; });
        heartbeat->playfabLogin = [this] { ++logins; };
        object->SetActive(true);
        return heartbeat;
    }
    // Runs the first activation without moving time on.
    ProjectHeartbeat* Start(bool loggedIn, double secondsAway = 0) {
        // The device clock is put this far past the last active time. Offline, that difference is
        // the absence. Logged in, the clock matters when the time request fails.
        device = LastActive().AddSeconds(secondsAway);
        ProjectHeartbeat* heartbeat = Make(loggedIn);
        world.Tick(0);
        return heartbeat;
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(logs.begin(), logs.end(), line));
    }
    // The context over the played game, its sound service in the test's world.
    const GameContext& Context() {
        // Built on first use because the member is declared ahead of the world and the games,
        // which it takes by reference and which do not exist yet when its own turn comes.
        if (!context) {
            context = std::make_unique<TestContext>(world, *game.save, *game.calc);
        }
        return *context;
    }
    // An object with no content is enough, as the tests look at whether the screen exists and at
    // its name.
    static ObjectTemplate TestScreen() {
        return ObjectTemplate("WelcomeBack", [](SceneObject&) {});
    }

    std::vector<std::string> logs;
    Log::Sink logsSink_;
    bool logInstalled = InstallLog();      // before the games below, which log as they are made
    std::unique_ptr<TestContext> context;  // outlives the world that uses it
    World world;
    // The heartbeat plays this game. The twin below is changed by Expected alone once SetUp is
    // done.
    testing::CalculatorWorld game;
    testing::CalculatorWorld twin;
    FakeBackendClient backend;
    // A fixed seed makes the drawn gaps the same on each run.
    Random random{99};
    GameEvent projectName{"showProjectNameEvent"};
    Counter nameShown;
    DateTime device;
    // Stands for the running game's own clock. The tests find 12.5 again in the time noted beside
    // a server answer and in the "Time since start" line.
    float gameClock = 12.5f;
    int logins = 0;
    std::string folder;
};

TEST_F(HeartbeatTest, FirstActivationPreparesTheScreen) {
    game.boosts.boosts[1].availableAsAdReward = true;
    game.boosts.boosts[3].availableAsAdReward = true;
    for (SinglePhaseData& phase : game.phases.phases) {
        for (BonusData& bonus : phase.bonuses) {
            bonus.level = 100;  // nothing the menu could offer yet
        }
    }
    SceneObject* bonusButton = world.CreateObject("bonusButton");
    SceneObject* prestigeAlert = world.CreateObject("prestigeAlert");
    device = LastActive();
    ProjectHeartbeat* heartbeat = Make(false);
    heartbeat->bonusButton = MakeRef(bonusButton);
    heartbeat->prestigeAlert = MakeRef(prestigeAlert);
    world.Tick(0);
    // The list holds the indices of the boosts flagged above, in ascending order.
    EXPECT_EQ(heartbeat->rewardBoostIndices, (std::vector<int32_t>{1, 3}));
    EXPECT_FALSE(bonusButton->active());
    EXPECT_FALSE(prestigeAlert->active());
    // The gap is drawn from a half-open range: the minimum can come up, the maximum cannot, hence
    // GE against one bound and LT against the other.
    const struct {
        const DelayedReward& timer;
        int32_t min, max, phase;
    } timers[] = {{heartbeat->helicopterReward, 20, 60, 2},
                  {heartbeat->donationReward, 240, 360, 3},
                  {heartbeat->adReward, 700, 1000, 3}};
    for (const auto& t : timers) {
        EXPECT_EQ(t.timer.gapMin, t.min);
        EXPECT_EQ(t.timer.gapMax, t.max);
        EXPECT_EQ(t.timer.unlockedAtPhase, t.phase);
        EXPECT_GE(t.timer.gap, static_cast<float>(t.min));
        EXPECT_LT(t.timer.gap, static_cast<float>(t.max));
    }
    // Offline at the start: the device clock stands in, and no new login is started.
    EXPECT_EQ(Count("Not logged in, offline welcome back"), 1);
    EXPECT_EQ(logins, 0);
}

TEST_F(HeartbeatTest, ABrandNewProjectShowsItsNameAndNoWelcomeBack) {
    // An unlevelled phase 2 is enough to make the project count as brand new, even though phases 1
    // and 3 stay levelled. The hour away is then neither credited nor asked about.
    game.Phase(2).level = 0;
    Start(true, 3600);
    EXPECT_EQ(nameShown.raised, 1);
    EXPECT_TRUE(backend.time.requests.empty());
    EXPECT_EQ(Count("Welcome back, seconds missed: 3600"), 0);
    EXPECT_EQ(Project().pendingWelcomeBackCurrency, 0);
}

TEST_F(HeartbeatTest, NothingHappensWhileACharityVideoPlays) {
    // The flag is up during the first activation, so the welcome back is skipped as a whole: no
    // time request, no name and no credit for the hour.
    Globals::playingVideo = true;
    Start(true, 3600);
    Globals::playingVideo = false;
    EXPECT_TRUE(backend.time.requests.empty());
    EXPECT_EQ(nameShown.raised, 0);
    EXPECT_EQ(Project().pendingWelcomeBackCurrency, 0);
}

TEST_F(HeartbeatTest, AShortAbsenceCreditsNothingAndMovesOnlyTheDonationTimer) {
    const double before = game.save->AvailableCurrency();
    ProjectHeartbeat* heartbeat = Start(false, 4);
    EXPECT_EQ(game.save->AvailableCurrency(), before);
    EXPECT_EQ(Project().pendingWelcomeBackCurrency, 0);
    // The 100 s since the last donation plus the 4 s away. The other two timers have no time of
    // their own in the save and stay at 0.
    EXPECT_EQ(heartbeat->donationReward.timeSinceLast, 104);
    EXPECT_EQ(heartbeat->adReward.timeSinceLast, 0);
    EXPECT_EQ(heartbeat->helicopterReward.timeSinceLast, 0);
    EXPECT_EQ(nameShown.raised, 0);
}

TEST_F(HeartbeatTest, AbsencesArePaidAtOnceOrThroughTheWelcomeBackScreen) {
    // Two things decide how an absence is paid. Up to 29 s goes straight to the balance, while 30
    // s or more becomes pending. An older pending amount also sends a short absence there: with
    // 500 waiting, 20 s away leaves 500 plus the new earnings. The prefab decides whether a screen
    // appears, not whether the amount is pending.
    const struct {
        const char* name;
        double away;
        double olderPending;
        bool withScreen;
        bool paidAtOnce;
    } cases[] = {
        {"20 s, nothing pending", 20, 0, false, true},
        {"29 s, nothing pending", 29, 0, true, true},
        {"30 s without a screen", 30, 0, false, false},
        {"30 s with a screen", 30, 0, true, false},
        {"an hour with a screen", 3600, 0, true, false},
        {"20 s with an older amount", 20, 500, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts later, from a project that was active until now; the twin has
        // run down the same timers so far.
        game.now = game.now.AddSeconds(3600);
        Project().StillActive();
        nameShown.raised = 0;
        Project().pendingWelcomeBackCurrency = c.olderPending;
        const double before = game.save->AvailableCurrency();
        // Asked for before the activation but applied to the twin in the same sequence as the
        // cases, so both games have run down equal timers when the next case begins.
        const double earned = Expected(static_cast<float>(c.away));
        ASSERT_GT(earned, 0);
        device = LastActive().AddSeconds(c.away);
        ProjectHeartbeat* heartbeat = Make(false);
        if (c.withScreen) {
            heartbeat->welcomeBackPrefab = TestScreen();
        }
        world.Tick(0);
        EXPECT_EQ(nameShown.raised, 0);
        // The absence counts towards the next video offer but brings the next truck no closer.
        EXPECT_EQ(heartbeat->adReward.timeSinceLast, static_cast<float>(c.away));
        EXPECT_EQ(heartbeat->helicopterReward.timeSinceLast, 0);
        if (c.paidAtOnce) {
            EXPECT_EQ(game.save->AvailableCurrency(), before + earned);
            EXPECT_EQ(Project().pendingWelcomeBackCurrency, 0);
            EXPECT_FALSE(heartbeat->welcomeBack);
        } else {
            // A pending amount leaves the balance alone until it is collected.
            EXPECT_EQ(game.save->AvailableCurrency(), before);
            EXPECT_EQ(Project().pendingWelcomeBackCurrency, c.olderPending + earned);
            EXPECT_EQ(static_cast<bool>(heartbeat->welcomeBack), c.withScreen);
            if (c.withScreen) {
                EXPECT_EQ(heartbeat->welcomeBack->name(), "WelcomeBack");
            }
        }
        if (SceneObject* screen = heartbeat->welcomeBack.Get()) {
            world.Destroy(screen);
        }
        // The tick completes the removal, so the next case does not run with two heartbeats paying
        // into one game.
        world.Destroy(&heartbeat->object());
        world.Tick(0);
        // A leftover amount would push the next short absence onto the pending path.
        Project().pendingWelcomeBackCurrency = 0;
    }
}

TEST_F(HeartbeatTest, ASecondWelcomeBackReplacesTheScreenAndKeepsTheAmount) {
    ProjectHeartbeat* heartbeat = Make(false);
    // Set before the first tick, because the screen is made during the first activation. That is
    // why this test calls Make and not Start.
    heartbeat->welcomeBackPrefab = TestScreen();
    device = LastActive().AddSeconds(3600);
    world.Tick(0);
    // A Ref turns false once its object is destroyed, which is how the replaced screen is
    // recognised further down.
    const Ref<SceneObject> first = heartbeat->welcomeBack;
    ASSERT_TRUE(first);
    const double pending = Project().pendingWelcomeBackCurrency;
    // Back again 100 s later (the frames had moved the project on in between).
    game.now = game.now.AddSeconds(50);
    world.Tick(0);
    device = device.AddSeconds(100);
    heartbeat->WelcomeBack(false);
    world.Tick(0);
    EXPECT_FALSE(first);
    ASSERT_TRUE(heartbeat->welcomeBack);
    // Greater and not equal: the first amount was not collected, so it stays and the second
    // absence is added to it.
    EXPECT_GT(Project().pendingWelcomeBackCurrency, pending);
}

// A script that moved the trusted clock on resumes against the moved time: the span is
// credited as any absence, without a server time that would not know of the move; a project
// only just started still only shows its name.
TEST_F(HeartbeatTest, AResumeAtAMovedTrustedTimeCreditsTheSpanWithoutTheServer) {
    ProjectHeartbeat* heartbeat = Start(true);
    heartbeat->welcomeBackPrefab = TestScreen();
    ASSERT_EQ(backend.time.requests.size(), 1u);
    // Answering with the last active time settles the start as an absence of zero, so what follows
    // is credited to the moved clock alone.
    backend.time.Succeed({LastActive()});
    const double earned = Expected(3 * 3600);
    // 3 * 3600 = 10800 s, the number the log line has to show. The time handed in takes the place
    // of a server answer, so the request count stays at 1.
    heartbeat->WelcomeBackAt(LastActive().AddSeconds(3 * 3600));
    EXPECT_EQ(backend.time.requests.size(), 1u) << "no server time asked for";
    EXPECT_EQ(Count("Welcome back, seconds missed: 10800"), 1);
    EXPECT_EQ(Project().pendingWelcomeBackCurrency, earned);
    EXPECT_TRUE(heartbeat->welcomeBack);
    // The moved time is also kept as the last time received, so later calculations start from it.
    EXPECT_EQ(PlayfabUtils::lastTimeRecieved, LastActive().AddSeconds(3 * 3600));

    // Puts the project back to just started. The next move of 7200 s then raises the name event
    // and leaves the pending amount at 0.
    game.Phase(2).level = 0;
    Project().pendingWelcomeBackCurrency = 0;
    heartbeat->WelcomeBackAt(LastActive().AddSeconds(7200));
    EXPECT_EQ(nameShown.raised, 1);
    EXPECT_EQ(Project().pendingWelcomeBackCurrency, 0);
}

TEST_F(HeartbeatTest, WhileTheServerTimeIsAwaitedEarningGoesOnAndTheClocksStand) {
    ProjectHeartbeat* heartbeat = Start(true);
    ASSERT_EQ(backend.time.requests.size(), 1u);
    EXPECT_TRUE(heartbeat->waitingForWelcomeBack);
    const DateTime lastActive = LastActive();
    const double before = game.save->AvailableCurrency();
    // 120 frames of a quarter second make 30 s of play with the request still open.
    for (int i = 0; i < 120; ++i) {
        game.now = game.now.AddSeconds(0.25);
        world.Tick(0.25f);
    }
    EXPECT_GT(game.save->AvailableCurrency(), before);
    // The last active time has to stand still, since the absence is measured from it once the
    // answer arrives. The save timer stands as well, so no save falls into the wait.
    EXPECT_EQ(LastActive(), lastActive);
    EXPECT_EQ(PlayerSaveData::timeSinceLastSave, 0);

    // The server's time equals the last active time plus the 30 s just played, so the absence left
    // to credit is zero.
    backend.time.Succeed({lastActive.AddSeconds(30)});
    EXPECT_FALSE(heartbeat->waitingForWelcomeBack);
    EXPECT_EQ(PlayfabUtils::lastTimeRecieved, lastActive.AddSeconds(30));
    EXPECT_EQ(PlayfabUtils::lastTimeRecievedAt, 12.5f);
    EXPECT_EQ(PlayfabUtils::lastWelcomeBackTime, lastActive);
    world.Tick(0.25f);
    EXPECT_EQ(LastActive(), game.now);
    // Counts the one frame since the answer; the 30 s of waiting are not made up for.
    EXPECT_EQ(PlayerSaveData::timeSinceLastSave, 0.25f);
}

// The frames earn while the server time is awaited and the last active time stands, so the
// catch-up must leave out the seconds the frames already paid: the absence and the wait
// together are credited once, whichever way the time answer ends.
class DelayedTimeTest : public HeartbeatTest,
                        public ::testing::WithParamInterface<std::tuple<double, bool>> {};

// The parameters are the absence in seconds and whether the server answers or fails. A wait of 10
// s follows the absence, and the total credited must match a single absence of both together.
TEST_P(DelayedTimeTest, TheWaitIsCreditedOnce) {
    const auto [absence, answered] = GetParam();
    constexpr double kWait = 10;
    const double once = Expected(static_cast<float>(absence + kWait));
    // What a faulty catch-up would credit, with the wait paid by the frames and again by the
    // answer. The second call carries on from the state in which the first left the twin.
    const double twice = once + Expected(static_cast<float>(kWait));
    const double tolerance = once * 1e-6;
    // Guards the test itself: the right and the doubled result have to lie at least 100 tolerances
    // apart, or the closing comparison could accept either.
    ASSERT_GT(twice - once, 100 * tolerance) << "the test could not tell double crediting apart";

    const DateTime lastActive = LastActive();
    const double before = game.save->AvailableCurrency();
    // The device clock is set to the end of the wait, the same moment the server would report. A
    // failed request falls back to it, so both outcomes expect the same credit.
    ProjectHeartbeat* heartbeat = Start(true, absence + kWait);
    // The frames begin at the moment the player returns, which is the absence past the last active
    // time.
    game.now = lastActive.AddSeconds(absence);
    ASSERT_TRUE(heartbeat->waitingForWelcomeBack);
    // 40 frames of 0.25 s are the 10 s of kWait.
    for (int i = 0; i < 40; ++i) {
        game.now = game.now.AddSeconds(0.25);
        world.Tick(0.25f);
    }
    EXPECT_GT(game.save->AvailableCurrency(), before) << "earning goes on while waiting";
    EXPECT_EQ(LastActive(), lastActive);
    const DateTime answer = lastActive.AddSeconds(absence + kWait);
    if (answered) {
        backend.time.Succeed({answer});
    } else {
        backend.time.Fail(PlayFabError::Local(PlayFabErrorCode::InternalServerError, 500,
                                              "Internal Server Error", "try later"));
    }
    EXPECT_FALSE(heartbeat->waitingForWelcomeBack);
    // For an absence of 20 s the answer lies 30 s past the last active time; less the 10 s the
    // frames have paid, 20 s remain to be reported.
    EXPECT_EQ(
        Count("Welcome back, seconds missed: " + FormatSingleDefault(static_cast<float>(absence))),
        1);
    // Adding the pending amount makes the sum hold on both paths: 20 s goes to the balance, while
    // 3600 s stays pending.
    const double credited =
        game.save->AvailableCurrency() - before + Project().pendingWelcomeBackCurrency;
    EXPECT_NEAR(credited, once, tolerance);
    // A later absence is counted from where the frames left off.
    world.Tick(0.25f);
    EXPECT_EQ(LastActive(), game.now);
}

// Three absences, each answered and failed, give six tests.
INSTANTIATE_TEST_SUITE_P(AbsenceThenWait, DelayedTimeTest,
                         ::testing::Combine(::testing::Values(0.0, 20.0, 3600.0),
                                            ::testing::Bool()),
                         [](const auto& param) {
                             // Test names may hold letters, digits and underscores, so the seconds
                             // are cast to int: 20.0 becomes away20Answered, whereas the double
                             // would bring a decimal point.
                             return "away" +
                                    std::to_string(static_cast<int>(std::get<0>(param.param))) +
                                    (std::get<1>(param.param) ? "Answered" : "Failed");
                         });

TEST_F(HeartbeatTest, AFailedTimeRequestFallsBackToTheDeviceClock) {
    // The three codes share the fallback and differ in what happens to the login. The first two
    // drop it and leave a line in the debug log; an internal server error does neither.
    const struct {
        PlayFabErrorCode code;
        const char* name;
        bool dropsLogin;
    } cases[] = {
        {PlayFabErrorCode::NotAuthenticated, "NotAuthenticated", true},
        {PlayFabErrorCode::ServiceUnavailable, "ServiceUnavailable", true},
        {PlayFabErrorCode::InternalServerError, "InternalServerError", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::debugLog.clear();
        logs.clear();
        // A fresh fake, as the case before may have left it logged out and with a request on
        // record.
        backend = FakeBackendClient();
        PlayfabUtils::SetClient(&backend);
        // 20 s is short enough to be paid at once, so the fallback shows up in the balance.
        device = LastActive().AddSeconds(20);
        const double before = game.save->AvailableCurrency();
        ProjectHeartbeat* heartbeat = Make(true);
        world.Tick(0);
        ASSERT_EQ(backend.time.requests.size(), 1u);
        // Started just before the failure, so the lines and the single error counted below come
        // from it and not from the activation.
        LogCapture errors;
        backend.time.Fail(PlayFabError::Local(c.code, 503, "Service Unavailable", "try later"));
        const std::vector<std::string> lines = errors.Texts();
        EXPECT_FALSE(heartbeat->waitingForWelcomeBack);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Not logged in, offline welcome back"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Welcome back, seconds missed: 20"), 1);
        EXPECT_GT(game.save->AvailableCurrency(), before);
        ASSERT_EQ(errors.Errors().size(), 1u);
        // rfind with position 0 can match at the very start alone, which makes it a test for a
        // prefix.
        EXPECT_EQ(errors.Errors()[0].rfind(std::string(c.name) + " :: ", 0), 0u)
            << errors.Errors()[0];
        EXPECT_EQ(Globals::debugLog,
                  c.dropsLogin ? "Failed to get time: " + std::string(c.name) + "\n" : "");
        EXPECT_EQ(backend.loggedIn, !c.dropsLogin);
        world.Destroy(&heartbeat->object());
        world.Tick(0);
        game.save->GetCurrentProject().StillActive();
    }
}

TEST_F(HeartbeatTest, GoingToTheBackgroundSavesOnceAndComingBackWelcomesOnce) {
    // The two notifications can arrive in either order. Both orders must lead to one save on
    // leaving and one time request on return.
    const struct {
        const char* name;
        bool focusFirst;
    } cases[] = {{"focus then pause", true}, {"pause then focus", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        backend = FakeBackendClient();
        ProjectHeartbeat* heartbeat = Start(true);
        // Settles the start with no absence, so the heartbeat is not still waiting for a time when
        // the game goes to the background.
        backend.time.Succeed({LastActive()});
        // The flags run in opposite senses: leaving is focus false and pause true, returning is
        // pause false and focus true.
        const auto away = [&] {
            c.focusFirst ? world.NotifyFocus(false) : world.NotifyPause(true);
            c.focusFirst ? world.NotifyPause(true) : world.NotifyFocus(false);
        };
        const auto back = [&] {
            c.focusFirst ? world.NotifyPause(false) : world.NotifyFocus(true);
            c.focusFirst ? world.NotifyFocus(true) : world.NotifyPause(false);
        };
        away();
        EXPECT_TRUE(heartbeat->isPaused);
        EXPECT_EQ(Count("Save data"), 1);
        // Nothing runs in the background.
        const double balance = game.save->AvailableCurrency();
        // A paused frame must not earn, since the time in the background is credited as an absence
        // on return and would be paid twice.
        world.Tick(0.25f);
        EXPECT_EQ(game.save->AvailableCurrency(), balance);
        back();
        EXPECT_FALSE(heartbeat->isPaused);
        // One request from the start and one from the return; the second notification of the pair
        // adds none. Coming back does not save either.
        EXPECT_EQ(backend.time.requests.size(), 2u);
        EXPECT_EQ(Count("Save data"), 1);
        world.Destroy(&heartbeat->object());
        world.Tick(0);
    }
}

TEST_F(HeartbeatTest, AnOfflineResumeStartsANewLogin) {
    Start(false);
    world.NotifyFocus(false);
    EXPECT_EQ(logins, 0);
    world.NotifyFocus(true);
    // Unlike the first activation, a resume without a login calls the login hook. The welcome back
    // goes ahead offline in the meantime, which gives the second log line.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(Count("Not logged in, offline welcome back"), 2);
}

TEST_F(HeartbeatTest, TheStateIsSavedEveryMinute) {
    Start(false);
    // 240 frames of 0.25 s reach exactly 60 s, which is not yet enough. The next frame passes the
    // limit at 60.25 and saves. Quarter seconds are exact in binary, so no rounding blurs the
    // boundary.
    for (int i = 0; i < 240; ++i) {
        world.Tick(0.25f);
    }
    EXPECT_EQ(Count("Save data"), 0);
    world.Tick(0.25f);
    EXPECT_EQ(Count("Save data"), 1);
    EXPECT_EQ(PlayerSaveData::timeSinceLastSave, 0);
    // Waits for the writer, so the log line and the file are there when they are checked.
    SaveFileWriter::Shared().Flush();
    EXPECT_EQ(Count("Saved locally"), 1);
    EXPECT_TRUE(fs::exists(game.save->FilePath()));
}

TEST_F(HeartbeatTest, APendingAmountHoldsTheSaveAndItIsRetriedEveryFrame) {
    Start(false);
    Project().pendingWelcomeBackCurrency = 10;
    // The first frame brings this to 60.15, so a save is due from then on and is held back by the
    // pending amount.
    PlayerSaveData::timeSinceLastSave = 59.9f;
    for (int i = 0; i < 4; ++i) {
        world.Tick(0.25f);
    }
    EXPECT_EQ(Count("Save data"), 0);
    // The timer is not reset while the save is held. That is what lets the first frame after the
    // amount is gone save at once, with no new minute to wait.
    EXPECT_GT(PlayerSaveData::timeSinceLastSave, 60);
    Project().pendingWelcomeBackCurrency = 0;
    world.Tick(0.25f);
    EXPECT_EQ(Count("Save data"), 1);
}

TEST_F(HeartbeatTest, TheCatchUpLogsItsStepsInOrder) {
    // Another project was played more recently: the shared timers are left alone.
    game.save->data.lastActiveTimes.resize(2);
    // The list has one entry per project, so index 1 is the second project, here 60 s more recent
    // than the current one.
    game.save->data.lastActiveTimes[1] = JsonDateTime::From(LastActive().AddSeconds(60));
    const DateTime lastActive = LastActive();
    const double earned = Expected(3600);
    Start(false, 3600);
    // The donation line reads 3700 because the 3600 s away are added to the 100 s already passed
    // since the last donation.
    const std::vector<std::string> expected = {
        "Not logged in, offline welcome back",
        "Project: 1",
        "Now: " + FormatDateTime(lastActive.AddSeconds(3600)),
        "Last active: " + FormatDateTime(lastActive),
        "Time since start: 12.5",
        "Most recent time: " + FormatDateTime(lastActive.AddSeconds(60)),
        "donationSecondsMissed: 3700",
        "Welcome back, seconds missed: 3600",
        "Earned: " + MyUtils::FormatCurrency(earned),
        "No welcome-back screen; the amount stays pending",
    };
    // Checked first, because the range built next would run past the end of a shorter log. Lines
    // logged after the catch-up are allowed and not compared.
    ASSERT_GE(logs.size(), expected.size());
    EXPECT_EQ(
        std::vector<std::string>(logs.begin(), logs.begin() + static_cast<long>(expected.size())),
        expected);
    EXPECT_EQ(Count("Ok to reduce global timers"), 0);

    logs.clear();
    // With the second entry gone the current project is the most recent one again, so the shared
    // timers may be reduced.
    game.save->data.lastActiveTimes.resize(1);
    device = LastActive();
    world.NotifyFocus(false);
    // Drops what going to the background logged, leaving the lines of the return.
    logs.clear();
    world.NotifyFocus(true);
    EXPECT_EQ(Count("Ok to reduce global timers"), 1);
}

// The truck schedule: trucks under a container of the test's, from a template with only the
// truck component (its own behaviour is tested with the trucks).
class TruckScheduleTest : public HeartbeatTest {
protected:
    ProjectHeartbeat* StartWithTrucks() {
        ProjectHeartbeat* heartbeat = Start(false);
        container = world.CreateObject("Trucks");
        // Wiring the trucks after the first activation is early enough, as the smallest gap is 20
        // s.
        heartbeat->helicopterContainer = MakeRef(container);
        heartbeat->helicopterPrefab = ObjectTemplate(
            "Truck", [this](SceneObject& root) { root.AddComponent<Helicopter>(Context()); });
        return heartbeat;
    }
    std::vector<Helicopter*> Trucks() const {
        std::vector<Helicopter*> out;
        for (size_t i = 0; i < container->childCount(); ++i) {
            if (auto* h = container->GetChild(i)->GetComponent<Helicopter>()) {
                out.push_back(h);
            }
        }
        return out;
    }
    // Runs the screen for this long in quarter seconds.
    void Run(float seconds) {
        // Rounds up to whole frames, with the small margin keeping float noise from adding one
        // more: 19.75 s gives 79 frames and 0.25 s gives one. For a gap of 40.1, Run(39.85) makes
        // 160 frames or 40 s, and the following frame passes the gap.
        for (float t = 0; t < seconds - 1e-3f; t += 0.25f) {
            world.Tick(0.25f);
        }
    }
    SceneObject* container = nullptr;
};

TEST_F(TruckScheduleTest, ATruckComesAfterItsGapCarryingTenToTwentyNineSecondsOfOutput) {
    ProjectHeartbeat* heartbeat = StartWithTrucks();
    const float gap = heartbeat->helicopterReward.gap;
    ASSERT_GE(gap, 20);
    ASSERT_LT(gap, 60);
    Run(gap - 0.25f);
    EXPECT_TRUE(Trucks().empty());
    Run(0.25f);
    ASSERT_EQ(Trucks().size(), 1u);
    // The load is a whole number of seconds of output, with the output taken as at least 1 per
    // second. Dividing by the same floor gives the drawn seconds back, which is why the quotient
    // must be close to an integer from 10 to 29.
    const double perSecond = std::max(1.0, game.calc->GetCurrencyPerSecond(false, true));
    const double seconds = Trucks()[0]->currency / perSecond;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-6);
    EXPECT_GE(seconds, 10);
    EXPECT_LE(seconds, 29);
    EXPECT_EQ(Trucks()[0]->superCurrency, 0);
    // A fresh gap begins.
    EXPECT_FLOAT_EQ(heartbeat->helicopterReward.timeSinceLast, 0);
    EXPECT_GE(heartbeat->helicopterReward.gap, 20);
}

TEST_F(TruckScheduleTest, AFrequencyAbilityOfTwoHalvesTheWait) {
    // A frequency of 2 makes time count double against the gap, so a gap of 40 is over after 20 s:
    // no truck at 19.75, one at 20.
    game.SetAbility(1, MultiplierType::HelicopterFrequency, 2, 1000, true);
    ProjectHeartbeat* heartbeat = StartWithTrucks();
    heartbeat->helicopterReward.gap = 40;
    Run(19.75f);
    EXPECT_TRUE(Trucks().empty());
    Run(0.25f);
    EXPECT_EQ(Trucks().size(), 1u);
}

TEST_F(TruckScheduleTest, NoTruckDuringAFilmButOneRightAfterIt) {
    ProjectHeartbeat* heartbeat = StartWithTrucks();
    heartbeat->helicopterReward.gap = 20;
    Globals::playingVideo = true;
    Run(30);
    EXPECT_TRUE(Trucks().empty());
    // The film holds back the truck but not the timer. At 30 s it is past its gap of 20, so the
    // first frame after the film sends one.
    EXPECT_FLOAT_EQ(heartbeat->helicopterReward.timeSinceLast, 30) << "the wait goes on";
    Globals::playingVideo = false;
    Run(0.25f);
    EXPECT_EQ(Trucks().size(), 1u);
}

TEST_F(TruckScheduleTest, NoTrucksBeforePhaseTwoIsOpen) {
    game.Phase(2).level = 0;
    ProjectHeartbeat* heartbeat = StartWithTrucks();
    // 70 s is longer than the largest possible gap. The timer stays at 0 too, so the waiting does
    // not build up before the phase is open.
    Run(70);
    EXPECT_TRUE(Trucks().empty());
    EXPECT_FLOAT_EQ(heartbeat->helicopterReward.timeSinceLast, 0);
}

// The donation and video-reward schedules: the cards as the game builds them, under a popup
// stack of the test's.
class GiftScheduleTest : public HeartbeatTest {
protected:
    ProjectHeartbeat* StartWithCards(bool loggedIn) {
        // Flagged before the start, because the first activation collects the boosts that can be
        // offered.
        game.boosts.boosts[1].availableAsAdReward = true;
        game.boosts.boosts[3].availableAsAdReward = true;
        ProjectHeartbeat* heartbeat = Start(loggedIn);
        // Puts the fake in the login state the test wants for the frames that follow the start.
        backend.loggedIn = loggedIn;
        popups = world.CreateObject("Popups")->AddComponent<PopupContainer>();
        heartbeat->popupContainer = MakeRef(popups);
        heartbeat->donationPrefab = DonationPopupTemplate(Context());
        heartbeat->rewardPrefab = RewardPopupTemplate(Context());
        // The standing offline card would join the stack too; these tests count gifts only.
        heartbeat->offlinePrefab = {};
        return heartbeat;
    }
    template <class Card>
    std::vector<Card*> Cards() const {
        // Searches below the popup container, so a card is found wherever the container places it.
        return popups->object().ComponentsBelow<Card>();
    }
    void Run(float seconds) {
        // Steps in quarter seconds with the same rounding as the truck fixture.
        for (float t = 0; t < seconds - 1e-3f; t += 0.25f) {
            world.Tick(0.25f);
        }
    }
    PopupContainer* popups = nullptr;
};

TEST_F(GiftScheduleTest, ADonationComesAfterItsGapAndTheNextWaitStartsWhenItIsAccepted) {
    // The time request of this start is left unanswered, so the 100 s since the last donation are
    // not credited and the wait runs its full gap from 0.
    ProjectHeartbeat* heartbeat = StartWithCards(true);
    const float gap = heartbeat->donationReward.gap;
    ASSERT_GE(gap, 240);
    ASSERT_LT(gap, 360);
    Run(gap - 0.25f);
    EXPECT_TRUE(Cards<DonationPopup>().empty());
    Run(0.25f);
    ASSERT_EQ(Cards<DonationPopup>().size(), 1u);
    EXPECT_TRUE(heartbeat->donationReward.waitingToRemove);
    // Longer than the largest gap of 360, so a second card would have come if the open one did not
    // hold the timer.
    Run(400);
    ASSERT_EQ(Cards<DonationPopup>().size(), 1u) << "one donation card at a time";
    DonationPopup* card = Cards<DonationPopup>()[0];
    // Whether the card carries gems or currency depends on a draw, so the amount is checked for
    // currency alone. It is a whole factor from 100 to 120, times the output per second (at least
    // 1), times the boost multiplier.
    if (card->superCurrencyReward == 0) {
        const double factor =
            card->currencyReward / (std::max(1.0, game.calc->GetCurrencyPerSecond(false, true)) *
                                    game.calc->GetTotalBoostMultiplier());
        EXPECT_NEAR(factor, std::round(factor), 1e-6);
        EXPECT_GE(factor, 100);
        EXPECT_LE(factor, 120);
    }
    card->OnClickOK();
    world.Tick(0.25f);
    EXPECT_TRUE(Cards<DonationPopup>().empty());
    EXPECT_FALSE(heartbeat->donationReward.waitingToRemove);
    // One frame of 0.25 s after the card was accepted, so the wait starts at the acceptance and
    // not when the card appeared.
    EXPECT_LT(heartbeat->donationReward.timeSinceLast, 0.5f);
    EXPECT_EQ(game.save->data.lastDonationTime.ToDateTime(), game.save->Now());
}

TEST_F(GiftScheduleTest, DonationAmountsRepeatForTheSameTimeOfDaySumAndGemsNeedALogin) {
    // Seeds whose first gem draw gives 0 (a gem donation) and one whose draw does not.
    int32_t gemSeed = -1;
    int32_t currencySeed = -1;
    // The search ends below 60 because the seed is used further down as a number of seconds and as
    // a number of minutes, and both have to stay inside one minute or hour.
    for (int32_t seed = 0; seed < 60 && (gemSeed < 0 || currencySeed < 0); ++seed) {
        SeededRandom::SetSeed(seed);
        // The result is thrown away, but the draw moves the generator on. The donation draws its
        // factor before it draws for gems, so leaving this out would sort the seeds by the wrong
        // number.
        SeededRandom::RandomRange(100, 120);
        (SeededRandom::RandomRange(0, 10) == 0 ? gemSeed : currencySeed) = seed;
    }
    ASSERT_GE(gemSeed, 0);
    ASSERT_GE(currencySeed, 0);
    // File times count in steps of 100 ns, so a day has 864,000,000,000 of them. Taking off the
    // remainder leaves a midnight.
    const DateTime midnight = DateTime::FromFileTimeUtc(133'000'000'000'000'000 -
                                                        133'000'000'000'000'000 % 864'000'000'000);
    const struct {
        const char* name;
        int32_t seed;
        bool loggedIn;
        bool gems;
    } cases[] = {
        {"gem seed, logged in", gemSeed, true, true},
        {"gem seed, logged out", gemSeed, false, false},
        {"currency seed", currencySeed, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<double, int32_t>> drawn;
        // Two acceptances on earlier days whose hour + minute + second add up the same.
        for (const DateTime last : {midnight.AddSeconds(-86400 * 4 + c.seed),
                                    midnight.AddSeconds(-86400 * 2 + 60 * c.seed)}) {
            // With seed 7 the two times are 00:00:07 and 00:07:00 on different days. Hour, minute
            // and second add up to 7 in both, so the draws must agree.
            game.save->data.lastDonationTime = JsonDateTime::From(last);
            ProjectHeartbeat* heartbeat = StartWithCards(c.loggedIn);
            // Replaces the drawn gap and the credited time, so the card comes after exactly one
            // second.
            heartbeat->donationReward.gap = 1;
            heartbeat->donationReward.timeSinceLast = 0;
            Run(1);
            ASSERT_EQ(Cards<DonationPopup>().size(), 1u);
            const DonationPopup* card = Cards<DonationPopup>()[0];
            drawn.emplace_back(card->currencyReward, card->superCurrencyReward);
            world.Destroy(&popups->object());
            world.Destroy(&heartbeat->object());
            world.Tick(0);
        }
        EXPECT_EQ(drawn[0], drawn[1]);
        // The same seed gives 3 to 8 gems with a login and currency without one.
        if (c.gems) {
            EXPECT_GE(drawn[0].second, 3);
            EXPECT_LE(drawn[0].second, 8);
        } else {
            EXPECT_EQ(drawn[0].second, 0);
        }
    }
}

TEST_F(GiftScheduleTest, ADonationFrequencyAbilityOfTwoHalvesTheWait) {
    game.SetAbility(1, MultiplierType::DonationFrequency, 2, 1000, true);
    ProjectHeartbeat* heartbeat = StartWithCards(false);
    // A gap of 300 at double speed is over after 150 s, so there is no card at 149.75.
    heartbeat->donationReward.gap = 300;
    heartbeat->donationReward.timeSinceLast = 0;  // the start credited the time since the last
    Run(149.75f);
    EXPECT_TRUE(Cards<DonationPopup>().empty());
    Run(0.25f);
    EXPECT_EQ(Cards<DonationPopup>().size(), 1u);
}

TEST_F(GiftScheduleTest, VideoOffersNeedALoginAndOfferGemsWhileAFilmBoostRuns) {
    const struct {
        const char* name;
        bool loggedIn;
        bool filmBoostRunning;
        size_t offers;
    } cases[] = {
        {"logged out", false, false, 0},
        {"logged in", true, false, 1},
        {"logged in, film boost running", true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A boost started by the case before would otherwise still count as running.
        game.save->data.activeBoosts.clear();
        if (c.filmBoostRunning) {
            game.save->StartBoost(1, 3600, true);
        }
        ProjectHeartbeat* heartbeat = StartWithCards(c.loggedIn);
        heartbeat->adReward.gap = 700;
        // Far beyond the time run here, so donation cards stay out of the stack.
        heartbeat->donationReward.gap = 100000;
        Run(700);
        EXPECT_EQ(Cards<RewardPopup>().size(), c.offers);
        // The donation wait goes on without a login, as the test above shows; this one stands at
        // 0, so logging in later begins a full wait.
        EXPECT_FLOAT_EQ(heartbeat->adReward.timeSinceLast, c.loggedIn ? 700.0f : 0.0f)
            << "logged out, the wait stands still";
        EXPECT_EQ(heartbeat->IsAdRewardBoostActive(), c.filmBoostRunning);
        if (c.offers == 1) {
            RewardPopup* offer = Cards<RewardPopup>()[0];
            // While a film boost runs the offer is for gems, though it still carries the index of
            // one of the two flagged boosts.
            EXPECT_EQ(offer->isSCReward, c.filmBoostRunning);
            EXPECT_TRUE(offer->boostIndex == 1 || offer->boostIndex == 3) << offer->boostIndex;
            // Twice the largest gap of 1000 s, so the open offer is what keeps a second one away.
            Run(2000);
            EXPECT_EQ(Cards<RewardPopup>().size(), 1u) << "one offer at a time";
            // Declining is enough to free the timer and begin the next wait.
            offer->OnClickNoThanks();
            world.Tick(0.25f);
            EXPECT_FALSE(heartbeat->adReward.waitingToRemove);
            EXPECT_LT(heartbeat->adReward.timeSinceLast, 0.5f);
        }
        world.Destroy(&popups->object());
        world.Destroy(&heartbeat->object());
        world.Tick(0);
    }
}

// --- The menu's feature buttons and markers ---

// A map button whose map screen the test makes and shows.
class TestMapLink : public WorldMapLink {
    ORVANE_COMPONENT(TestMapLink, WorldMapLink)
public:
    // Lets a test decide when the link has a map screen; until then it has none.
    void Set(SceneObject* screen) { SetWorldMap(screen); }
};

// Gives its helpers, the game and the world public access, because the marker cases are functions
// outside the class and set up their state through it.
class MarkersFixture : public HeartbeatTest {
public:
    using HeartbeatTest::game;
    using HeartbeatTest::world;

    // Puts bonuses of phase 1 (at level 1) in reach: `count` of them, each costing `cost`.
    void BonusesInReach(int count, double cost) {
        for (int k = 0; k < count; ++k) {
            // Phase 1 stands at level 1, so a bonus asking for level 1 is in reach. SetUp puts the
            // others at level 100.
            game.Balance(1).bonuses[static_cast<size_t>(k)].level = 1;
            game.Balance(1).bonuses[static_cast<size_t>(k)].cost = cost;
        }
    }
    // The disaster button depends on both: the project is bought and its phase 5 has a level.
    void ProjectTwo(bool purchased, int phase5Level) {
        ProjectSaveData& two = game.save->GetProject(2);
        two.isPurchased = purchased;
        two.GetPhaseSaveData(5).level = phase5Level;
    }
    void ReadyToPrestige(int project) {
        auto& totals = game.save->data.totalsEarnedThisPrestige;
        // Grows the list if needed but does not shrink it, so totals of later projects survive.
        // Project numbers start at 1 and indices at 0.
        totals.resize(std::max<size_t>(totals.size(), static_cast<size_t>(project)), 0);
        totals[static_cast<size_t>(project - 1)] = 1e300;
    }
    // Replaces the catalog and the inventory with this one item, so a second call takes away what
    // the first one gave. The tag sits on the catalog entry, not on the owned item.
    static void Own(const std::string& itemId, bool taggedBoost) {
        backend::CatalogItem item;
        item.ItemId = itemId;
        if (taggedBoost) {
            item.Tags = {"boost"};
        }
        PlayfabUtils::catalog = std::vector<backend::CatalogItem>{item};
        backend::ItemInstance owned;
        owned.ItemId = itemId;
        owned.ItemInstanceId = "i1";
        PlayfabUtils::inventory = std::vector<backend::ItemInstance>{owned};
    }
    SceneObject* ShowMap() {
        SceneObject* screen = world.CreateObject("WorldMap");
        map->Set(screen);
        return screen;
    }

protected:
    void SetUp() override {
        // Comes first, as it resets the shared state and levels the phases the settings below rely
        // on.
        HeartbeatTest::SetUp();
        // Out of reach and dear, so only what a case sets up counts.
        for (SinglePhaseData& phase : game.phases.phases) {
            for (BonusData& bonus : phase.bonuses) {
                bonus.level = 100;
                bonus.cost = 50;
            }
        }
        achievements.achievements.resize(1);
        achievements.achievements[0].conditionType = AchievementConditionType::TotalTrucksCollected;
        // The first level takes 5 trucks and the second 10. The cases use 5 trucks to reach one
        // level and 12 to reach both.
        achievements.achievements[0].levels = {AchievementLevel{5, 10}, AchievementLevel{10, 20}};
        // The missions wait to be refilled, so open relief shows no alert by itself.
        game.save->data.timeRemainingBeforeDisastersRepopulate = 100;
        map = world.CreateObject("worldMapButton")->AddComponent<TestMapLink>();
    }
    ProjectHeartbeat* StartWithMenu() {
        // No time has passed since the last active moment, so no welcome back mixes into the menu
        // checks.
        device = LastActive();
        heartbeat = Make(false);
        // The menu objects are made between Make and the first tick, because the first activation
        // hides what has nothing to offer. They are remembered in the order of Fields, which Shown
        // follows.
        for (const auto& [name, field] : Fields(*heartbeat)) {
            *field = MakeRef(world.CreateObject(name));
            objects.emplace_back(name, field->Get());
        }
        heartbeat->achievementsData = &achievements;
        heartbeat->phaseDataList = &game.phases;
        heartbeat->worldMapButton = MakeRef(static_cast<WorldMapLink*>(map));
        world.Tick(0);
        return heartbeat;
    }
    // Hands out pointers into the component so the caller can fill the fields. They are valid
    // while the component lives. The order of the list fixes the order of names in the expected
    // strings, so a new field has to go in the matching place.
    static std::vector<std::pair<std::string, Ref<SceneObject>*>> Fields(ProjectHeartbeat& h) {
        return {{"disasterButton", &h.disasterButton},
                {"disasterAlert", &h.disasterAlert},
                {"achievementsButton", &h.achievementsButton},
                {"achievementsAlert", &h.achievementsAlert},
                {"prestigeButton", &h.prestigeButton},
                {"prestigeAlert", &h.prestigeAlert},
                {"boostsButton", &h.boostsButton},
                {"currentBoostDisplay", &h.currentBoostDisplay},
                {"bonusButton", &h.bonusButton},
                {"bonusNew", &h.bonusNew},
                {"bonusesBuyAll", &h.bonusesBuyAll},
                {"abilitiesButton", &h.abilitiesButton},
                {"abilityNew", &h.abilityNew},
                {"abilitiesActivateAll", &h.abilitiesActivateAll}};
    }
    // The names of the menu objects shown, in field order.
    std::string Shown() const {
        std::string out;
        for (const auto& [name, object] : objects) {
            if (object->active()) {
                out += out.empty() ? "" : " ";
                out += name;
            }
        }
        return out;
    }

    AchievementsData achievements;
    std::vector<std::pair<std::string, SceneObject*>> objects;
    TestMapLink* map = nullptr;
    ProjectHeartbeat* heartbeat = nullptr;
};

// The set-up is a plain function pointer, so its lambdas cannot capture and reach the game through
// the fixture passed in. The shown names must match exactly, and an empty string means that
// nothing is visible.
struct MarkerCase {
    const char* what;
    void (*setUp)(MarkersFixture&);
    const char* shown;
};

// GoogleTest finds this by argument type and prints the description when a case fails, instead of
// the bytes of the struct.
void PrintTo(const MarkerCase& c, std::ostream* out) {
    *out << c.what;
}

class FeatureMarkersTest : public MarkersFixture,
                           public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(FeatureMarkersTest, ButtonsFollowTheirFindingAndMarkersTheirTests) {
    // Runs before the menu is made, so the state is already there at the first activation, when
    // the buttons are decided.
    GetParam().setUp(*this);
    StartWithMenu();
    EXPECT_EQ(Shown(), GetParam().shown);
    // A second frame changes nothing: the finding is stable.
    world.Tick(0.1f);
    EXPECT_EQ(Shown(), GetParam().shown);
}

// Balance holds what a bonus asks for and Phase what the player has reached, so a case moves one
// against the other. Expected names are written in the order of Fields.
const MarkerCase kMarkerCases[] = {
    {"a game with nothing to offer yet", [](MarkersFixture&) {}, ""},
    {"a bonus in reach that the player cannot afford",
     [](MarkersFixture& t) { t.BonusesInReach(1, 1e12); }, "bonusButton"},
    {"an affordable bonus of a phase not open yet",
     [](MarkersFixture& t) {
         // Phase 4 has no level, so even a free bonus at level 1 shows nothing.
         t.game.Balance(4).bonuses[0].level = 1;
         t.game.Balance(4).bonuses[0].cost = 0;
     },
     ""},
    {"two affordable bonuses: new, but no buy-all",
     [](MarkersFixture& t) { t.BonusesInReach(2, 0); }, "bonusButton bonusNew"},
    {"three affordable bonuses: buy-all as well", [](MarkersFixture& t) { t.BonusesInReach(3, 0); },
     "bonusButton bonusNew bonusesBuyAll"},
    {"three in reach, one of them bought",
     [](MarkersFixture& t) {
         t.BonusesInReach(3, 0);
         // Buying one of three leaves two that can be bought, and buy-all appears from three.
         t.game.Phase(1).bonusesPurchased[1] = true;
     },
     "bonusButton bonusNew"},
    {"DoubleUp owned and no boost running",
     [](MarkersFixture&) { MarkersFixture::Own("DoubleUp", false); },
     "boostsButton currentBoostDisplay"},
    {"a boost item owned, none running",
     [](MarkersFixture&) { MarkersFixture::Own("Boost3x1h", true); }, "boostsButton"},
    {"an owned item that is no boost",
     [](MarkersFixture&) { MarkersFixture::Own("Instant1d", false); }, ""},
    {"a boost running", [](MarkersFixture& t) { t.game.save->StartBoost(0, 3600, false); },
     "boostsButton currentBoostDisplay"},
    {"a boost whose time has run out",
     [](MarkersFixture& t) {
         t.game.save->StartBoost(0, 3600, false);
         // A boost of 3600 s started 7200 s ago ran out an hour ago. Its entry is still in the
         // list, so the time has to be checked and not just the presence.
         t.game.save->data.activeBoosts[0].SetTimeStarted(t.game.now.AddSeconds(-7200));
     },
     ""},
    {"project 2 bought and its phase 5 levelled, missions refilling",
     [](MarkersFixture& t) { t.ProjectTwo(true, 1); }, "disasterButton"},
    {"missions ready",
     [](MarkersFixture& t) {
         t.ProjectTwo(true, 1);
         // At 0 the refill is over and missions are ready, which raises the alert. SetUp starts
         // from 100, where the button shows without it.
         t.game.save->data.timeRemainingBeforeDisastersRepopulate = 0;
     },
     "disasterButton disasterAlert"},
    {"missions ready beside a record without a seed",
     [](MarkersFixture& t) {
         t.ProjectTwo(true, 1);
         t.game.save->data.timeRemainingBeforeDisastersRepopulate = 0;
         // A record with 0 as its first value does not count as a mission, even with 30 left on
         // its time, so the alert for ready missions stays.
         t.game.save->data.activeDisaster = DisasterSaveData(0, 30);
     },
     "disasterButton disasterAlert"},
    {"a mission running",
     [](MarkersFixture& t) {
         t.ProjectTwo(true, 1);
         t.game.save->data.timeRemainingBeforeDisastersRepopulate = 0;
         t.game.save->data.activeDisaster = DisasterSaveData(7, 30);
     },
     "disasterButton"},
    {"a mission over, waiting to be collected",
     [](MarkersFixture& t) {
         t.ProjectTwo(true, 1);
         // No time left on a mission means it can be collected. The alert comes from that, as the
         // refill still stands at 100 here.
         t.game.save->data.activeDisaster = DisasterSaveData(7, 0);
     },
     "disasterButton disasterAlert"},
    {"project 2 bought, its phase 5 never levelled",
     [](MarkersFixture& t) { t.ProjectTwo(true, 0); }, ""},
    {"project 2 levelled but not bought, project 3 bought and levelled",
     [](MarkersFixture& t) {
         // Project 2 fails on the purchase, and project 3, which meets both conditions, does not
         // stand in for it.
         t.ProjectTwo(false, 3);
         t.game.save->GetProject(3).isPurchased = true;
         t.game.save->GetProject(3).GetPhaseSaveData(5).level = 3;
     },
     ""},
    {"an achievement level reached and claimed",
     [](MarkersFixture& t) {
         t.game.save->data.trucksCollected = 5;
         // Entry 0 belongs to the one achievement and says that one level was claimed. Five trucks
         // reach one level, so nothing is left to alert about.
         t.game.save->data.achievementsClaimedLevels = {1};
     },
     "achievementsButton"},
    {"an achievement level reached, no claimed list at all",
     [](MarkersFixture& t) { t.game.save->data.trucksCollected = 5; },
     "achievementsButton achievementsAlert"},
    {"a second level reached beyond the one claimed",
     [](MarkersFixture& t) {
         // Twelve trucks reach both levels and one is claimed, so one remains. The button alone
         // would show in either case.
         t.game.save->data.trucksCollected = 12;
         t.game.save->data.achievementsClaimedLevels = {1};
     },
     "achievementsButton achievementsAlert"},
    {"the current project ready to prestige", [](MarkersFixture& t) { t.ReadyToPrestige(1); },
     "prestigeButton prestigeAlert"},
    {"a project prestiged before, not ready again",
     [](MarkersFixture& t) { t.game.save->GetCurrentProject().timesReset = 1; }, "prestigeButton"},
    {"another project ready, the map not made",
     [](MarkersFixture& t) {
         t.game.save->GetProject(2).isPurchased = true;
         t.ReadyToPrestige(2);
     },
     "prestigeButton"},
    {"another project ready while the map is shown",
     [](MarkersFixture& t) {
         t.game.save->GetProject(2).isPurchased = true;
         // A second project that is ready raises the alert through the map, so the map has to be
         // made and visible. The button shows without it.
         t.ReadyToPrestige(2);
         t.ShowMap();
     },
     "prestigeButton prestigeAlert"},
    {"another project ready, the map made but hidden",
     [](MarkersFixture& t) {
         t.game.save->GetProject(2).isPurchased = true;
         t.ReadyToPrestige(2);
         t.ShowMap()->SetActive(false);
     },
     "prestigeButton"},
    {"an ability idle at its helper's level",
     [](MarkersFixture& t) { t.game.Phase(1).helperLevel = 5; },
     "abilitiesButton abilityNew abilitiesActivateAll"},
    {"every available ability running or cooling down",
     [](MarkersFixture& t) {
         t.game.Phase(1).helperLevel = 5;
         // A running ability and a cooling one both count as not idle, so the button stays without
         // its markers.
         t.game.Phase(1).helperAbility_TimeRemaining = 10;
         t.game.Phase(2).helperLevel = 5;
         t.game.Phase(2).helperAbility_CooldownTimeRemaining = 100;
     },
     "abilitiesButton"},
    {"one running, one idle",
     [](MarkersFixture& t) {
         t.game.Phase(1).helperLevel = 5;
         t.game.Phase(1).helperAbility_TimeRemaining = 10;
         // One idle ability is enough for both markers, whatever the other one is doing.
         t.game.Phase(2).helperLevel = 6;
     },
     "abilitiesButton abilityNew abilitiesActivateAll"},
};

// The descriptions contain spaces, which test names may not, so cases are named by index.
// Inserting one in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, FeatureMarkersTest, ::testing::ValuesIn(kMarkerCases),
                         [](const ::testing::TestParamInfo<MarkerCase>& param) {
                             return "Case" + std::to_string(param.index);
                         });

using FeatureMarkersFlowTest = MarkersFixture;

TEST_F(FeatureMarkersFlowTest, AShownButtonStaysWhileItsMarkersFollowTheState) {
    BonusesInReach(1, 20);
    // The balance covers the cost of 20, so the bonus counts as new from the start.
    game.save->EarnCurrency(1000);
    StartWithMenu();
    EXPECT_EQ(Shown(), "bonusButton bonusNew");
    // Bought: the badge goes, the button stays.
    ASSERT_TRUE(heartbeat->NewBonusIsAffordable());
    game.Phase(1).bonusesPurchased[0] = true;
    world.Tick(0.1f);
    EXPECT_EQ(Shown(), "bonusButton");
    // Even with no bonus in reach any more (the phase reset), until the screen is made again.
    game.Phase(1).level = 0;
    world.Tick(0.1f);
    EXPECT_FALSE(heartbeat->AnyBonusIsAvailable());
    EXPECT_EQ(Shown(), "bonusButton");
    // A boost that ends takes its display with it; the button stays.
    Own("DoubleUp", false);
    world.Tick(0.1f);
    EXPECT_EQ(Shown(), "boostsButton currentBoostDisplay bonusButton");
    // An empty inventory takes DoubleUp away, and with no boost running the display has nothing
    // left to show.
    PlayfabUtils::inventory = std::vector<backend::ItemInstance>{};
    world.Tick(0.1f);
    EXPECT_EQ(Shown(), "boostsButton bonusButton");
}

TEST_F(FeatureMarkersFlowTest, TheFirstActivationHidesEveryButtonAndMarkerThatWasShown) {
    // The screen is built with everything shown; a new game has nothing to offer.
    device = LastActive();
    heartbeat = Make(false);
    // Neither the phase data nor the map button is set here, unlike in StartWithMenu, so the first
    // activation runs with both empty.
    heartbeat->achievementsData = &achievements;
    for (const auto& [name, field] : Fields(*heartbeat)) {
        *field = MakeRef(world.CreateObject(name));
        objects.emplace_back(name, field->Get());
        // Makes sure the objects begin visible; otherwise the empty result would prove nothing
        // about hiding.
        ASSERT_TRUE(field->Get()->active());
    }
    world.Tick(0);
    EXPECT_EQ(Shown(), "");
}

}  // namespace
}  // namespace orvane
