#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Signal.h"
#include "platform/backend/BackendClient.h"

namespace orvane {

// What the game knows from the backend: the gem balance, the inventory, the shop catalogue
// and the trusted clock; and the game's conventions for talking to it (the shared failure
// handler, the gem-granting script). Static, as the whole game shares one backend session;
// the client itself is reached through SetClient so tests can put in their own.
class PlayfabUtils {
public:
    using ItemInstance = backend::ItemInstance;
    using CatalogItem = backend::CatalogItem;
    using Action = std::function<void()>;

    // The last catalogue and inventory received; none before the first answer.
    static inline std::optional<std::vector<CatalogItem>> catalog;
    static inline std::optional<std::vector<ItemInstance>> inventory;
    // The last known gem ("SC") balance.
    static inline int32_t superCurrency = 0;
    // Raised after every inventory answer with the balance's rise (see RefreshUserInventory).
    static inline Signal<int32_t> OnRefreshedInventory;
    // Raised after every catalogue answer.
    static inline Signal<> OnRefreshedShop;
    // The backend player id, set by the login.
    static inline std::string loggedInPlayerID;
    // The last trusted time received and the game clock at which it arrived.
    static inline DateTime lastTimeRecieved = DateTime::MinValue();
    static inline float lastTimeRecievedAt = 0;
    // The current project's last-active time at the last welcome-back check (project screen).
    static inline DateTime lastWelcomeBackTime = DateTime::MinValue();
    // Shared by overlapping inventory refreshes: the later request's values apply to both.
    static inline int32_t scBefore = 0;
    static inline bool allowGemBurst = false;
    // A catalogue request is outstanding.
    static inline bool waitingForShop = false;
    // One line for each backend failure that dropped the login; nothing displays it. The
    // game state names it Globals::debugLog.
    static inline std::string debugLog;

    // The backend client holds a valid login. Without a client installed, the value last
    // given to SetLoggedIn (for tests of code that only reads it).
    static bool loggedIn();
    // false also makes an installed client forget its login; true only applies without one.
    static void SetLoggedIn(bool value);
    // The trusted clock: the last server time plus the game-clock seconds since.
    static DateTime currentTime();
    // Records a trusted time received now (by the game clock).
    static void SetTime(DateTime serverTime);

    // Requests the server time.
    static void UpdateTime();
    // Requests the gem balance and inventory; `successCallback` runs after the answer's event,
    // `failureCallback` after the shared failure handler when the request fails (or at once
    // without a client), so whoever waits for the answer always stops waiting.
    static void RefreshUserInventory(bool allowGemBurst, Action successCallback = {},
                                     Action failureCallback = {});
    // Requests the "main" catalogue; does nothing when not logged in.
    static void RefreshShop();

    // Look-ups on the cached inventory and catalogue; false or none before they arrive.
    static bool ItemOwned(const std::string& itemId);
    static std::optional<ItemInstance> GetInventoryItem(const std::string& itemId);
    static std::optional<CatalogItem> GetCatalogItem(const std::string& itemId);
    static bool AnyBoostItemOwned();

    // Grants gems through the "collectReward" script. Each callback may be empty.
    static void StartCloudEarnReward(int32_t amount, Action successCallback, Action failureCallback,
                                     Action inventoryRefreshCallback);
    // The reward check on a script answer; true when the gems were granted.
    static bool OnCloudEarnReward(const backend::ExecuteCloudScriptResult& result,
                                  Action inventoryRefreshCallback);
    // The shared failure handler for backend calls.
    static void OnFailure(const backend::PlayFabError& error);

    // Runs a server-side script the game's way: one integer parameter, a PlayStream event.
    static void ExecuteScript(const std::string& functionName, const std::string& parameterName,
                              int32_t value,
                              backend::ResultHandler<backend::ExecuteCloudScriptResult> onSuccess,
                              backend::ErrorHandler onError, backend::CallbackOwner owner = {});
    // Whether a script answered the boolean true, the only answer that counts as success.
    static bool ScriptSucceeded(const backend::ExecuteCloudScriptResult& result);
    // The script's return value as text for logs: a string as itself, anything else as JSON,
    // "" when it returned nothing.
    static std::string ScriptResultText(const backend::ExecuteCloudScriptResult& result);

    // Developer button: compares this game's seeded draws with the server's for one seed.
    static void TestRandom();

    // --- Seams to the rest of the game, installed at start-up ---
    static void SetClient(backend::BackendClient* client);
    static backend::BackendClient* Client();
    // The blocking loading overlay.
    static inline std::function<void(const std::string&)> showLoading;
    static inline std::function<void()> hideLoading;
    // The engine's general random source: an integer in [low, highExclusive).
    static inline std::function<int32_t(int32_t, int32_t)> engineRandomRange;

    // Seconds since the app started. The engine installs its clock at start-up; until
    // then a steady clock from the first call is used.
    static void SetGameClock(std::function<float()> clock);
    static float GameClock();

    // Back to the state of a fresh process (fields, seams and client), for tests.
    static void ResetForTests();

private:
    static inline bool loggedIn_ = false;
    static inline backend::BackendClient* client_ = nullptr;
    static inline std::function<float()> gameClock_;
};

}  // namespace orvane
