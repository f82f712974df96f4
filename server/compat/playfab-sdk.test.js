// The official PlayFab Node.js SDK, unchanged, against our backend: proof that the wire
// format is PlayFab's own.
const test = require("node:test");
const assert = require("node:assert");
const crypto = require("node:crypto");
const fs = require("node:fs");

const PlayFab = require("playfab-sdk/Scripts/PlayFab/PlayFab");
const PlayFabClient = require("playfab-sdk/Scripts/PlayFab/PlayFabClient");

PlayFab.settings.titleId = "A1B2C";
PlayFab.settings.productionUrl = process.env.BACKEND_URL;

function call(name, request) {
    return new Promise((resolve, reject) => {
        PlayFabClient[name](request, (error, result) => (error ? reject(error) : resolve(result.data)));
    });
}

test("the PlayFab SDK plays a session against the local backend", async () => {
    const login = await call("LoginWithAndroidDeviceID", {
        AndroidDeviceId: "node-sdk-device",
        CreateAccount: true,
    });
    assert.strictEqual(login.NewlyCreated, true);
    assert.ok(PlayFabClient.IsClientLoggedIn());

    const time = await call("GetTime", {});
    assert.ok(Math.abs(Date.parse(time.Time) - Date.now()) < 60000);

    await call("UpdateUserData", { Data: { globalData: '{"versionNumber":1}', project1: "{}" } });
    const data = await call("GetUserData", {});
    assert.strictEqual(data.Data.globalData.Value, '{"versionNumber":1}');

    const reward = await call("ExecuteCloudScript", {
        FunctionName: "collectReward",
        FunctionParameter: { amount: 100 },
        GeneratePlayStreamEvent: true,
    });
    assert.strictEqual(reward.FunctionResult, true);

    const catalog = await call("GetCatalogItems", { CatalogVersion: "main" });
    const boost = catalog.Catalog.find((item) => item.ItemId === "Boost2x1h");
    const bought = await call("PurchaseItem", {
        CatalogVersion: "main",
        ItemId: boost.ItemId,
        VirtualCurrency: "SC",
        Price: boost.VirtualCurrencyPrices.SC,
    });
    const instance = bought.Items[0].ItemInstanceId;

    await assert.rejects(
        call("PurchaseItem", { ItemId: boost.ItemId, VirtualCurrency: "SC", Price: 1 }),
        (error) => error.errorCode === 1053 && error.error === "WrongPrice",
    );

    const consumed = await call("ConsumeItem", { ItemInstanceId: instance, ConsumeCount: 1 });
    assert.strictEqual(consumed.RemainingUses, 0);

    const receipt = JSON.stringify({
        orderId: "GPA.0000-0000-0000-00001",
        packageName: "org.orvane.game",
        productId: "gems50",
        purchaseTime: Date.now(),
        purchaseState: 0,
        purchaseToken: "node-sdk-token",
    });
    const signature = crypto
        .sign("sha1", Buffer.from(receipt), fs.readFileSync(process.env.PLAY_KEY))
        .toString("base64");
    const validated = await call("ValidateGooglePlayPurchase", {
        ReceiptJson: receipt,
        Signature: signature,
        CurrencyCode: "USD",
        PurchasePrice: 99,
    });
    assert.strictEqual(validated.Fulfillments[0].FulfilledItems[0].ItemId, "gems50");
    await assert.rejects(
        call("ValidateGooglePlayPurchase", { ReceiptJson: receipt, Signature: signature }),
        (error) => error.errorCode === 1022,
    );

    await call("AndroidDevicePushNotificationRegistration", { DeviceToken: "node-sdk-push" });

    const inventory = await call("GetUserInventory", {});
    assert.strictEqual(inventory.VirtualCurrency.SC, 100 - boost.VirtualCurrencyPrices.SC + 50);
    assert.deepStrictEqual(inventory.Inventory, []);
});

test("a receipt of the desktop test store validates, and a tampered one does not", async () => {
    await call("LoginWithAndroidDeviceID", { AndroidDeviceId: "node-sdk-store", CreateAccount: true });
    const bought = JSON.parse(fs.readFileSync(process.env.STORE_RECEIPT, "utf8"));
    const purchase = JSON.parse(bought.ReceiptJson);
    assert.strictEqual(purchase.productId, "gems600");
    assert.strictEqual(bought.CurrencyCode, "USD");
    assert.strictEqual(bought.PurchasePrice, 999);

    // The same signature over other bytes: a bigger pack, or a purchase token used again.
    for (const tampered of [
        bought.ReceiptJson.replace('"gems600"', '"gems3250"'),
        bought.ReceiptJson.replace(purchase.purchaseToken, "node-sdk-token"),
    ]) {
        assert.notStrictEqual(tampered, bought.ReceiptJson);
        await assert.rejects(
            call("ValidateGooglePlayPurchase", { ...bought, ReceiptJson: tampered }),
            (error) => error.errorCode === 1021 && error.error === "InvalidReceipt",
        );
    }
    await assert.rejects(
        call("ValidateGooglePlayPurchase", {
            ...bought,
            Signature: (bought.Signature[0] === "A" ? "B" : "A") + bought.Signature.slice(1),
        }),
        (error) => error.errorCode === 1021,
    );

    const validated = await call("ValidateGooglePlayPurchase", bought);
    assert.strictEqual(validated.Fulfillments[0].FulfilledItems[0].ItemId, "gems600");
    const inventory = await call("GetUserInventory", {});
    assert.strictEqual(inventory.VirtualCurrency.SC, 600);
});
