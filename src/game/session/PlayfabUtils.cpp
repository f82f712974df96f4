/*
 * Holds the session state the game shares with its backend and turns requests into cached fields,
 * signals and callbacks. An inventory, catalogue or time answer is stored first and announced
 * afterwards, so listeners read the new values. A reward passes through StartCloudEarnReward,
 * ExecuteScript and OnCloudEarnReward, then RefreshUserInventory, whose event carries the gem
 * rise. Failed inventory, shop, time and reward calls end in OnFailure, which logs them and drops
 * the login for session errors. SetClient has to come first, as no request is sent without a
 * client.
 */
#include "game/session/PlayfabUtils.h"

#include <algorithm>
#include <chrono>
#include <random>

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "game/rules/SeededRandom.h"

namespace orvane {

using backend::PlayFabErrorCode;

namespace {

constexpr const char* kCatalogVersion = "main";
constexpr const char* kGemCurrency = "SC";
constexpr const char* kBoostTag = "boost";

}  // namespace

bool PlayfabUtils::loggedIn() {
    return client_ ? client_->IsClientLoggedIn() : loggedIn_;
}

void PlayfabUtils::SetLoggedIn(bool value) {
    loggedIn_ = value;
    // While a client is installed loggedIn() asks the client and ignores the flag, so clearing the
    // flag alone would leave the player logged in.
    if (!value && client_) {
        client_->ForgetAllCredentials();
    }
}

DateTime PlayfabUtils::currentTime() {
    // Both clock readings must come from the same clock. Server time T received at 12.5 and read
    // at 102.5 gives T plus 90 seconds. Before the first SetTime the base is DateTime::MinValue().
    return lastTimeRecieved.AddSeconds(static_cast<double>(GameClock() - lastTimeRecievedAt));
}

void PlayfabUtils::SetTime(DateTime serverTime) {
    lastTimeRecieved = serverTime;
    lastTimeRecievedAt = GameClock();
}

void PlayfabUtils::UpdateTime() {
    if (!client_) {
        Log::Error("PlayfabUtils.UpdateTime: no backend client installed");
        return;
    }
    client_->GetTime(
        {}, [](const backend::GetTimeResult& result) { SetTime(result.Time); }, OnFailure);
}

void PlayfabUtils::RefreshUserInventory(bool allowGemBurstNow, Action successCallback,
                                        Action failureCallback) {
    Log::Info("Loading Inventory");
    // Kept in shared fields and not captured by the handlers, so a second request made before the
    // first answer changes what that first answer reports.
    allowGemBurst = allowGemBurstNow;
    scBefore = superCurrency;
    if (!client_) {
        Log::Error("PlayfabUtils.RefreshUserInventory: no backend client installed");
        if (failureCallback) {
            failureCallback();
        }
        return;
    }
    client_->GetUserInventory(
        {},
        [successCallback =
             std::move(successCallback)](const backend::GetUserInventoryResult& result) {
            Log::Info("Got inventory");
            // A title without the currency configured reports none: that is no gems.
            const auto found = result.VirtualCurrency.find(kGemCurrency);
            // The iterator is compared with end() before it is read, so a missing currency becomes
            // 0 and also overwrites the cached balance.
            const int32_t balance = found == result.VirtualCurrency.end() ? 0 : found->second;
            Log::Info("Player has " + std::to_string(balance) + " super currency");
            superCurrency = balance;
            // This has to run before the inventory is replaced below: an empty optional marks the
            // first answer, whose whole balance would otherwise count as a rise. With 40 before,
            // an answer of 50 gives 10 and an answer of 15 gives -25.
            const int32_t increase =
                allowGemBurst && inventory.has_value() ? balance - scBefore : 0;
            // Moves the base forward so that an overlapping answer does not count the same gems
            // twice. From 40, answers of 60 and then 70 report 20 and 10 when bursts are allowed.
            scBefore = balance;
            inventory = result.Inventory;
            OnRefreshedInventory.Emit(increase);
            if (successCallback) {
                successCallback();
            }
        },
        [failureCallback = std::move(failureCallback)](const backend::PlayFabError& error) {
            // The shared handler runs first, so by the time the caller's callback runs the error
            // is logged and a dead session is already dropped.
            OnFailure(error);
            if (failureCallback) {
                failureCallback();
            }
        });
}

void PlayfabUtils::RefreshShop() {
    if (!loggedIn()) {
        return;
    }
    // Reached without a client only when SetLoggedIn(true) was called, because loggedIn() then
    // falls back to the flag.
    if (!client_) {
        Log::Error("PlayfabUtils.RefreshShop: no backend client installed");
        return;
    }
    // Set before the request goes out, so a handler that runs during the call can still clear it.
    // Both handlers clear it before doing anything else.
    waitingForShop = true;
    Log::Info("Loading shop");
    backend::GetCatalogItemsRequest request;
    request.CatalogVersion = kCatalogVersion;
    client_->GetCatalogItems(
        request,
        [](const backend::GetCatalogItemsResult& result) {
            waitingForShop = false;
            Log::Info("Got shop");
            catalog = result.Catalog;
            OnRefreshedShop.Emit();
        },
        [](const backend::PlayFabError& error) {
            waitingForShop = false;
            OnFailure(error);
        });
}

bool PlayfabUtils::ItemOwned(const std::string& itemId) {
    return GetInventoryItem(itemId).has_value();
}

std::optional<PlayfabUtils::ItemInstance> PlayfabUtils::GetInventoryItem(
    const std::string& itemId) {
    if (!inventory) {
        return std::nullopt;
    }
    const auto it = std::find_if(inventory->begin(), inventory->end(),
                                 [&](const ItemInstance& item) { return item.ItemId == itemId; });
    // The result is a copy of the first match, so it stays valid when a later refresh replaces the
    // inventory.
    return it == inventory->end() ? std::nullopt : std::optional(*it);
}

std::optional<PlayfabUtils::CatalogItem> PlayfabUtils::GetCatalogItem(const std::string& itemId) {
    if (!catalog) {
        return std::nullopt;
    }
    const auto it = std::find_if(catalog->begin(), catalog->end(),
                                 [&](const CatalogItem& item) { return item.ItemId == itemId; });
    return it == catalog->end() ? std::nullopt : std::optional(*it);
}

bool PlayfabUtils::AnyBoostItemOwned() {
    if (!inventory || !catalog) {
        return false;
    }
    // Owned items are matched to the catalogue by ItemId, since the tag is read from the catalogue
    // entry. An owned item with no entry there does not count as a boost.
    return std::any_of(inventory->begin(), inventory->end(), [](const ItemInstance& owned) {
        const auto item = GetCatalogItem(owned.ItemId);
        return item &&
               std::find(item->Tags.begin(), item->Tags.end(), kBoostTag) != item->Tags.end();
    });
}

void PlayfabUtils::StartCloudEarnReward(int32_t amount, Action successCallback,
                                        Action failureCallback, Action inventoryRefreshCallback) {
    // Fails at once, before returning to the caller, and logs nothing. The amount is sent as
    // given, without a range check.
    if (!loggedIn() || !client_) {
        if (failureCallback) {
            failureCallback();
        }
        return;
    }
    ExecuteScript(
        "collectReward", "amount", amount,
        [successCallback, failureCallback,
         inventoryRefreshCallback](const backend::ExecuteCloudScriptResult& result) {
            // On success this has already requested the inventory refresh, so the success callback
            // means the grant was confirmed; the new balance comes with the refresh answer.
            const bool ok = OnCloudEarnReward(result, inventoryRefreshCallback);
            const Action& callback = ok ? successCallback : failureCallback;
            if (callback) {
                callback();
            }
        },
        [failureCallback](const backend::PlayFabError& error) {
            // The caller's callback runs before the shared handler here, the reverse of
            // RefreshUserInventory, so it runs before OnFailure can drop the login.
            if (failureCallback) {
                failureCallback();
            }
            OnFailure(error);
        });
}

bool PlayfabUtils::OnCloudEarnReward(const backend::ExecuteCloudScriptResult& result,
                                     Action inventoryRefreshCallback) {
    Log::Info("Response received");
    if (ScriptSucceeded(result)) {
        Log::Info("Success");
        // Bursts are allowed so that the event reports the granted gems. The callback is passed as
        // the success callback, so it runs after the inventory event and not when the refresh
        // fails.
        RefreshUserInventory(true, std::move(inventoryRefreshCallback));
        return true;
    }
    Log::Info("Failure: " + ScriptResultText(result));
    if (result.Error) {
        Log::Error("collectReward: " + result.Error->Error + " :: " + result.Error->Message);
    }
    return false;
}

void PlayfabUtils::OnFailure(const backend::PlayFabError& error) {
    Log::Error(error.ErrorLine());
    // An expired ticket is as dead as a missing one: both need a fresh login.
    if (error.Error == PlayFabErrorCode::ServiceUnavailable ||
        error.Error == PlayFabErrorCode::NotAuthenticated ||
        error.Error == PlayFabErrorCode::InvalidSessionTicket) {
        // Lines are appended, so several dropped logins in one run stay readable in order.
        debugLog += "PlayfabUtils.OnFailure: " + error.CodeName() + "\n";
        SetLoggedIn(false);
    }
}

void PlayfabUtils::ExecuteScript(
    const std::string& functionName, const std::string& parameterName, int32_t value,
    backend::ResultHandler<backend::ExecuteCloudScriptResult> onSuccess,
    backend::ErrorHandler onError, backend::CallbackOwner owner) {
    if (!client_) {
        Log::Error("PlayfabUtils.ExecuteScript: no backend client installed");
        // Reports the missing client through the error handler before returning, so a caller that
        // has opened an overlay can close it. ConnectionError is not one of the codes for which
        // OnFailure drops the login.
        if (onError) {
            onError(backend::PlayFabError::Local(PlayFabErrorCode::ConnectionError, 0, "",
                                                 "No backend client installed"));
        }
        return;
    }
    backend::ExecuteCloudScriptRequest request;
    request.FunctionName = functionName;
    // The inner braces form a key and value pair, which makes the JSON an object: "amount" with 10
    // becomes {"amount":10}.
    request.FunctionParameter = backend::JsonText{nlohmann::json{{parameterName, value}}.dump()};
    request.GeneratePlayStreamEvent = true;
    client_->ExecuteCloudScript(request, std::move(onSuccess), std::move(onError),
                                std::move(owner));
}

bool PlayfabUtils::ScriptSucceeded(const backend::ExecuteCloudScriptResult& result) {
    // Compares the raw JSON text, so the quoted string "true", a number or a missing result all
    // count as failure.
    return result.FunctionResult && result.FunctionResult->text == "true";
}

std::string PlayfabUtils::ScriptResultText(const backend::ExecuteCloudScriptResult& result) {
    if (!result.FunctionResult) {
        return "";
    }
    // The last argument turns parse exceptions off. Malformed text yields a discarded value that
    // is not a string, and the raw text is returned.
    const auto value = nlohmann::json::parse(result.FunctionResult->text, nullptr, false);
    return value.is_string() ? value.get<std::string>() : result.FunctionResult->text;
}

void PlayfabUtils::TestRandom() {
    // Both sources give 0 to 99999: the engine's upper bound is exclusive, while the standard
    // distribution includes its own. The fallback engine is static, so it is seeded once and keeps
    // advancing between calls.
    const int32_t seed = engineRandomRange ? engineRandomRange(0, 100000) : [] {
        static std::mt19937 engine{std::random_device{}()};
        return std::uniform_int_distribution<int32_t>(0, 99999)(engine);
    }();
    // Seeding must come right before the draws, because the printed list has to depend on this
    // seed alone to be comparable with the server's.
    SeededRandom::SetSeed(seed);
    std::string draws;
    for (int i = 0; i < 100; ++i) {
        draws += std::to_string(SeededRandom::RandomRange(0, 100)) + ", ";
    }
    Log::Info(draws);
    if (showLoading) {
        showLoading("Awaiting response");
    }
    ExecuteScript(
        "testGetRandomNumbers", "seed", seed,
        [](const backend::ExecuteCloudScriptResult& result) {
            if (hideLoading) {
                hideLoading();
            }
            Log::Info("Received response");
            Log::Info(ScriptResultText(result));
        },
        [](const backend::PlayFabError& error) {
            if (hideLoading) {
                hideLoading();
            }
            Log::Info(error.ErrorMessage);
        });
}

void PlayfabUtils::SetClient(backend::BackendClient* client) {
    client_ = client;
}

backend::BackendClient* PlayfabUtils::Client() {
    return client_;
}

void PlayfabUtils::SetGameClock(std::function<float()> clock) {
    gameClock_ = std::move(clock);
}

float PlayfabUtils::GameClock() {
    if (gameClock_) {
        return gameClock_();
    }
    // The start is fixed by the first call that gets this far, so the fallback begins near zero.
    // Installing another clock after SetTime would make currentTime() subtract readings of two
    // different clocks.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

void PlayfabUtils::ResetForTests() {
    catalog.reset();
    inventory.reset();
    superCurrency = 0;
    loggedInPlayerID.clear();
    lastTimeRecieved = DateTime::MinValue();
    lastTimeRecievedAt = 0;
    lastWelcomeBackTime = DateTime::MinValue();
    scBefore = 0;
    allowGemBurst = false;
    waitingForShop = false;
    loggedIn_ = false;
    // Cleared directly and not through SetLoggedIn(false), so the client is not told to forget its
    // credentials. Signal connections are left as they are; their holders have to end them.
    client_ = nullptr;
    gameClock_ = nullptr;
    debugLog.clear();
    showLoading = nullptr;
    hideLoading = nullptr;
    engineRandomRange = nullptr;
}

}  // namespace orvane
