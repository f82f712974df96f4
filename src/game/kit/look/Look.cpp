/*
 * Builds the basic parts of a screen and picks readable colours for them. The builders take or
 * create a SceneObject, attach components to it and hand back pointers that the caller may adjust
 * further. MakeButton and CardShadow are put together from the smaller builders. Shapes and
 * pictures start out ignoring hits, so a part that should take presses needs hitTarget switched on
 * afterwards.
 */
#include "game/kit/look/Look.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "game/kit/look/MyButton.h"

namespace orvane::look {

namespace {

// Sinks the face of a pressable button while it is held, so presses feel physical.
class PressableLook : public Component {
    ORVANE_COMPONENT(PressableLook, Component)
public:
    Ref<Button> button;
    Ref<SceneObject> face;

protected:
    void OnFrame() override {
        if (SceneObject* f = face.Get()) {
            const bool down = button && button->pressed();
            // MakeButton leaves 8 units free below the face, which puts its resting centre 4 above
            // the middle. Going from 4 to -4 moves it down by just those 8, onto the bottom of the
            // edge.
            f->layout().anchoredPosition.y = down ? -4.0f : 4.0f;
        }
    }
};

}  // namespace

SceneObject* Make(World& world, const std::string& name, SceneObject* parent) {
    return world.CreateObject(name, parent);
}

SceneObject* At(World& world, const std::string& name, SceneObject* parent, Vector2 anchor,
                Vector2 position, Vector2 size) {
    SceneObject* o = Make(world, name, parent);
    o->layout().Place(anchor, position, size);
    return o;
}

namespace {

// Relative luminance of an sRGB colour: each channel is converted to linear light before it is
// weighted. The weights add up to 1, so white gives 1 and black 0. Alpha plays no part.
float Luminance(Color c) {
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

float ContrastRatio(Color a, Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // Dividing the lighter by the darker makes the order of the arguments irrelevant, and the 0.05
    // keeps black from causing a division by zero: white against black is 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color TextOn(Color background) {
    // A tie goes to white.
    return ContrastRatio(White(), background) >= ContrastRatio(DarkText(), background) ? White()
                                                                                       : DarkText();
}

Color DarkShade(const Colours::Shades& shades) {
    const Color darkest = Shade(shades, 4);
    if (darkest.r == 0 && darkest.g == 0 && darkest.b == 0) {
        return Shade(Colours::colours_Neutral, 3);
    }
    return darkest;
}

Image* Shape(SceneObject* object, Color color, ShapeKind shape, float radius) {
    Image* image = object->AddComponent<Image>();
    image->color = color;
    image->shape = shape;
    image->cornerRadius = radius;
    image->hitTarget = false;
    return image;
}

Image* Picture(SceneObject* object, const std::string& sprite) {
    Image* image = object->AddComponent<Image>();
    image->sprite = sprite;
    image->hitTarget = false;
    return image;
}

TextLabel* Label(SceneObject* object, const std::string& text, float size, Color color, int face,
                 TextAlign alignment) {
    TextLabel* label = object->AddComponent<TextLabel>();
    label->SetText(text);
    label->fontSize = size;
    // The requested size is also the upper limit, so a caller that turns on autoFit later does not
    // get larger text.
    label->maxSize = size;
    label->color = color;
    label->face = face;
    label->alignment = alignment;
    return label;
}

SceneObject* CardShadow(World& world, SceneObject* card, float offset) {
    SceneObject* shadow = world.CreateObject(card->name() + " shadow", card->parent());
    // Taking over the card's index puts the shadow directly before it among the siblings, so the
    // card is drawn on top.
    shadow->MoveToIndex(card->SiblingIndex());
    // The placement is copied once. The card must be laid out before this call, and moving it
    // later leaves the shadow behind.
    const RectLayout& from = card->layout();
    RectLayout& to = shadow->layout();
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeOffset = from.sizeOffset;
    shadow->layout().anchoredPosition.y -= offset;
    Shape(shadow, Color{0, 0, 0, 0.18f}, ShapeKind::RoundedRect, kCardRadius);
    return shadow;
}

PressButton MakeButton(World& world, const std::string& name, SceneObject* parent,
                       const std::string& caption, const Colours::Shades& shades, float fontSize) {
    PressButton b;
    b.root = Make(world, name, parent);
    Image* edge = Shape(b.root, Shade(shades, 4), ShapeKind::RoundedRect, kButtonRadius);
    // The edge covers the whole button and takes the hits for it. The face stays out of hit
    // testing, so sinking does not change the area that can be pressed.
    edge->hitTarget = true;
    b.button = b.root->AddComponent<Button>();
    b.root->AddComponent<MyButton>();
    b.face = Make(world, "Face", b.root);
    b.face->layout().Stretch(0, 8, 0, 0);
    b.faceImage = Shape(b.face, Shade(shades, 3), ShapeKind::RoundedRect, kButtonRadius);
    b.button->tintedGraphic = MakeRef<Graphic>(b.faceImage);
    SceneObject* text = Make(world, "text_Caption", b.face);
    text->layout().Stretch(16, 0, 16, 0);
    b.caption = Label(text, caption, fontSize, White(), kTitleFace, TextAlign::MiddleCenter);
    b.caption->autoFit = true;
    // A long caption may shrink to half its size, from 44 down to 22 by default.
    b.caption->minSize = fontSize * 0.5f;
    auto* pressable = b.root->AddComponent<PressableLook>();
    pressable->button = MakeRef(b.button);
    pressable->face = MakeRef(b.face);
    return b;
}

}  // namespace orvane::look
