#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Signal.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace orvane {

class World;

// The UI over a World: lays out lists, orders graphics for drawing, hit-tests and routes
// the pointer, the wheel and the back action (top-down by drawing order, first taker wins,
// modal graphics trap what lies beneath; see PointerHandler and BackHandler), and builds each
// frame's draw list.
class UiSystem {
public:
    explicit UiSystem(World& world);

    // Sorting layers in drawing order (index 0 first); unknown names draw with "Default".
    std::vector<std::string> sortingLayers{"Default"};
    // Movement in canvas units before a press becomes a drag.
    float dragThreshold = 20;

    // Lays out every shown VerticalList, innermost first.
    void UpdateLayout();
    // Shown graphics in drawing order (last is topmost).
    struct Entry {
        Graphic* graphic;
        Affine2 toWorld;
        Rect clip;  // canvas units
        bool clipped;
    };
    std::vector<Entry> Collect();
    // Topmost hit target under the point (canvas units), or null.
    Graphic* HitTest(Vector2 worldPoint);
    void BuildDrawList(DrawList& out);

private:
    struct Press {
        Ref<SceneObject> hit;
        Component* handler = nullptr;
        Ref<Component> handlerRef;
        Ref<Component> dragRef;
        Vector2 pressPosition;
        Vector2 last;
    };
    void Route();
    void Wheel(const WheelEvent& event);
    // Offers this frame's back press (Back or Escape, one per frame) from the top down; a
    // press taken is consumed.
    void RouteBack();
    void Down(int id, Vector2 p);
    void Move(int id, Vector2 p);
    void Up(int id, Vector2 p);
    int LayerIndex(const std::string& name);

    World& world_;
    ScopedConnection routing_;
    std::map<int, Press> presses_;
};

}  // namespace orvane
