#include "game/screens/settings/CheatToggle.h"

#include "core/Log.h"
#include "engine/SceneObject.h"
#include "game/state/Globals.h"

namespace orvane {

void CheatToggle::OnCreate() {
    if (!toggle.Get()) {
        toggle = MakeRef(object().GetComponent<Toggle>());
    }
}

void CheatToggle::OnShow() {
    Toggle* t = toggle.Get();
    if (t == nullptr) {
        return;
    }
    // Shows the flag as it is now: another switch may have changed it while this was hidden.
    t->SetIsOn(Globals::infiniteMoney, false);
    changed_ = t->onChanged.Connect([this](bool isOn) { OnToggled(isOn); });
}

void CheatToggle::OnToggled(bool isOn) {
    Globals::infiniteMoney = isOn;
    Log::Info(std::string("Developer: unlimited money ") + (isOn ? "on" : "off"));
}

}  // namespace orvane
