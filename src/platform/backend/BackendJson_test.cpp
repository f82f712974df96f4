/*
 * Checks the JSON form of the backend records in both directions: ToJson builds a request,
 * ReadEnvelope opens an answer body, and FromJson fills a result from the data inside. No network
 * is involved, as the bodies are literals or strings built in the test. Failures surface in two
 * ways: ToJson and FromJson throw ShapeError, while ReadEnvelope returns a PlayFabError. The
 * table-driven tests print the case or the message on failure, so a broken row can be found.
 */
#include "platform/backend/BackendJson.h"

#include <gtest/gtest.h>

#include "platform/backend/JsonLimits.h"

namespace orvane::backend::wire {
namespace {

using nlohmann::json;

TEST(BackendJson, RequestsCarryOnlyTheFieldsThatAreSet) {
    ExecuteCloudScriptRequest script;
    script.FunctionName = "collectReward";
    script.FunctionParameter = JsonText{R"({"amount":10})"};
    script.GeneratePlayStreamEvent = true;

    UpdateUserDataRequest update;
    // The value of project1 is itself JSON but must stay a quoted text, unlike the script
    // parameter above, which is embedded as an object. The key "gone" must appear as null;
    // dropping it like an unset field would lose the deletion.
    update.Data = std::map<std::string, std::optional<std::string>>{{"project1", "{\"a\":1}"},
                                                                    {"gone", std::nullopt}};
    update.Permission = UserDataPermission::Public;

    LoginWithAndroidDeviceIDRequest login;
    login.TitleId = "A1B2C";
    login.AndroidDeviceId = "dev";
    login.CreateAccount = true;

    const std::pair<json, const char*> cases[] = {
        {ToJson(GetTimeRequest{}), "{}"},
        {ToJson(GetUserDataRequest{}), "{}"},
        {ToJson(GetCatalogItemsRequest{"main"}), R"({"CatalogVersion":"main"})"},
        {ToJson(script),
         R"({"FunctionName":"collectReward","FunctionParameter":{"amount":10},"GeneratePlayStreamEvent":true})"},
        {ToJson(update), R"({"Data":{"project1":"{\"a\":1}","gone":null},"Permission":"Public"})"},
        {ToJson(login), R"({"TitleId":"A1B2C","AndroidDeviceId":"dev","CreateAccount":true})"},
        {ToJson(PurchaseItemRequest{"DoubleUp", "SC", 500, "main", {}, {}, {}}),
         R"({"ItemId":"DoubleUp","VirtualCurrency":"SC","Price":500,"CatalogVersion":"main"})"},
        {ToJson(ConsumeItemRequest{"I1", 1, {}, {}}),
         R"({"ItemInstanceId":"I1","ConsumeCount":1})"},
    };
    for (const auto& [actual, expected] : cases) {
        // Both sides are compared as parsed values, so key order and spacing do not matter, but an
        // extra or missing field fails the case.
        EXPECT_EQ(actual, json::parse(expected)) << expected;
    }
}

TEST(BackendJson, ScriptParameterThatIsNotJsonIsRefused) {
    ExecuteCloudScriptRequest script;
    script.FunctionName = "collectReward";
    script.FunctionParameter = JsonText{"{amount:"};
    // The parameter is parsed while the request is being built, so bad text fails before there is
    // a body to send.
    EXPECT_THROW(ToJson(script), ShapeError);
}

TEST(BackendJson, ScriptParameterNestedTooDeeplyIsRefused) {
    ExecuteCloudScriptRequest script;
    script.FunctionName = "collectReward";
    // The brackets balance, so this is well-formed JSON and depth is the sole ground for refusing
    // it.
    script.FunctionParameter = JsonText{std::string(100000, '[') + std::string(100000, ']')};
    EXPECT_THROW(ToJson(script), ShapeError);
}

TEST(BackendJson, ReadsCatalogAndInventoryWithNullsAsAbsent) {
    GetCatalogItemsResult catalog;
    FromJson(
        json::parse(R"({"Catalog":[{"ItemId":"gems50","DisplayName":"50 Gems","Description":null,
        "Tags":["gems"],"VirtualCurrencyPrices":{"RM":99},"Bundle":{"BundledVirtualCurrencies":{"SC":50}},
        "Consumable":{"UsageCount":1},"CanBecomeCharacter":false,"IsStackable":false,"IsTradable":false,
        "IsLimitedEdition":false,"InitialLimitedEditionCount":0}]})"),
        catalog);
    // ASSERT stops the test here, because indexing an empty list on the next line would be
    // undefined.
    ASSERT_EQ(catalog.Catalog.size(), 1u);
    const CatalogItem& item = catalog.Catalog[0];
    EXPECT_EQ(item.DisplayName, "50 Gems");
    // The body sends null for Description, which must read as empty text and not raise a
    // ShapeError.
    EXPECT_EQ(item.Description, "");
    EXPECT_EQ(item.Tags, std::vector<std::string>{"gems"});
    ASSERT_TRUE(item.Bundle.has_value());
    EXPECT_EQ(item.Bundle->BundledVirtualCurrencies.at("SC"), 50u);
    EXPECT_EQ(item.Consumable->UsageCount, 1u);

    GetUserInventoryResult inventory;
    FromJson(
        json::parse(R"({"Inventory":[{"ItemId":"Boost","ItemInstanceId":"I1","RemainingUses":null,
        "PurchaseDate":"2026-12-01T00:00:00Z","UnitPrice":25,"CustomData":{"k":"v"}}],
        "VirtualCurrency":{"SC":40},"VirtualCurrencyRechargeTimes":null})"),
        inventory);
    ASSERT_EQ(inventory.Inventory.size(), 1u);
    // A null count must stay none; reading it as 0 would make the item look used up.
    EXPECT_FALSE(inventory.Inventory[0].RemainingUses.has_value());
    EXPECT_TRUE(inventory.Inventory[0].PurchaseDate.has_value());
    EXPECT_EQ(inventory.Inventory[0].CustomData.at("k"), "v");
    EXPECT_EQ(inventory.VirtualCurrency.at("SC"), 40);
}

TEST(BackendJson, WrongShapesNameTheField) {
    // Each message holds the path to the bad value, list index included. 3000000000 is above the
    // int32_t limit of 2147483647, and -1 cannot be held by the unsigned UnitPrice, so both must
    // be refused and not wrapped.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Inventory":{}})", "data.Inventory: expected a list"},
        {R"({"Inventory":[{"RemainingUses":"3"}]})", "data.Inventory[0].RemainingUses"},
        {R"({"VirtualCurrency":{"SC":3000000000}})", "data.VirtualCurrency.SC"},
        {R"({"Inventory":[{"UnitPrice":-1}]})", "data.Inventory[0].UnitPrice"},
        {R"([])", "data: expected an object"},
    };
    for (const auto& [body, message] : cases) {
        GetUserInventoryResult result;
        try {
            FromJson(json::parse(body), result);
            // Reached when FromJson returns without throwing. ADD_FAILURE records the failure and
            // lets the loop go on to the remaining cases.
            ADD_FAILURE() << body << " was accepted";
        } catch (const ShapeError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

TEST(BackendJson, ScriptResultKeepsAnyJsonValue) {
    // The false row guards against treating a falsy value as absent: it must give the text
    // "false", while null and a missing field both give none. JsonText compares characters, so the
    // object row also requires output without spaces.
    const std::pair<const char*, std::optional<JsonText>> cases[] = {
        {R"({"FunctionResult":true})", JsonText{"true"}},
        {R"({"FunctionResult":false})", JsonText{"false"}},
        {R"({"FunctionResult":{"a":[1,"x"]}})", JsonText{R"({"a":[1,"x"]})"}},
        {R"({"FunctionResult":null})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& [body, expected] : cases) {
        ExecuteCloudScriptResult result;
        FromJson(json::parse(body), result);
        EXPECT_EQ(result.FunctionResult, expected) << body;
    }
    ExecuteCloudScriptResult failed;
    // A script failure arrives as data of a successful call, so FromJson must fill Error and not
    // throw.
    FromJson(json::parse(R"({"Error":{"Error":"JavascriptException","Message":"boom"}})"), failed);
    ASSERT_TRUE(failed.Error.has_value());
    EXPECT_EQ(failed.Error->Error, "JavascriptException");
}

TEST(BackendJson, ErrorEnvelopeAndItsReport) {
    json data;
    const auto error = ReadEnvelope(400,
                                    R"({"code":400,"status":"BadRequest","error":"InvalidParams",
        "errorCode":1000,"errorMessage":"Invalid input parameters",
        "errorDetails":{"Keys":["too long","too many"],"Data":["bad"]},"retryAfterSeconds":30})",
                                    "", data);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->Error, PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(error->HttpStatus, "BadRequest");
    EXPECT_EQ(error->RetryAfterSeconds, 30u);
    // Detail keys are reported in sorted order, Data before Keys, although the body sends Keys
    // first; the messages of one key are joined by commas.
    EXPECT_EQ(error->GenerateErrorReport(),
              "Invalid input parameters\nData: bad\nKeys: too long, too many");
}

TEST(BackendJson, SuccessEnvelopeGivesData) {
    json data;
    EXPECT_FALSE(ReadEnvelope(200, R"({"code":200,"status":"OK","data":{"Time":"x"}})", "", data));
    EXPECT_EQ(data, json::parse(R"({"Time":"x"})"));
    // The variable still holds the Time object from the call above, so this also proves that
    // ReadEnvelope replaces old contents when the answer has no data.
    EXPECT_FALSE(ReadEnvelope(200, R"({"code":200,"status":"OK"})", "", data));
    EXPECT_EQ(data, json::object());
}

TEST(BackendJson, AnswersTooDeepOrTooLargeAreUnreadable) {
    // The envelope and its data object take two levels, so nested(257) adds 255 arrays to reach a
    // total depth of 257.
    const auto nested = [](size_t depth) {
        return R"({"code":200,"status":"OK","data":{"x":)" + std::string(depth - 2, '[') +
               std::string(depth - 2, ']') + "}}";
    };
    // The text value alone fills the size limit, so the envelope around it pushes the body over,
    // whatever value kMaxAnswerBytes has.
    const std::string huge = R"({"code":200,"data":")" + std::string(kMaxAnswerBytes, 'x') + "\"}";
    const std::pair<std::string, const char*> cases[] = {
        {nested(257), "nests deeper than 256 levels"},
        {nested(140000), "nests deeper than 256 levels"},
        {R"({"code":400,"errorCode":1000,"errorDetails":{"x":)" + std::string(5000, '[') +
             std::string(5000, ']') + "}}",
         "nests deeper than 256 levels"},
        {huge, "larger than"},
    };
    for (const auto& [body, why] : cases) {
        json data;
        const auto error = ReadEnvelope(200, body, "", data);
        ASSERT_TRUE(error.has_value()) << why;
        // The third body claims code 400 with an errorCode, yet it must still come back as
        // JsonParseError, since a body that deep is refused as a whole.
        EXPECT_EQ(error->Error, PlayFabErrorCode::JsonParseError);
        EXPECT_NE(error->ErrorMessage.find(why), std::string::npos) << error->ErrorMessage;
    }
    json data;
    // Exactly 256 levels must pass; with the 257 case above, this pins the limit to the level.
    EXPECT_FALSE(ReadEnvelope(200, nested(256), "", data));
}

}  // namespace
}  // namespace orvane::backend::wire
