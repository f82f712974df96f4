/*
 * Fills a running boost's card from the boost list and then, each frame, checks it against the
 * calculator's running boosts. BoostsList calls Init with the boost kind and SetActiveBoostIndex
 * with the record's position; OnFrame needs both to decide whether the card still stands for that
 * record. Once it does not, BoostCompleted hides the card and sets availableToReUse, the flag by
 * which BoostsList finds it again.
 */
#include "game/screens/boosts/ActiveBoost.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/ui/Parts.h"
#include "game/calculator/ProjectCalculator.h"
#include "game/context/GameContext.h"
#include "game/data/MyUtils.h"
#include "game/kit/look/Colours.h"
#include "game/kit/look/Look.h"
#include "game/screens/boosts/Boost.h"

namespace orvane {

namespace {

constexpr const char* kNoEnd = "\xE2\x88\x9E";  // ∞

}  // namespace

// boostData is null when there is no list or the index falls outside it, and the labels are then
// left alone. availableToReUse is cleared first, so the card counts as taken on both paths.
void ActiveBoost::Init(int32_t kindIndex) {
    availableToReUse = false;
    boostIndex = kindIndex;
    boostData = boostList != nullptr && kindIndex >= 0 &&
                        static_cast<size_t>(kindIndex) < boostList->boosts.size()
                    ? &boostList->boosts[static_cast<size_t>(kindIndex)]
                    : nullptr;
    if (boostData == nullptr) {
        return;
    }
    SetLabel(text_Time, boostData->duration == 0 ? std::string(kNoEnd)
                                                 : MyUtils::SecondsToTime(boostData->duration));
    SetLabel(text_Multiplier, MultiplierText(boostData->multiplier));
    SetLabel(text_Title, boostData->title);
    if (Image* icon = image_Icon.Get()) {
        icon->sprite = boostData->icon;
    }
    if (ColourSetter* colours = colourSetter.Get()) {
        colours->SetColours(boostData->colour);
    }
    // A palette entry whose darkest shade is black ("DoubleUp"'s Silver) would leave the time
    // in a black pill and white lines on a pale face: both take colours that read.
    if (const Colours::Shades* shades = Colours::GetShades(boostData->colour)) {
        if (Image* back = image_TimeBack.Get()) {
            back->color = look::DarkShade(*shades);
        }
        const Color lines = look::TextOn(look::Shade(*shades, 2));
        for (const Ref<TextLabel>& text : {text_Title, text_Multiplier}) {
            if (TextLabel* label = text.Get()) {
                label->color = lines;
            }
        }
    }
}

bool ActiveBoost::IsDoubleUp() const {
    return boostData != nullptr && boostData->shopItemId == "DoubleUp";
}

void ActiveBoost::BoostCompleted() {
    availableToReUse = true;
    object().SetActive(false);
}

void ActiveBoost::OnFrame() {
    if (IsDoubleUp()) {
        return;
    }
    ProjectCalculator* calculator = Calculator();
    if (calculator != nullptr && activeBoostIndex >= 0) {
        const auto& running = calculator->save().data.activeBoosts;
        if (static_cast<size_t>(activeBoostIndex) < running.size()) {
            const TimedBoostSaveData& record = running[static_cast<size_t>(activeBoostIndex)];
            const float left = calculator->TimeRemaining(record);
            // A kind with duration 0 keeps the endless sign that Init wrote.
            if (boostData != nullptr && boostData->duration != 0) {
                SetLabel(text_Time, MyUtils::SecondsToTime(left));
            }
            // Records move up when an earlier one is removed. With kinds 3 and 5 at positions 0
            // and 1, removing the first puts 5 at position 0, so the card of kind 3 ends; the
            // other card's position 1 is then past the end, so it ends too.
            if (record.boostIndex == boostIndex && left > 0) {
                return;
            }
        }
    }
    BoostCompleted();
}

ProjectCalculator* ActiveBoost::Calculator() const {
    return &context_.calculator;
}

}  // namespace orvane
