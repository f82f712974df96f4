#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "game/kit/Popup.h"

namespace orvane {

struct GameContext;
class BonusDisplayHandler;
class PlayerSaveData;
class Random;
class TextLabel;

// The donation card of the popup stack: a named donor gives main currency or, rarely, gems.
// OK pays one or the other, never both; gems the backend cannot grant are owed, not lost.
class DonationPopup : public Popup {
    ORVANE_COMPONENT(DonationPopup, Popup)
public:
    explicit DonationPopup(const GameContext& context) : Popup(context) {}

    Ref<TextLabel> text_Donation;
    Ref<TextLabel> text_Amount;
    Ref<SceneObject> gem;  // shown for a gem donation
    Ref<BonusDisplayHandler> bonusDisplayHandler;
    double currencyReward = 0;
    int32_t superCurrencyReward = 0;
    std::array<const char*, 16> donors = {"The American Red Cross",
                                          "Sorvel",
                                          "The DEC",
                                          "DFID",
                                          "The EC",
                                          "ECHO",
                                          "Global Affairs Canada",
                                          "The IOM",
                                          "UNOCHA",
                                          "SIDA",
                                          "The Start Network",
                                          "UNFPA",
                                          "UNHCR",
                                          "UNDP",
                                          "USAID",
                                          "WFP"};

    static constexpr const char* kDonationText = "You have received a generous donation from ";

    void Init(double currencyReward, int32_t superCurrencyReward);
    std::string GetRandomDonor();
    void OnClickOK() override;
    // The backend did not grant the donation's gems: they are owed and saved at once.
    void OnFailedToAwardGems();

    // Seam: the random source that picks the donor (the process-wide one when null).
    void SetRandom(Random* random) { random_ = random; }

private:
    // Adds the gems to the saved debt; the grant's answer may come after the card is gone.
    static void OweGems(PlayerSaveData& save, int32_t gems);

    Random* random_ = nullptr;
    bool paid_ = false;
};

}  // namespace orvane
