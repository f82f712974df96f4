#pragma once

#include <map>
#include <string>

#include "core/Signal.h"

namespace orvane::push {

// One incoming push message: who sent it and its key/value payload.
struct PushMessage {
    std::string From;
    std::map<std::string, std::string> Data;
};

// The game's seam to a push-messaging service: a registration token for this installation
// and incoming messages. Events are raised only from Pump(), on the thread that calls it (the
// main thread), never from Start() itself.
class PushClient {
public:
    virtual ~PushClient() = default;

    // Begins registration; the token arrives through OnTokenReceived at a later Pump().
    virtual void Start() = 0;
    // Delivers what has arrived. Call once per frame; it never blocks.
    virtual void Pump() = 0;

    Signal<const std::string&> OnTokenReceived;
    Signal<const PushMessage&> OnMessageReceived;
};

}  // namespace orvane::push
