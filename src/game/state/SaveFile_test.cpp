/*
 * Checks that a player's save survives being written to bytes and read back, and that damaged or
 * misshapen files are refused with the right error kind. One richly filled save feeds most of the
 * tests. Shape tests decode its bytes into an object graph, change one thing, encode it again and
 * read the result, so the stream stays well formed while its content is wrong. Damage tests alter
 * the raw bytes instead. A failed read must leave the output pointer null.
 */
#include "game/state/SaveFile.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace orvane {
namespace {

using Kind = SaveFileError::Kind;

// A save with every kind of field away from its default.
std::unique_ptr<PlayerSaveData> RichSave() {
    auto save = std::make_unique<PlayerSaveData>();
    save->hasLoadedOnce = true;
    PlayerSaveDataToSave& d = save->data;
    d.versionNumber = 1;
    d.unclaimedGems = 25;
    d.totalEarningsAllTime = 1.25e15;
    // 0.1 has no exact binary form, so a detour through a narrower type or rounded text would
    // change its bytes.
    d.highestEverMainCurrency = 0.1;
    // Too large for 32 bits, so a date narrowed on the way would be noticed.
    d.lastPrestigeDate = JsonDateTime{133'000'000'000'000'000};
    d.currentProject = 2;
    d.trucksCollected = 7;
    // Negative, to show that the sign is kept.
    d.disastersCompleted = -3;
    // The fractions in this save, such as 12.5, 30.75 and 0.375, are exact in binary, so the tests
    // can compare floats with plain equality.
    d.timeRemainingBeforeDisastersRepopulate = 12.5f;
    d.disasterSeeds = {11, -22, 33, 44, 55};
    d.activeDisaster = DisasterSaveData(987654, 30.75f);
    d.achievementsClaimedLevels = {1, 2};
    // The two boosts differ in index, time and ad flag, so swapped entries or a flag stuck at one
    // value would show.
    d.activeBoosts = {TimedBoostSaveData(3, DateTime::FromFileTimeUtc(5), true),
                      TimedBoostSaveData(0, DateTime::FromFileTimeUtc(6), false)};
    d.lastDonationTime = JsonDateTime{42};
    d.currencyTotals = {1.5, 2.5e300};
    d.totalsEarnedThisPrestige = {3.0};
    d.lastActiveTimes = {JsonDateTime{1}, JsonDateTime{2}, JsonDateTime{3}};
    save->projects.emplace();
    // Values depend on n so that mixed-up projects are caught. Project 2, for example, has
    // timesReset 1, is purchased and completed, and holds level 42 in phases[2], while project 3
    // is neither purchased nor completed.
    for (int n = 1; n <= 3; ++n) {
        ProjectSaveData& p = save->projects->emplace_back();
        // Has to come before the phase is filled in below, since phases[n] must already exist by
        // then.
        p.Init(n);
        p.pendingWelcomeBackCurrency = n * 100.5;
        p.timesReset = n - 1;
        p.isPurchased = n < 3;
        p.isCompleted = n == 2;
        p.wasCompleted = n == 1;
        p.isGlobal = n == 1;
        PhaseSaveData& phase = p.phases[static_cast<size_t>(n)];
        phase.level = 40 + n;
        phase.helperLevel = n;
        phase.inProgress = true;
        phase.fractionOfCycleRemaining = 0.375f;
        // The fourth bonus is true for project 2 alone, which the round trip test checks through
        // bonusesPurchased[3].
        phase.bonusesPurchased = {true, false, true, n == 2};
        phase.helperAbility_TimeRemaining = 4.5f;
        phase.helperAbility_CooldownTimeRemaining = 100.25f;
    }
    return save;
}

// A failed read is recorded without stopping the test, and null is returned, so callers assert on
// the pointer before they use it.
std::unique_ptr<PlayerSaveData> ReadOk(const std::vector<uint8_t>& bytes) {
    std::unique_ptr<PlayerSaveData> out;
    SaveFileError error;
    EXPECT_TRUE(ReadSaveFile(bytes, out, error))
        << SaveFileErrorName(error.kind) << " at " << error.offset << ": " << error.message;
    return out;
}

TEST(SaveFile, EveryFieldSurvivesTheRoundTrip) {
    const auto save = RichSave();
    const std::vector<uint8_t> bytes = WriteSaveFile(*save);
    const auto read = ReadOk(bytes);
    ASSERT_NE(read, nullptr);
    // Writing what was read gives the same bytes, so no field was dropped on the way.
    EXPECT_EQ(WriteSaveFile(*read), bytes);
    EXPECT_TRUE(read->hasLoadedOnce);
    const PlayerSaveDataToSave& d = read->data;
    EXPECT_EQ(d.unclaimedGems, 25);
    EXPECT_EQ(d.totalEarningsAllTime, 1.25e15);
    EXPECT_EQ(d.lastPrestigeDate.value, 133'000'000'000'000'000);
    EXPECT_EQ(d.disastersCompleted, -3);
    EXPECT_EQ(d.timeRemainingBeforeDisastersRepopulate, 12.5f);
    EXPECT_EQ(d.disasterSeeds, (std::vector<int32_t>{11, -22, 33, 44, 55}));
    ASSERT_TRUE(d.activeDisaster.has_value());
    EXPECT_EQ(d.activeDisaster->seed, 987654);
    EXPECT_EQ(d.activeDisaster->timeRemaining, 30.75f);
    ASSERT_EQ(d.activeBoosts.size(), 2u);
    EXPECT_EQ(d.activeBoosts[0].boostIndex, 3);
    EXPECT_TRUE(d.activeBoosts[0].isAdReward);
    EXPECT_EQ(d.activeBoosts[1].timeStartedConvertedForSaving.value, 6);
    EXPECT_EQ(d.currencyTotals, (std::vector<double>{1.5, 2.5e300}));
    EXPECT_EQ(d.lastActiveTimes, (std::vector<JsonDateTime>{{1}, {2}, {3}}));
    ASSERT_TRUE(read->projects.has_value());
    ASSERT_EQ(read->projects->size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        // The list is in project order from 0, so project n sits at index n - 1.
        const ProjectSaveData& p = (*read->projects)[static_cast<size_t>(n - 1)];
        EXPECT_EQ(p.projectNumber(), n);
        EXPECT_EQ(p.pendingWelcomeBackCurrency, n * 100.5);
        EXPECT_EQ(p.isCompleted, n == 2);
        ASSERT_EQ(p.phases.size(), 15u);
        const PhaseSaveData& phase = p.phases[static_cast<size_t>(n)];
        EXPECT_EQ(phase.level, 40 + n);
        EXPECT_EQ(phase.bonusesPurchased[3], n == 2);
        EXPECT_EQ(phase.helperAbility_CooldownTimeRemaining, 100.25f);
    }
}

TEST(SaveFile, AbsentRecordsAreNullReferences) {
    PlayerSaveData bare;  // no project list, no disaster, empty lists
    const auto read = ReadOk(WriteSaveFile(bare));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->projects.has_value());
    EXPECT_FALSE(read->data.activeDisaster.has_value());
    EXPECT_TRUE(read->data.lastActiveTimes.empty());
    // A plain value left at its default must come back as that default, here 1, and not as zero.
    EXPECT_EQ(read->data.currentProject, 1);
}

// Edits a written save's object graph, writes it again and expects the read to fail.
struct ShapeCase {
    const char* name;
    std::function<void(nrbf::Graph&)> edit;
    Kind kind;
};

// Returns the first object of that class in graph order, by reference, so edits land in the graph.
// A misspelt type throws, which fails the test instead of letting the case pass without an edit.
nrbf::Object& Find(nrbf::Graph& graph, const std::string& type) {
    for (nrbf::Object& object : graph.objects) {
        if (object.kind == nrbf::Object::Kind::Class && graph.ClassOf(object).name == type) {
            return object;
        }
    }
    throw std::runtime_error("no " + type);
}
// Objects refer to their class by index into graph.classes, so a change here affects each object
// that shares the entry, not just the one found.
nrbf::ClassInfo& ClassNamed(nrbf::Graph& graph, const std::string& type) {
    return graph.classes[Find(graph, type).classInfo];
}
// Member values are stored by position, so the name is first turned into an index through the
// class. The at() call throws if that index is out of range.
nrbf::Value& MemberOf(nrbf::Graph& graph, const std::string& type, const std::string& member) {
    nrbf::Object& object = Find(graph, type);
    return object.values.at(static_cast<size_t>(graph.ClassOf(object).MemberIndex(member)));
}

TEST(SaveFile, WrongShapesAreRefused) {
    const std::vector<ShapeCase> cases = {
        {"root of another type",
         [](nrbf::Graph& g) { ClassNamed(g, "PlayerSaveData").name = "Other"; },
         Kind::WrongRootType},
        {"member renamed",
         [](nrbf::Graph& g) { ClassNamed(g, "PhaseSaveData").memberNames[0] = "lvl"; },
         Kind::WrongShape},
        {"member of another primitive type",
         [](nrbf::Graph& g) {
             ClassNamed(g, "PlayerSaveDataToSave").memberTypes[1].primitive =
                 nrbf::PrimitiveType::Int64;
         },
         Kind::WrongShape},
        {"data is null", [](nrbf::Graph& g) { MemberOf(g, "PlayerSaveData", "data") = {}; },
         Kind::WrongShape},
        {"data points at an array",
         [](nrbf::Graph& g) {
             // Copies a reference that is itself valid but leads to the phases array, so the
             // reader has to check what kind of object it arrives at, not just that there is one.
             const nrbf::Value project = MemberOf(g, "ProjectSaveData", "phases");
             MemberOf(g, "PlayerSaveData", "data") = project;
         },
         Kind::WrongShape},
        {"list size beyond its items",
         [](nrbf::Graph& g) {
             // A list is an object of its own: values[0] refers to its items array and values[1]
             // is its size. The seeds list holds five items, so a size of 9 claims more than there
             // are.
             const nrbf::Value list = MemberOf(g, "PlayerSaveDataToSave", "disasterSeeds");
             g.objects[list.object].values[1] = nrbf::Value::Int32(9);
         },
         Kind::WrongShape},
        {"negative list size",
         [](nrbf::Graph& g) {
             // Has to be refused before it is used as a count, since -1 turned into an unsigned
             // size would be huge.
             const nrbf::Value list = MemberOf(g, "PlayerSaveDataToSave", "currencyTotals");
             g.objects[list.object].values[1] = nrbf::Value::Int32(-1);
         },
         Kind::WrongShape},
        {"null boost in the list",
         [](nrbf::Graph& g) {
             const nrbf::Value list = MemberOf(g, "PlayerSaveDataToSave", "activeBoosts");
             // Takes two steps, from the list object to its items array, and then clears the first
             // element of that array.
             const nrbf::Value items = g.objects[list.object].values[0];
             g.objects[items.object].values[0] = {};
         },
         Kind::WrongShape},
    };
    const std::vector<uint8_t> good = WriteSaveFile(*RichSave());
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoded afresh for each case, so one case's edit does not leak into the next.
        nrbf::Graph graph;
        nrbf::ReadError readError;
        ASSERT_TRUE(nrbf::Read(good, graph, readError));
        c.edit(graph);
        std::unique_ptr<PlayerSaveData> out;
        SaveFileError error;
        // The edited graph is encoded into a proper stream again, so the refusal comes from
        // checking the save's shape and not from decoding.
        EXPECT_FALSE(ReadSaveFile(nrbf::Write(graph), out, error));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(error.kind, c.kind) << error.message;
        EXPECT_FALSE(error.message.empty());
    }
}

// Short arrays from other writers are kept and padded rather than refused or left short.
TEST(SaveFile, ShortPhaseAndBonusArraysAreCompleted) {
    nrbf::Graph graph;
    nrbf::ReadError readError;
    ASSERT_TRUE(nrbf::Read(WriteSaveFile(*RichSave()), graph, readError));
    // Finds the phases of the first project in the graph, which is why the checks below look at
    // projects->front().
    nrbf::Object& phases = graph.objects[MemberOf(graph, "ProjectSaveData", "phases").object];
    phases.values.resize(2);
    // The array's declared length is stored apart from its values, so both have to shrink
    // together.
    phases.lengths = {2};
    // This is the first phase in the graph, checked below as phases[0].
    nrbf::Object& bonuses =
        graph.objects[MemberOf(graph, "PhaseSaveData", "bonusesPurchased").object];
    bonuses.values = {nrbf::Value::Bool(true)};
    bonuses.lengths = {1};
    const auto read = ReadOk(nrbf::Write(graph));
    ASSERT_NE(read, nullptr);
    const ProjectSaveData& first = read->projects->front();
    ASSERT_EQ(first.phases.size(), 15u);
    // The one stored bonus is kept and the other three are filled with false.
    EXPECT_EQ(first.phases[0].bonusesPurchased, (std::array<bool, 4>{true, false, false, false}));
    // Project 1 has level 40 + 1 in phases[1], and that entry is among the two that were kept.
    EXPECT_EQ(first.phases[1].level, 41);
    EXPECT_EQ(first.phases[2].level, 0);
    EXPECT_EQ(first.phases[14].level, 0);
}

TEST(SaveFile, DamagedFilesReportTheFormatError) {
    const std::vector<uint8_t> good = WriteSaveFile(*RichSave());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        Kind kind;
    };
    std::vector<uint8_t> unknown = good;
    // Offset 0x11 is 17, the first byte after the 17-byte header record that opens an NRBF stream.
    // The next record's type is stored there, and 0x30 is not a type the format defines.
    unknown[0x11] = 0x30;
    // The last case is also too short to hold a header, yet it must be reported as malformed and
    // not as truncated, because its first byte is already wrong.
    const Case cases[] = {
        {"empty", {}, Kind::Truncated},
        {"cut in half",
         {good.begin(), good.begin() + static_cast<long>(good.size() / 2)},
         Kind::Truncated},
        {"unknown record", unknown, Kind::UnknownRecord},
        {"not a stream", {'{', '}'}, Kind::Malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PlayerSaveData> out;
        SaveFileError error;
        EXPECT_FALSE(ReadSaveFile(c.bytes, out, error));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(error.kind, c.kind) << error.message;
    }
}

}  // namespace
}  // namespace orvane
