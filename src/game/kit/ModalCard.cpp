#include "game/kit/ModalCard.h"

#include "engine/World.h"
#include "engine/ui/Layout.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"

namespace orvane::look {

// The dimmed, input-trapping backdrop of a modal look.
void ModalBackdrop(SceneObject& root) {
    root.layout().Stretch();
    Image* dim = Shape(&root, Color{0, 0, 0, 0.55f}, ShapeKind::Rect, 0);
    dim->hitTarget = true;
    dim->modal = true;
}

// A centred white card of this size with its shadow. A card that asks something of the
// player pops in, as the welcome back does; the wait card simply appears, as it comes and
// goes often.
SceneObject* ModalCard(World& world, SceneObject& root, Vector2 size, bool popIn) {
    SceneObject* card = Make(world, "Card", &root);
    card->layout().Place({0.5f, 0.5f}, {0, 0}, size);
    Shape(card, White());
    CardShadow(world, card);
    if (popIn) {
        auto* grow = card->AddComponent<SimpleEntryAnimScale>();
        grow->animateOnEnable = true;
        grow->startScale = 0.6f;
        grow->time = 0.4f;
        grow->easing = Ease::BackOut;
    }
    return card;
}

TextLabel* ModalCardText(World& world, SceneObject* card, const std::string& name,
                         const std::string& text, float top, float height, float size, int face) {
    SceneObject* o = Make(world, name, card);
    o->layout().anchorMin = {0, 1};
    o->layout().anchorMax = {1, 1};
    o->layout().pivot = {0.5f, 1};
    o->layout().anchoredPosition = {0, -top};
    o->layout().sizeOffset = {-96, height};
    TextLabel* label = Label(o, text, size, DarkText(), face, TextAlign::MiddleCenter);
    label->autoFit = true;
    label->minSize = size * 0.6f;
    return label;
}

// A button along the bottom of a card; x is its centre from the card's centre.
PressButton ModalCardButton(World& world, SceneObject* card, const std::string& name,
                            const std::string& caption, const Colours::Shades& shades, float x,
                            float width) {
    PressButton b = MakeButton(world, name, card, caption, shades);
    b.root->layout().anchorMin = {0.5f, 0};
    b.root->layout().anchorMax = {0.5f, 0};
    b.root->layout().pivot = {0.5f, 0};
    b.root->layout().anchoredPosition = {x, 56};
    b.root->layout().sizeOffset = {width, 132};
    return b;
}

}  // namespace orvane::look
