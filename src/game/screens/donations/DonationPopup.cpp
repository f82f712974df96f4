/*
 * Fills a donation card and pays it out once when OK is tapped. Init picks the gem or currency
 * face and a donor line, and looks up the floating-amount handler that OnClickOK uses later, so it
 * has to run before the tap. Currency goes straight into the save, while gems are requested from
 * the backend and become a saved debt through OweGems if the request fails.
 */
#include "game/screens/donations/DonationPopup.h"

#include "core/Log.h"
#include "engine/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Parts.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/SoundManager.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/controls/BonusDisplayHandler.h"
#include "game/session/PlayfabUtils.h"
#include "game/state/PlayerSaveData.h"

namespace orvane {

void DonationPopup::Init(double currency, int32_t gems) {
    currencyReward = currency;
    superCurrencyReward = gems;
    // A positive gem count wins over currency: Init(1234.5, 4) shows the gem and "4", and
    // OnClickOK then ignores the 1234.5.
    SetShown(gem, gems > 0);
    SetLabel(text_Amount, gems > 0 ? std::to_string(gems) : MyUtils::FormatCurrency(currency));
    SetLabel(text_Donation, kDonationText + GetRandomDonor());
    if (!bonusDisplayHandler) {
        bonusDisplayHandler = MakeRef(world().FindComponent<BonusDisplayHandler>());
    }
}

std::string DonationPopup::GetRandomDonor() {
    Random& random = random_ != nullptr ? *random_ : Random::Shared();
    // The upper bound passed is the array size, so the index is valid only while Range leaves that
    // bound out.
    return donors[static_cast<size_t>(random.Range(0, static_cast<int>(donors.size())))];
}

void DonationPopup::OnClickOK() {
    // A second tap before the card is gone pays nothing more.
    if (paid_) {
        return;
    }
    paid_ = true;
    if (superCurrencyReward <= 0) {
        context_.saveData.EarnCurrency(currencyReward);
        // Without a handler the money is still earned; just the floating amount is skipped.
        if (BonusDisplayHandler* handler = bonusDisplayHandler.Get()) {
            handler->AddBonusDisplay(currencyReward,
                                     {0, 0.3f * static_cast<float>(world().screen().height)}, true);
        }
        SoundManager& sound = context_.sound;
        sound.PlaySingle(sound.sfx.coinBurst, 1, false);
    } else {
        // The grant's answer may come after the card is gone: it reaches the save, not us.
        PlayerSaveData& save = context_.saveData;
        // Copied to a local so the callback holds the number and the save, not this card.
        const int32_t gems = superCurrencyReward;
        PlayfabUtils::StartCloudEarnReward(gems, {}, [&save, gems] { OweGems(save, gems); }, {});
    }
    Popup::OnClickOK();
}

void DonationPopup::OnFailedToAwardGems() {
    OweGems(context_.saveData, superCurrencyReward);
}

void DonationPopup::OweGems(PlayerSaveData& save, int32_t gems) {
    // Saved with the debt, so a quit right now does not lose it.
    save.data.unclaimedGems += gems;
    Log::Info("Donation gems owed: " + std::to_string(save.data.unclaimedGems));
    save.SaveUserData();
}

}  // namespace orvane
