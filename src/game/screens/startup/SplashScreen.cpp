/*
 * Plays the start-up pictures as a chain of callbacks: ShowNext sets up one picture and uncovers
 * it, a delayed call covers it again, and the end of that fade calls ShowNext for the next. When
 * the list is used up, or was empty from the start, End uncovers the logo and loads the next scene
 * once that fade is done.
 */
#include "game/screens/startup/SplashScreen.h"

#include "core/Log.h"
#include "engine/World.h"
#include "engine/motion/Tweener.h"
#include "engine/ui/Parts.h"

namespace orvane {

void SplashScreen::OnStart() {
    SetShown(logo, false);
    SetShown(image, true);
    splashIndex = 0;
    ShowNext();
}

void SplashScreen::ShowNext() {
    if (splashIndex >= static_cast<int32_t>(splashImages.size())) {
        End();
        return;
    }
    const Splash& entry = splashImages[static_cast<size_t>(splashIndex)];
    // Advanced now, so the callback below finds the next picture.
    ++splashIndex;
    if (Image* back = background.Get()) {
        back->color = entry.backgroundColour;
    }
    FadeCover(0, {});
    if (Image* picture = imageRenderer.Get()) {
        picture->sprite = entry.image;
        picture->SetNativeSize();
    }
    // The delay starts together with the fade-in and so includes it: with a duration of 3, the
    // cover starts closing at 3 s and the next picture is set at 4 s.
    Tweener::Of(object()).DelayedCall(entry.duration,
                                      [this] { FadeCover(1, [this] { ShowNext(); }); });
}

void SplashScreen::End() {
    FadeCover(0, [this] { world().LoadScene("MainGame"); });
    SetShown(logo, true);
    SetShown(image, false);
    if (Image* back = background.Get()) {
        back->object().SetActive(false);
    }
}

void SplashScreen::FadeCover(float alpha, std::function<void()> done) {
    Image* cover = fadeTo.Get();
    if (cover == nullptr) {
        // Without a cover there is nothing to fade; keep the sequence's timing.
        Tweener::Of(object()).DelayedCall(kFadeSeconds, [done] {
            if (done) {
                done();
            }
        });
        return;
    }
    Tweener& tweener = Tweener::Of(cover->object());
    // Two fades running at once would both drive the cover's opacity, as when a duration is
    // shorter than kFadeSeconds.
    tweener.Cancel(fadeTween_);
    Tween& fade = tweener.Fade(alpha, kFadeSeconds);
    if (done) {
        fade.OnComplete(std::move(done));
    }
    fadeTween_ = fade.id();
}

}  // namespace orvane
