/*
 * Exercises LoadBalance against real files on disk, along with the error text and the currency
 * names set from loaded data. Most tests build a valid DataFolder as JSON in memory, write it out
 * and pass its root to LoadBalance; faults go in either as edits to the JSON before Write or as
 * raw text and file changes after it. Each failure case starts from a fresh valid folder, so the
 * single fault planted is the one the loader has to report. One test reads the game's own assets
 * instead and checks rules that are stricter than the loader's.
 */
#include "game/data/BalanceLoader.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/CountryName.h"
#include "game/data/CurrencyNames.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A minimal valid data folder, built in code and written to a fresh temporary folder.
// Projects are listed in reverse country order so that the list, not the country,
// decides project numbers.
struct DataFolder {
    // Keyed by path relative to root, so "projects/p0.json" lands in the subfolder. Edits made
    // here reach the disk only through Write.
    std::map<std::string, json> files;
    // Named after the running test, which keeps tests apart. Two DataFolders alive at once in one
    // test would share this path and delete each other's files.
    fs::path root;

    // Fills `files` only and touches no disk. It has to run inside a test body, because
    // current_test_info() is null when no test is running.
    DataFolder() {
        root = fs::path(::testing::TempDir()) /
               ("orvane-balance-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        files["currency.json"] = {{"mainCurrency", "Coin"},
                                  {"superCurrency", "Gem"},
                                  {"prestigeCurrency", "Friends"},
                                  {"prestigeCurrencySingular", "Friend"}};
        json phases = json::array();
        // n is the phase number, counted from 1, while JSON pointers count from 0: /phases/3 is
        // phase 4. Phase 3 gets a baseCost of 4 * 3 = 12.
        for (int n = 1; n <= 15; ++n) {
            json bonuses = json::array();
            for (int b = 0; b < 4; ++b) {
                // The four bonuses unlock at levels 10, 20, 30 and 40, and only the last one is
                // global.
                bonuses.push_back({{"level", 10 * (b + 1)},
                                   {"cost", 50.0 * n},
                                   {"isGlobal", b == 3},
                                   {"multiplierType", "Output"},
                                   {"multiplier", 1.5}});
            }
            // Whole numbers such as 4 * n are stored as JSON integers, so the loader has to accept
            // them for floating-point fields too. The two helper multipliers are what limit
            // availableAtLevel to 1 or 2.
            phases.push_back({{"baseCost", 4 * n},
                              {"baseOutput", n},
                              {"costIncreaseFactor", 1.07},
                              {"time", 1.5},
                              {"helper",
                               {{"baseCost", 100},
                                {"costIncreaseFactor", 1.6},
                                {"multipliers", {1.0, 2.0}},
                                {"ability",
                                 {{"availableAtLevel", 2},
                                  {"duration", 30},
                                  {"cooldown", 1800},
                                  {"isGlobal", false},
                                  {"multiplierType", "ProductionSpeed"},
                                  {"multiplier", 2},
                                  {"name", "Rush"},
                                  {"description", "Faster"},
                                  {"icon", "emoji:R"}}}}},
                              {"bonuses", bonuses}});
        }
        files["phases.json"] = {{"phases", phases}};
        json boosts = json::array();
        // The order matters, since a test expects AdReward at index 1. The loader insists on
        // finding both AdReward and DoubleUp by shopItemId.
        for (const char* id : {"Boost2x1h", "AdReward", "DoubleUp"}) {
            // Only Boost2x1h is offered as an ad reward, so clearing that one flag is enough to
            // produce the fault of having no such boost.
            boosts.push_back({{"duration", 3600},
                              {"multiplierType", "Output"},
                              {"multiplier", 2},
                              {"title", id},
                              {"description", "More"},
                              {"availableInShop", true},
                              {"availableAsAdReward", std::string(id) == "Boost2x1h"},
                              {"shopItemId", id},
                              {"icon", "emoji:B"},
                              {"iconReward", "emoji:B"},
                              {"iconLarge", "emoji:B"},
                              {"colour", "Blue"}});
        }
        files["boosts.json"] = {{"boosts", boosts}};
        json names = json::array();
        for (int k = 0; k < kCountryCount; ++k) {
            // File names count from 0 and project numbers from 1: p0.json holds "Project 1".
            const std::string name = "p" + std::to_string(k) + ".json";
            names.push_back(name);
            json projectPhases = json::array();
            for (int n = 1; n <= 15; ++n) {
                projectPhases.push_back({{"phaseName", "Phase " + std::to_string(n)},
                                         {"icon", "emoji:P"},
                                         {"iconGreyscale", "grey:emoji:P"},
                                         {"helperName", "Ann"},
                                         {"helperIconSmall", "emoji:A"},
                                         {"helperIconLarge", "emoji:A"}});
            }
            // projects.json lists the bare name, while the key here carries the folder. With k = 0
            // the country is the last enum value, the cost is 0 and no stars are needed; k = 1
            // gives a cost of 1000 and one star.
            files["projects/" + name] = {
                {"countryName", CountryNameName(static_cast<CountryName>(kCountryCount - 1 - k))},
                {"projectType", "Project " + std::to_string(k + 1)},
                {"polaroidText", "Caption"},
                {"conversation", {"Hello.", "Hi!"}},
                {"flagIcon", "emoji:F"},
                {"cost", 1000.0 * k},
                {"starsRequired", k},
                {"costToComplete", 1e9},
                {"completionAfterPhase", 12},
                {"phases", projectPhases}};
        }
        files["projects.json"] = {{"projects", names}};
        // One achievement without a phaseNumber and one whose condition requires it, so cases can
        // add the field where it is refused and remove it where it is needed.
        files["achievements.json"] = {
            {"achievements",
             {{{"conditionType", "TotalTrucksCollected"},
               {"icon", "emoji:T"},
               {"levels",
                {{{"value", 1}, {"superCurrencyReward", 3}},
                 {{"value", 10}, {"superCurrencyReward", 5}}}}},
              {{"conditionType", "PhaseLevelReached"},
               {"icon", "emoji:P"},
               {"phaseNumber", 4},
               {"levels", {{{"value", 25}, {"superCurrencyReward", 2}}}}}}}};
    }

    // Also runs when a failed ASSERT returns early from the test. The error_code overload reports
    // failure without a filesystem exception, which would end the program if it left a destructor.
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void Write() const {
        // Files left by an earlier run that was cut short would otherwise mix with this set. The
        // projects folder must exist before the loop, because ofstream does not create
        // directories.
        fs::remove_all(root);
        fs::create_directories(root / "projects");
        for (const auto& [name, content] : files) {
            // dump() throws on strings that are not valid UTF-8, so broken content has to go
            // through WriteText instead.
            WriteText(name, content.dump());
        }
    }

    void WriteText(const std::string& name, const std::string& text) const {
        // Binary mode keeps line ends as given on every platform. The temporary stream is closed
        // at the end of this statement, so the text is on its way to disk before the loader opens
        // the file.
        std::ofstream(root / name, std::ios::binary) << text;
    }

    // Tests compare this with BalanceLoadError::file as exact text, so both must join the folder
    // and the name in the same way.
    std::string PathOf(const std::string& name) const { return (root / name).string(); }
};

TEST(BalanceLoaderTest, LoadsEveryRecordOfAValidFolder) {
    DataFolder data;
    data.Write();
    GameBalance balance;
    const auto error = LoadBalance(data.root, balance);
    // Stops the test here on failure, since the lookups below need a filled balance. The message
    // is evaluated only when the check fails, so an empty optional is not dereferenced.
    ASSERT_FALSE(error) << error->message();

    EXPECT_EQ(balance.currencyNames.mainCurrency, "Coin");
    EXPECT_EQ(balance.currencyNames.prestigeCurrencySingular, "Friend");

    ASSERT_EQ(balance.phaseData.phases.size(), 15u);
    // GetPhase counts from 1, so this is the entry built with n = 3, whereas bonuses[2] below is a
    // plain index from 0.
    const SinglePhaseData& phase3 = balance.phaseData.GetPhase(3);
    EXPECT_EQ(phase3.baseCost, 12.0);
    EXPECT_EQ(phase3.costIncreaseFactor, 1.07f);  // narrowed from the double 1.07
    EXPECT_EQ(phase3.helper.multipliers, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(phase3.helper.ability.multiplierType, MultiplierType::ProductionSpeed);
    EXPECT_EQ(phase3.bonuses[2].level, 30);
    EXPECT_TRUE(phase3.bonuses[3].isGlobal);

    EXPECT_EQ(balance.timedBoostData.GetBoostIndexFromItemId("AdReward"), 1);
    EXPECT_EQ(balance.timedBoostData.boosts[1].colour, ColourName::Blue);

    ASSERT_EQ(balance.projectData.projects.size(), 14u);
    // The first listed file was given the last enum value and the fourteenth the value 0. Getting
    // Indonesia first and Mali last shows that list order was kept, with no sorting by country.
    EXPECT_EQ(balance.projectData.GetProject(1).countryName, CountryName::Indonesia);
    EXPECT_EQ(balance.projectData.GetProject(14).countryName, CountryName::Mali);
    EXPECT_EQ(balance.projectData.GetProject(2).starsRequired, 1);
    EXPECT_EQ(balance.projectData.GetProject(2).conversation,
              (std::vector<std::string>{"Hello.", "Hi!"}));
    EXPECT_EQ(balance.projectData.GetProject(2).GetPhase(15).phaseName, "Phase 15");

    ASSERT_EQ(balance.achievementsData.Count(), 2);
    const AchievementData& trucks = balance.achievementsData.GetAchievement(1);
    EXPECT_EQ(trucks.conditionType, AchievementConditionType::TotalTrucksCollected);
    // The file has no phaseNumber for this achievement; 0 marks that, as real phase numbers start
    // at 1.
    EXPECT_EQ(trucks.phaseNumber, 0);
    ASSERT_EQ(trucks.levels.size(), 2u);
    EXPECT_EQ(trucks.levels[1].value, 10.0);
    EXPECT_EQ(trucks.levels[1].superCurrencyReward, 5);
    EXPECT_EQ(balance.achievementsData.GetAchievement(2).phaseNumber, 4);
}

// One change to one file of an otherwise valid folder, with the error it must cause.
struct Corruption {
    std::string file;
    std::string pointer;        // the value changed
    std::optional<json> value;  // its new value; none removes it
    // Set when the fault belongs to the container: removing /phases/14 leaves nothing at that
    // path, so the error points to /phases.
    std::string expectedPath;   // empty: same as pointer
    std::string expectedProblem;
};

TEST(BalanceLoaderTest, ReportsTheFileValueAndProblemOfEachFault) {
    const std::string kPlainName = "must be a plain .json file name inside projects/";
    // Several values sit just past a limit. 1e39 is a finite double but above the float maximum of
    // about 3.4e38. 1.00000001 exceeds 1 as a double yet narrows to exactly 1.0f, so it is
    // refused. 3000000000 is above 2147483647. A second ladder value of 1 equals the first, and
    // equal is not enough. The name with an embedded null needs its length of 10 spelled out, or
    // the string would end early as the valid "p0.json".
    const std::vector<Corruption> cases = {
        {"currency.json", "/mainCurrency", std::nullopt, "", "is missing"},
        {"currency.json", "/superCurrency", 7, "", "must be a string"},
        {"currency.json", "/extra", "x", "", "is not a known field"},
        {"currency.json", "/a~1b~0c", "x", "", "is not a known field"},  // key "a/b~c"
        {"phases.json", "/phases/3/time", 0, "", "must be greater than 0"},
        {"phases.json", "/phases/3/time", -1.5, "", "must be greater than 0"},
        {"phases.json", "/phases/3/time", 1e39, "", "does not fit a single-precision number"},
        {"phases.json", "/phases/0/baseCost", std::nullopt, "", "is missing"},
        {"phases.json", "/phases/0/baseCost", "4", "", "must be a number"},
        {"phases.json", "/phases/0/baseCost", -4, "", "must not be negative"},
        {"phases.json", "/phases/1/baseOutput", -1, "", "must not be negative"},
        {"phases.json", "/phases/14", std::nullopt, "/phases", "must hold exactly 15 entries"},
        {"phases.json", "/phases/15", json::object(), "/phases", "must hold exactly 15 entries"},
        {"phases.json", "/phases/2/costIncreaseFactor", 1.0, "", "must be greater than 1"},
        {"phases.json", "/phases/2/costIncreaseFactor", 1.00000001, "", "must be greater than 1"},
        {"phases.json", "/phases/5/helper/costIncreaseFactor", 0.9, "", "must be greater than 1"},
        {"phases.json", "/phases/5/helper/multipliers/1", 0, "", "must be greater than 0"},
        {"phases.json", "/phases/5/helper/multipliers", json::array(), "",
         "must hold at least 1 entry"},
        {"phases.json", "/phases/5/helper/multipliers", 2, "", "must be a list"},
        {"phases.json", "/phases/5/helper/ability", std::nullopt, "", "is missing"},
        {"phases.json", "/phases/5/helper/ability/availableAtLevel", 3, "",
         "must be between 1 and 2"},
        {"phases.json", "/phases/5/helper/ability/isGlobal", 1, "", "must be true or false"},
        {"phases.json", "/phases/5/helper/ability/multiplier", 0, "", "must be greater than 0"},
        {"phases.json", "/phases/5/helper/ability/name", "", "", "must not be empty"},
        {"phases.json", "/phases/1/bonuses/3", std::nullopt, "/phases/1/bonuses",
         "must hold exactly 4 entries"},
        {"phases.json", "/phases/1/bonuses/2/cost", -1, "", "must not be negative"},
        {"phases.json", "/phases/1/bonuses/0/multiplierType", "Speed", "",
         "is not a MultiplierType: \"Speed\""},
        {"phases.json", "/phases/1/bonuses/0/level", 3000000000LL, "",
         "does not fit a 32-bit integer"},
        {"phases.json", "/phases/1/bonuses/0/level", -3000000000LL, "",
         "does not fit a 32-bit integer"},
        {"phases.json", "/phases/1/bonuses/0/level", 10.5, "", "must be a whole number"},
        {"phases.json", "/phases/1/Time", 3, "", "is not a known field"},
        {"phases.json", "/phases/1", json::array(), "", "must be an object"},
        {"boosts.json", "/boosts/1/shopItemId", "AdRewardX", "/boosts",
         "has no boost with shopItemId \"AdReward\""},
        {"boosts.json", "/boosts/2", std::nullopt, "/boosts",
         "has no boost with shopItemId \"DoubleUp\""},
        {"boosts.json", "/boosts/2/shopItemId", "Boost2x1h", "",
         "repeats the shopItemId of /boosts/0"},
        {"boosts.json", "/boosts/0/colour", "Pink", "", "is not a ColourName: \"Pink\""},
        // The video-reward offer would have no boost to choose.
        {"boosts.json", "/boosts/0/availableAsAdReward", false, "/boosts",
         "has no boost with availableAsAdReward set (the video-reward offers)"},
        {"boosts.json", "/boosts/0/duration", -1, "", "must not be negative"},
        {"boosts.json", "/boosts", json::array(), "", "must hold at least 1 entry"},
        {"projects.json", "/projects/13", std::nullopt, "/projects",
         "must hold exactly 14 entries"},
        {"projects.json", "/projects/0", "../currency.json", "", kPlainName},
        {"projects.json", "/projects/0", "sub/p0.json", "", kPlainName},
        {"projects.json", "/projects/0", "sub\\p0.json", "", kPlainName},
        {"projects.json", "/projects/0", "p0.txt", "", kPlainName},
        {"projects.json", "/projects/0", ".json", "", kPlainName},
        {"projects.json", "/projects/0", std::string("p0.json\0.x", 10), "", kPlainName},
        {"projects/p3.json", "/countryName", "Atlantis", "", "is not a CountryName: \"Atlantis\""},
        {"projects/p3.json", "/countryName", "Indonesia", "",
         "is already the country of project 1 (p0.json)"},
        {"projects/p3.json", "/completionAfterPhase", 16, "", "must be between 1 and 15"},
        {"projects/p3.json", "/completionAfterPhase", 0, "", "must be between 1 and 15"},
        {"projects/p3.json", "/starsRequired", -1, "", "must not be negative"},
        {"projects/p3.json", "/cost", -1, "", "must not be negative"},
        {"projects/p3.json", "/projectType", "", "", "must not be empty"},
        {"projects/p3.json", "/conversation/1", 5, "", "must be a string"},
        {"projects/p3.json", "/phases/7/phaseName", "", "", "must not be empty"},
        {"projects/p3.json", "/phases/7/helperName", std::nullopt, "", "is missing"},
        {"projects/p3.json", "/phases/14", std::nullopt, "/phases", "must hold exactly 15 entries"},
        {"achievements.json", "/achievements", json::array(), "", "must hold at least 1 entry"},
        {"achievements.json", "/achievements/0/conditionType", "TotalGems", "",
         "is not a AchievementConditionType: \"TotalGems\""},
        {"achievements.json", "/achievements/0/phaseNumber", 2, "",
         "is used only by PhaseLevelReached and HelperLevelReached"},
        {"achievements.json", "/achievements/1/phaseNumber", std::nullopt, "", "is missing"},
        {"achievements.json", "/achievements/1/phaseNumber", 16, "", "must be between 1 and 15"},
        {"achievements.json", "/achievements/0/levels", json::array(), "",
         "must hold at least 1 entry"},
        {"achievements.json", "/achievements/0/levels/1/value", 1, "",
         "must be greater than the level before"},
        {"achievements.json", "/achievements/0/levels/0/value", 0, "", "must be greater than 0"},
        {"achievements.json", "/achievements/0/levels/0/superCurrencyReward", -1, "",
         "must be between 0 and 1000000"},
        {"achievements.json", "/achievements/0/levels/0/superCurrencyReward", 2.5, "",
         "must be a whole number"},
        {"achievements.json", "/achievements/0/icon", "", "", "must not be empty"},
        {"achievements.json", "/achievements/0/level", 1, "", "is not a known field"},
    };
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.file + " " + c.pointer);
        DataFolder data;
        // at() throws if a case names a file that is not in the folder, where operator[] would
        // quietly add an empty one.
        json& target = data.files.at(c.file);
        // Parsing turns ~1 into / and ~0 into ~, so "/a~1b~0c" addresses the key "a/b~c". The
        // loader has to escape the key again for its path to match.
        const json::json_pointer pointer(c.pointer);
        if (c.value) {
            // Assigning through a pointer creates what is not there: "/extra" adds a key, and
            // "/phases/15" extends the 15 entries to 16.
            target[pointer] = *c.value;
        } else {
            // Removal is done on the containing value: "/phases/14" splits into the parent
            // "/phases" and the last token "14".
            json& parent = target[pointer.parent_pointer()];
            if (parent.is_array()) {
                // Arrays erase by numeric index and objects by key, so the token has to be
                // converted here.
                parent.erase(std::stoul(pointer.back()));
            } else {
                parent.erase(pointer.back());
            }
        }
        data.Write();
        GameBalance balance;
        // A marker that a failed load must leave in place; together with the empty phases list
        // checked below, it shows that nothing was partly assigned.
        balance.currencyNames.mainCurrency = "untouched";

        const auto error = LoadBalance(data.root, balance);

        // The checks below dereference the error, so the test must stop if there is none. This
        // returns from the whole test, and later cases in the table do not run.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, data.PathOf(c.file));
        // An empty expectedPath stands for the pointer itself, so this table cannot express faults
        // of a whole file; the next test covers those.
        EXPECT_EQ(error->jsonPath, c.expectedPath.empty() ? c.pointer : c.expectedPath);
        EXPECT_EQ(error->problem, c.expectedProblem);
        EXPECT_EQ(balance.currencyNames.mainCurrency, "untouched");
        EXPECT_TRUE(balance.phaseData.phases.empty());
    }
}

// Covers faults of a file as a whole, where jsonPath is empty. The text is written raw because a
// json value could not hold most of it.
TEST(BalanceLoaderTest, ReportsUnreadableFilesAndBrokenJson) {
    struct FileFault {
        std::string file;
        std::optional<std::string> text;  // none: the file is replaced by a folder
        // Only the beginning is compared, which leaves the rest of the parser's wording free to
        // differ.
        std::string expectedProblemStart;
    };
    // In the first case the stray } is the 16th character, hence column 16. In the second the
    // broken literal is on the third line. The byte 0xff cannot occur in UTF-8. "[]" parses, but
    // its top level is not an object, and the path of the top level is empty as well.
    const std::vector<FileFault> cases = {
        {"phases.json", "{\"phases\": [1, }",
         "invalid JSON: parse error at line 1, column 16: syntax error"},
        {"boosts.json", "{\n  \"boosts\": [\n    tru }\n", "invalid JSON: parse error at line 3"},
        {"currency.json", "", "invalid JSON: parse error at line 1, column 1"},
        {"currency.json", "{\"mainCurrency\": \"\xff\"}", "invalid JSON: parse error"},
        {"phases.json", "[]", "must be an object"},
        {"projects/p5.json", std::nullopt, "is not a regular file"},
        // Nesting deep enough to exhaust the stack when the parsed value is copied.
        {"achievements.json",
         "{\"achievements\": " + std::string(5000, '[') + std::string(5000, ']') + "}",
         "is nested too deeply"},
    };
    for (const FileFault& c : cases) {
        SCOPED_TRACE(c.file + " " + c.text.value_or("(folder)"));
        DataFolder data;
        data.Write();
        // The valid file has to go first, because create_directory cannot replace an existing
        // file.
        fs::remove(data.root / c.file);
        if (c.text) {
            data.WriteText(c.file, *c.text);
        } else {
            // The path still exists, so the loader must report that it is not a regular file, as
            // opposed to missing.
            fs::create_directory(data.root / c.file);
        }
        GameBalance balance;
        const auto error = LoadBalance(data.root, balance);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->file, data.PathOf(c.file));
        EXPECT_EQ(error->jsonPath, "");
        // rfind with position 0 can match only at the very start, so a result of 0 means "starts
        // with".
        EXPECT_EQ(error->problem.rfind(c.expectedProblemStart, 0), 0u) << error->problem;
    }
}

TEST(BalanceLoaderTest, ReportsMissingFilesAndNumbersBeyondADouble) {
    for (const std::string file :
         {"currency.json", "phases.json", "boosts.json", "projects.json", "projects/p13.json"}) {
        // Built anew on each pass, so exactly one file is absent at a time.
        DataFolder data;
        data.Write();
        fs::remove(data.root / file);
        GameBalance balance;
        const auto error = LoadBalance(data.root, balance);
        ASSERT_TRUE(error) << file;
        EXPECT_EQ(error->message(), data.PathOf(file) + ": file is missing");
    }

    // The loop's folders have been destroyed by now, so this one can take over the same path.
    DataFolder data;
    data.Write();
    // The number is changed in the text because a double ends near 1.8e308 and a json value could
    // not carry 1e999.
    std::string text = data.files.at("phases.json").dump();
    // Compact dump() puts no space after the colon, so the search text matches, and its length is
    // 10 characters. Only the first phase is changed.
    text.replace(text.find("\"time\":1.5"), 10, "\"time\":1e999");
    data.WriteText("phases.json", text);
    GameBalance balance;
    const auto error = LoadBalance(data.root, balance);
    ASSERT_TRUE(error);
    // Parsing itself fails here, so there is no value to point to. By contrast 1e39 parses as a
    // double and is reported at its own path.
    EXPECT_EQ(error->jsonPath, "");
    EXPECT_EQ(error->problem.rfind("invalid JSON: number overflow parsing '1e999' at byte ", 0), 0u)
        << error->problem;
}

TEST(BalanceLoaderTest, MessageNamesFilePathAndProblem) {
    EXPECT_EQ(
        (BalanceLoadError{"assets/data/phases.json", "/phases/3/time", "must be greater than 0"})
            .message(),
        "assets/data/phases.json: /phases/3/time: must be greater than 0");
    // With an empty path the middle part disappears together with its separator, leaving one ": "
    // instead of two.
    EXPECT_EQ((BalanceLoadError{"assets/data/boosts.json", "", "file is missing"}).message(),
              "assets/data/boosts.json: file is missing");
}

TEST(BalanceLoaderTest, ApplyCurrencyNamesSetsTheSharedNames) {
    // Copies of the current names, taken because ApplyCurrencyNames changes static strings shared
    // by every test in the process.
    const CurrencyNamesData before{CurrencyNames::mainCurrency, CurrencyNames::superCurrency,
                                   CurrencyNames::prestigeCurrency,
                                   CurrencyNames::prestigeCurrencySingular};
    ApplyCurrencyNames({"Coin", "Gem", "Friends", "Friend"});
    EXPECT_EQ(CurrencyNames::mainCurrency, "Coin");
    EXPECT_EQ(CurrencyNames::superCurrency, "Gem");
    EXPECT_EQ(CurrencyNames::prestigeCurrency, "Friends");
    EXPECT_EQ(CurrencyNames::prestigeCurrencySingular, "Friend");
    // Puts the earlier names back. The checks above are EXPECT, not ASSERT, so this line is
    // reached even when one of them fails.
    ApplyCurrencyNames(before);
}

// The game's own data: it loads, and it keeps the authoring rules the screens rely on.
TEST(BalanceLoaderTest, GameDataLoadsAndKeepsItsAuthoringRules) {
    GameBalance balance;
    // Reads the assets from the source tree through a path macro that the build must define, so
    // the result does not depend on the working directory.
    const auto error = LoadBalance(fs::path(ORVANE_SOURCE_DIR) / "assets" / "data", balance);
    ASSERT_FALSE(error) << error->message();

    EXPECT_EQ(balance.currencyNames.mainCurrency, "KelmoCoin");
    EXPECT_EQ(balance.currencyNames.superCurrency, "KelmoGems");
    const SingleTimedBoostData& adReward = balance.timedBoostData.GetBoostFromItemId("AdReward");
    EXPECT_EQ(adReward.shopItemId, "AdReward");
    EXPECT_TRUE(adReward.availableAsAdReward);
    // A duration of 0 is valid data: the loader refuses only negative ones.
    EXPECT_EQ(balance.timedBoostData.GetBoostFromItemId("DoubleUp").duration, 0.0f);

    const auto& projects = balance.projectData.projects;
    ASSERT_EQ(projects.size(), 14u);
    std::set<CountryName> countries;
    for (size_t k = 0; k < projects.size(); ++k) {
        const SingleProjectData& project = projects[k];
        SCOPED_TRACE(CountryNameName(project.countryName));
        countries.insert(project.countryName);
        // Comparing the two conditions checks both directions: the first project is free, and no
        // later one is.
        EXPECT_EQ(project.cost == 0, k == 0);
        // Narrower than the loader, which accepts any phase from 1 to 15.
        EXPECT_GE(project.completionAfterPhase, 12);
        EXPECT_LE(project.completionAfterPhase, 14);
        // Lines over 120 characters are split into sentences; ours are shown whole.
        for (const std::string& line : project.conversation) {
            // size() counts bytes, so a character outside ASCII uses up more than one of the 120.
            EXPECT_LE(line.size(), 120u) << line;
        }
        // Each helper is a person of their own, so no two in a project share a portrait.
        std::set<std::string> portraits;
        for (size_t n = 0; n < project.phases.size(); ++n) {
            const ProjectSpecificPhaseData& phase = project.phases[n];
            EXPECT_EQ(phase.helperIconLarge, phase.helperIconSmall) << phase.helperName;
            // insert() returns false in `second` when the portrait is already in the set. The set
            // is new for each project, so different projects may reuse a portrait.
            EXPECT_TRUE(portraits.insert(phase.helperIconSmall).second)
                << phase.helperName << " shares " << phase.helperIconSmall;
            EXPECT_LE(phase.phaseName.size(), 24u) << phase.phaseName;
            // An icon "emoji:P" needs the greyscale name "grey:emoji:P".
            EXPECT_EQ(phase.iconGreyscale, "grey:" + phase.icon);
            // The first phase has no predecessor. Only neighbours must differ, so an icon may come
            // back later in the project.
            if (n > 0) {
                EXPECT_NE(phase.icon, project.phases[n - 1].icon) << phase.phaseName;
            }
        }
    }
    // Fourteen distinct countries over fourteen projects means that each is used exactly once.
    EXPECT_EQ(countries.size(), 14u);

    // Every quantity has a ladder, and each ladder pays more as it climbs.
    std::set<AchievementConditionType> types;
    for (const AchievementData& achievement : balance.achievementsData.achievements) {
        SCOPED_TRACE(achievement.Description(0));
        types.insert(achievement.conditionType);
        // Starts at the second level, since each reward is compared with the one before; equal
        // rewards fail too.
        for (size_t i = 1; i < achievement.levels.size(); ++i) {
            EXPECT_GT(achievement.levels[i].superCurrencyReward,
                      achievement.levels[i - 1].superCurrencyReward);
        }
    }
    // A set ignores repeats, so this requires every condition type at least once while allowing
    // several achievements of the same type.
    EXPECT_EQ(types.size(), static_cast<size_t>(kAchievementConditionTypeCount));
}

// A list far longer than any ladder is refused rather than loaded.
TEST(BalanceLoaderTest, RefusesAnAchievementLadderBeyondItsBound) {
    DataFolder data;
    json levels = json::array();
    // 101 is one more than the bound. Values rise and rewards stay within their range, so the
    // length is the only fault in the list.
    for (int i = 1; i <= 101; ++i) {
        levels.push_back({{"value", i}, {"superCurrencyReward", i}});
    }
    // Replaces the two levels of the first achievement before the folder is written.
    data.files["achievements.json"]["achievements"][0]["levels"] = levels;
    data.Write();
    GameBalance balance;
    const auto error = LoadBalance(data.root, balance);
    ASSERT_TRUE(error);
    // The path names the list, not the entry that went over the bound.
    EXPECT_EQ(error->jsonPath, "/achievements/0/levels");
    EXPECT_EQ(error->problem, "must hold at most 100 entries");
}

}  // namespace
}  // namespace orvane
