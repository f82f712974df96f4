#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"

namespace orvane {

// The header of one tab: raised and bright while its tab is selected, smaller and faded
// while another one is.
class TabButton : public Component {
    ORVANE_COMPONENT(TabButton, Component)
public:
    Ref<Image> backgroundImg;
    Ref<Image> iconImg;
    // Its own rectangle, taken when created.
    RectLayout* rectTrans = nullptr;
    bool isSelected = false;

    void Select();
    void Deselect();
    // Keeps the icon's colour and replaces only its alpha.
    void SetIconAlpha(float alpha);

protected:
    void OnCreate() override;
};

}  // namespace orvane
