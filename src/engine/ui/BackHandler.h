#pragma once

namespace orvane {

// Mixed into components that answer the platform's back action (Escape on desktop), such as
// an overlay's close. The UI offers each press to the shown handlers from the top of the
// drawing order down, on the drawn objects and their ancestors: one press, one taker, and
// the press taken is consumed (Input::KeyPressed no longer reports it). A modal graphic with
// no taker on or above it keeps the press from every handler beneath: a screen that has no
// close on purpose, such as the welcome back, simply has no handler. Answer the back action
// here rather than by reading Input::KeyPressed in a frame, which knows nothing of what lies
// on top.
class BackHandler {
public:
    // True when the press was taken.
    virtual bool OnBack() = 0;

protected:
    ~BackHandler() = default;
};

}  // namespace orvane
