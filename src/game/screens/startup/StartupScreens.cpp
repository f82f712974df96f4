/*
 * Builds the object trees of the start-up screens in code. The splash scene and the player id
 * label go straight into a world, while the loading, login and music screens come back as
 * templates whose builder lambda runs on the new root object. The splash and the three overlays
 * are built in the same order: the root is switched off, children are made, the component gets its
 * references, and the root is switched on last. The splash also depends on which files lie in the
 * art folder, with emoji and plain text standing in for what is absent.
 */
#include "game/screens/startup/StartupScreens.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/ui/Layout.h"
#include "game/context/GameContext.h"
#include "game/kit/DrawLayers.h"
#include "game/kit/ErrorPopup.h"
#include "game/kit/LoadingOverlay.h"
#include "game/kit/ModalCard.h"
#include "game/kit/anim/SimpleEntryAnimScale.h"
#include "game/kit/look/Look.h"
#include "game/screens/startup/LoginOverlay.h"
#include "game/screens/startup/MusicOverlay.h"
#include "game/screens/startup/PlayfabIDDisplay.h"
#include "game/screens/startup/SplashScreen.h"

namespace orvane {

namespace {

// Three dots pulsing one after another: the game is waiting, not stuck. With reduced motion
// they dim and brighten in turn instead of swelling.
void PulsingDots(World& world, SceneObject* card) {
    // Read once while the card is built, so a later change of the setting reaches only overlays
    // built after it.
    const bool calm = world.display.reducedMotion.Value;
    for (int i = 0; i < 3; ++i) {
        SceneObject* dot = look::Make(world, "Dot" + std::to_string(i + 1), card);
        // The offsets come out as -64, 0 and 64, which leaves 28 units between dots that are 36
        // wide.
        dot->layout().Place({0.5f, 0.5f}, {static_cast<float>(i - 1) * 64.0f, 56}, {36, 36});
        look::Shape(dot, look::Shade(Colours::colours_Blue, 3), ShapeKind::Circle);
        Tweener& tweens = Tweener::Of(*dot);
        // A swollen dot is 36 x 1.45 = 52.2 wide, still less than the 64 between centres, so
        // neighbours never touch.
        Tween& pulse = calm ? tweens.Fade(0.35f, 0.45f, Ease::QuadInOut)
                            : tweens.Scale({1.45f, 1.45f}, 0.45f, Ease::QuadInOut);
        // The dots start 0, 0.15 and 0.3 seconds in, which makes the pulse travel from left to
        // right; PingPong plays each swing back again instead of jumping to the start.
        pulse.SetDelay(static_cast<float>(i) * 0.15f).SetLoops(-1, LoopMode::PingPong);
    }
}

// What the art folder offers, as paths that can be handed to a picture directly. An empty logo
// means that none was found, and either part can be there without the other.
struct SplashArt {
    std::vector<std::string> pictures;
    std::string logo;
};

// Looks only at the folder itself, not at folders inside it. The error_code overloads keep a
// missing or unreadable folder from throwing: the loop then does not run and the result is empty,
// which leads BuildSplashScene to its emoji. If a later step fails, the files found so far are
// kept.
SplashArt FindSplashArt(const std::filesystem::path& folder) {
    SplashArt art;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        std::string ext = p.extension().string();
        // Only the extension is lowered, so "a.PNG" counts as a picture, while the stem tests
        // below stay case-sensitive. The unsigned char parameter matters because std::tolower is
        // undefined for negative values.
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (ext != ".png" || !it->is_regular_file(ec)) {
            continue;
        }
        const std::string stem = p.stem().string();
        // "orvane-title.png" has the stem "orvane-title" and becomes the logo; "1-charity.png"
        // falls through to the pictures.
        if (stem == "logo" || stem.ends_with("-title")) {
            art.logo = p.string();
        } else {
            art.pictures.push_back(p.string());
        }
    }
    // A directory is walked in no fixed order, so the sort is what makes the show order
    // repeatable. It compares text, not numbers: "10-x.png" comes before "2-x.png".
    std::sort(art.pictures.begin(), art.pictures.end());
    return art;
}

}  // namespace

// Pictures and logo fall back separately: a folder holding just a logo gives the emoji pictures
// followed by the real logo, and a folder without a logo gives the real pictures followed by the
// heart and the name.
void BuildSplashScene(World& world, const std::filesystem::path& assetRoot) {
    const SplashArt art = FindSplashArt(assetRoot / "art" / "splash");
    const bool fallback = art.pictures.empty();

    SceneObject* root = look::Make(world, "Splash", nullptr);
    // Stays off until SplashScreen has all its references and its picture list, so the sequence
    // does not begin half wired.
    root->SetActive(false);
    root->layout().Stretch();
    look::Shape(root, look::White(), ShapeKind::Rect, 0);

    SceneObject* backgroundObject = look::Make(world, "background", root);
    backgroundObject->layout().Stretch();
    Image* background = look::Shape(backgroundObject, look::White(), ShapeKind::Rect, 0);

    SceneObject* image = look::Make(world, "image", root);
    image->layout().Stretch();
    SceneObject* pictureObject = look::Make(world, "picture", image);
    // Room for the name under an emoji picture; the art pictures carry their own.
    pictureObject->layout().Place({0.5f, 0.5f}, {0, fallback ? 120.0f : 0.0f}, {600, 600});
    // One picture object serves the whole show: SplashScreen puts each entry's picture into it
    // through imageRenderer.
    Image* picture = look::Picture(pictureObject, "");
    if (fallback) {
        // The emoji font's one strike is 136 x 128 pixels: scaled up to fill the card area.
        pictureObject->layout().scale = {4.5f, 4.5f};
        // A child of the image layer, so it disappears together with the pictures when the logo
        // takes over.
        SceneObject* caption = look::Make(world, "caption", image);
        caption->layout().Place({0.5f, 0.5f}, {0, -420}, {900, 140});
        look::Label(caption, "Orvane", 110, look::DarkText(), look::kTitleFace,
                    TextAlign::MiddleCenter);
    }

    SceneObject* logo = look::Make(world, "logo", root);
    logo->layout().Stretch();
    SceneObject* logoPicture = look::Make(world, "logoPicture", logo);
    if (!art.logo.empty()) {
        logoPicture->layout().Place({0.5f, 0.5f}, {0, 0}, {600, 600});
        // The 600 x 600 above is only a starting size; this replaces it with the picture's own
        // pixel size.
        look::Picture(logoPicture, art.logo)->SetNativeSize();
    } else {
        logoPicture->layout().Place({0.5f, 0.5f}, {0, 160}, {136, 128});
        // The heart comes to 408 x 384 around y = 160, so it ends at y = -32. The name below spans
        // -80 to -240 and the tagline -245 to -335, which keeps the three apart.
        logoPicture->layout().scale = {3, 3};
        look::Picture(logoPicture, "emoji:\xE2\x9D\xA4\xEF\xB8\x8F");  // red heart
        SceneObject* name = look::Make(world, "name", logo);
        name->layout().Place({0.5f, 0.5f}, {0, -160}, {900, 160});
        look::Label(name, "Orvane", 130, look::Shade(Colours::colours_Red, 3), look::kTitleFace,
                    TextAlign::MiddleCenter);
        SceneObject* line = look::Make(world, "tagline", logo);
        line->layout().Place({0.5f, 0.5f}, {0, -290}, {900, 90});
        look::Label(line, "Relief that reaches people", 52, look::DarkText(), look::kBodyFace,
                    TextAlign::MiddleCenter);
    }

    // Made after the other layers because it has to cover them all when it fades.
    SceneObject* cover = look::Make(world, "fadeTo", root);
    cover->layout().Stretch();
    Image* fadeTo = look::Shape(cover, look::White(), ShapeKind::Rect, 0);
    fadeTo->hitTarget = true;  // the splash takes no taps

    auto* splash = root->AddComponent<SplashScreen>();
    splash->logo = MakeRef(logo);
    splash->background = MakeRef(background);
    // This is the whole layer, which is switched off for the logo; imageRenderer is the single
    // picture inside it.
    splash->image = MakeRef(image);
    splash->fadeTo = MakeRef(fadeTo);
    splash->imageRenderer = MakeRef(picture);
    // The last value of an entry is its time on show in seconds, before a fade-out of one second.
    // The two emoji take 2 x (1.5 + 1) = 5 seconds, and the logo's second makes 6; two art files
    // would take 2 x (2 + 1) + 1 = 7.
    if (fallback) {
        splash->splashImages = {
            {"emoji:\xF0\x9F\xA4\x9D", look::Shade(Colours::colours_Green, 1), 1.5f},  // handshake
            {"emoji:\xF0\x9F\x92\xA7", look::Shade(Colours::colours_Blue, 1), 1.5f},   // droplet
        };
    } else {
        for (const std::string& file : art.pictures) {
            splash->splashImages.push_back({file, look::Shade(Colours::colours_Yellow, 1), 2.0f});
        }
    }
    root->SetActive(true);
}

// The lambda captures nothing, so this template depends on no other object's lifetime.
ObjectTemplate LoadingOverlayTemplate() {
    return ObjectTemplate("LoadingOverlay", [](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        look::ModalBackdrop(root);
        DrawOn(root, DrawLayer::LoadingOverlay);
        // Without the extra true that the login card passes, the card appears at full size at once
        // instead of popping in.
        SceneObject* card = look::ModalCard(world, root, {720, 340});
        TextLabel* text = look::ModalCardText(world, card, "text_Loading", "Loading...", 190, 110,
                                              56, look::kTitleFace);
        PulsingDots(world, card);
        root.AddComponent<LoadingOverlay>()->text_Loading = MakeRef(text);
        root.SetActive(true);
    });
}

// The lambda keeps a reference to the context, not a copy, so the context must outlive the
// template and every use of it.
ObjectTemplate LoginOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("LoginOverlay", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        look::ModalBackdrop(root);
        DrawOn(root, DrawLayer::LoginPrompt);
        SceneObject* card = look::ModalCard(world, root, {900, 760}, true);
        look::ModalCardText(world, card, "text_Title", "Connect", 56, 110, 72, look::kTitleFace);
        look::ModalCardText(
            world, card, "text_Body",
            "Connect to keep your progress safe online and to use gems, the shop and "
            "rewards. You can also play on this device without connecting.",
            190, 330, 44, look::kBodyFace);
        look::PressButton connect = look::ModalCardButton(world, card, "button_Connect", "Connect",
                                                          Colours::colours_Green, -200, 360);
        look::PressButton local = look::ModalCardButton(
            world, card, "button_PlayLocally", "Play Locally", Colours::colours_Blue, 200, 360);
        auto* overlay = root.AddComponent<LoginOverlay>(context);
        overlay->button_Connect = MakeRef(connect.button);
        overlay->button_PlayLocally = MakeRef(local.button);
        // The overlay holds the template rather than a finished box, so a box is built only when
        // one is needed.
        overlay->errorMessagePrefab = ErrorPopupTemplate();
        root.SetActive(true);
    });
}

// Holds the context by reference as LoginOverlayTemplate does, with the same demand on its
// lifetime. The buttons go in through the constructor, so they must exist before the component is
// added.
ObjectTemplate MusicOverlayTemplate(const GameContext& context) {
    return ObjectTemplate("MusicOverlay", [&context](SceneObject& root) {
        World& world = root.world();
        root.SetActive(false);
        look::ModalBackdrop(root);
        DrawOn(root, DrawLayer::MusicQuestion);
        SceneObject* card = look::ModalCard(world, root, {860, 640});
        SceneObject* note = look::Make(world, "icon", card);
        note->layout().Place({0.5f, 1}, {0, -40}, {136, 128});
        look::Picture(note, "emoji:\xF0\x9F\x8E\xA7");  // headphones
        look::ModalCardText(world, card, "text_Question", "Would you like music while you play?",
                            190, 170, 56, look::kTitleFace);
        look::PressButton on = look::ModalCardButton(world, card, "button_On", "Music on",
                                                     Colours::colours_Green, -190, 340);
        look::PressButton off = look::ModalCardButton(world, card, "button_Off", "No music",
                                                      Colours::colours_Blue, 190, 340);
        // Added last: when the question was answered before, it removes itself at once.
        root.AddComponent<MusicOverlay>(context, on.button, off.button);
        root.SetActive(true);
    });
}

// Spans the parent's bottom edge and follows its width. The caller gets the label object, which
// belongs to the parent's tree.
SceneObject* BuildPlayerIdLabel(World& world, SceneObject* parent) {
    SceneObject* o = look::Make(world, "PlayerId", parent);
    o->layout().anchorMin = {0, 0};
    o->layout().anchorMax = {1, 0};
    o->layout().pivot = {0.5f, 0};
    o->layout().anchoredPosition = {0, 12};
    // With the anchors at both sides, the width is the parent's minus 48, a margin of 24 on each
    // side: a parent 1080 wide gives 1032. The height is a plain 44, as both anchors share the
    // same y.
    o->layout().sizeOffset = {-48, 44};
    Color faint = look::DarkText();
    faint.a = 0.6f;
    TextLabel* text = look::Label(o, "", 30, faint, look::kBodyFace, TextAlign::MiddleCenter);
    // The label gets its text from this component, not from the builder.
    o->AddComponent<PlayfabIDDisplay>()->text_ID = MakeRef(text);
    return o;
}

}  // namespace orvane
