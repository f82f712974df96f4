#pragma once

#include "engine/Component.h"
#include "engine/ObjectTemplate.h"

namespace orvane {

class PlayerSaveData;

// Tells the player, in the error message box, what a load had to do with a local save it
// could not read. Each notice is shown once; the project screen carries one of these.
class SaveNoticeDisplay : public Component {
    ORVANE_COMPONENT(SaveNoticeDisplay, Component)
public:
    // Without a record of its own it reads the game's.
    explicit SaveNoticeDisplay(PlayerSaveData* saveData = nullptr) : saveData_(saveData) {}

    ObjectTemplate errorMessagePrefab;

protected:
    // Notices arrive with the load that ends by starting this screen, so one look per frame
    // finds them as soon as the screen is up.
    void OnFrame() override;

private:
    PlayerSaveData* saveData_;
};

}  // namespace orvane
