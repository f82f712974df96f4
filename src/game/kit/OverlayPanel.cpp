/*
 * Assembles the frame of a full-screen overlay and closes it again. MakeOverlayBackdrop puts the
 * dimming, the sounds and the sliding panel on root; MakeOverlayPanel adds the title, close button
 * and list and returns pointers to the parts. OverlayCloser sits on the root and ties the button
 * to the slide out and the removal. Its Refs have to be set before the root is shown, since OnShow
 * connects the button only if it finds one.
 */
#include "game/kit/OverlayPanel.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/audio/OverlaySFX.h"
#include "game/context/GameContext.h"
#include "game/kit/anim/SimpleEntryAnimVert.h"
#include "game/kit/look/Look.h"

namespace orvane {

void OverlayCloser::OnShow() {
    if (Button* close = button_Close.Get()) {
        closeClicked_ = close->onClick.Connect([this] { Close(); });
    }
}

void OverlayCloser::Close() {
    // Leaves closing_ untouched, so a hidden overlay can be shown and closed again any number of
    // times.
    if (hideOnClose) {
        object().SetActive(false);
        return;
    }
    // A second press during the slide must not start it over. The flag is not reset, because this
    // path ends with the overlay destroyed.
    if (closing_) {
        return;
    }
    closing_ = true;
    SceneObject* root = &object();
    if (EntryAnimBase* anim = panelAnim.Get()) {
        // Holds a Ref, not the pointer: OverlayHost may replace and destroy the overlay before the
        // slide ends, and the callback then has nothing to do.
        anim->AnimateOut([ref = MakeRef(root)] {
            if (SceneObject* o = ref.Get()) {
                o->world().Destroy(o);
            }
        });
    } else {
        world().Destroy(root);
    }
}

namespace look {

SceneObject* MakeOverlayBackdrop(World& world, SceneObject& root, const GameContext& context,
                                 Vector2 panelSize, DrawLayer layer, SimpleEntryAnimVert*& slide) {
    root.layout().Stretch();
    Image* dim = Shape(&root, Color{0, 0, 0, 0.55f}, ShapeKind::Rect, 0);
    dim->hitTarget = true;
    dim->modal = true;
    DrawOn(root, layer);
    root.AddComponent<OverlaySFX>(context.sound);
    SceneObject* panel = Make(world, "Panel", &root);
    panel->layout().Place({0.5f, 0.5f}, {0, 0}, panelSize);
    slide = panel->AddComponent<SimpleEntryAnimVert>();
    slide->offset = 1900;
    slide->time = 0.45f;
    // BackOut runs slightly past the resting place and settles back; QuadIn starts slowly and
    // speeds up on the way out.
    slide->easing = Ease::BackOut;
    slide->easingOut = Ease::QuadIn;
    return panel;
}

OverlayPanel MakeOverlayPanel(World& world, SceneObject& root, const GameContext& context,
                              const std::string& title, const OverlayPanelStyle& style) {
    OverlayPanel out;
    out.panel = MakeOverlayBackdrop(world, root, context, style.size, style.layer, out.slide);
    out.slide->animateOnEnable = true;
    Shape(out.panel, White());
    CardShadow(world, out.panel);

    SceneObject* heading = Make(world, "text_Title", out.panel);
    heading->layout().anchorMin = {0, 1};
    heading->layout().anchorMax = {1, 1};
    heading->layout().pivot = {0.5f, 1};
    heading->layout().anchoredPosition = {0, -36};
    // The anchors span the panel, so the width is relative: 980 - 300 = 680, which leaves 150 on
    // each side. The close button needs 36 + 110 = 146 of that.
    heading->layout().sizeOffset = {-300, 110};
    Label(heading, title, 72, DarkText(), kTitleFace, TextAlign::MiddleCenter);

    PressButton close =
        MakeButton(world, "button_Close", out.panel, "\xE2\x9C\x95", Colours::colours_Red, 56);
    close.root->layout().Place({1, 1}, {-36, -36}, {110, 110});
    close.root->layout().pivot = {1, 1};
    out.close = close.button;

    out.view = Make(world, "Scroll", out.panel);
    // With the default style the list area is 980 - 40 - 40 = 900 wide and 1560 - 40 - 180 = 1340
    // tall. The top inset of 180 clears the title, which ends at 36 + 110 = 146.
    out.view->layout().Stretch(style.listLeft, style.listBottom, style.listRight, style.listTop);
    out.view->AddComponent<ClipRect>();
    // Fully transparent, but a hit target, so the gaps between rows belong to the list area as
    // well.
    Image* viewHit = Shape(out.view, Color{1, 1, 1, 0}, ShapeKind::Rect, 0);
    viewHit->hitTarget = true;
    out.scroll = out.view->AddComponent<ScrollView>();
    out.content = Make(world, "Content", out.view);
    out.content->layout().anchorMin = {0, 1};
    out.content->layout().anchorMax = {1, 1};
    out.content->layout().pivot = {0.5f, 1};
    // Starts with no height; with the pivot at the top edge, added height extends downwards.
    out.content->layout().sizeOffset = {0, 0};
    auto* stack = out.content->AddComponent<VerticalList>();
    stack->spacing = style.listSpacing;
    stack->paddingBottom = 24;
    out.scroll->content = MakeRef(out.content);

    out.closer = root.AddComponent<OverlayCloser>();
    out.closer->button_Close = MakeRef(out.close);
    out.closer->panelAnim = MakeRef<EntryAnimBase>(out.slide);
    return out;
}

}  // namespace look
}  // namespace orvane
