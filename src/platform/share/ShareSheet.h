#pragma once

#include <filesystem>
#include <string>

namespace orvane {

// What the player shares: a picture with a subject and a message.
struct ShareRequest {
    std::filesystem::path image;
    std::string subject;
    std::string text;
};

// The native share sheet. A phone shows its own sheet; the desktop opens the picture.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // False with the reason in error when nothing could be shared.
    virtual bool Share(const ShareRequest& request, std::string& error) = 0;
};

}  // namespace orvane
