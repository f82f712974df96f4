#pragma once

#include <utility>
#include <vector>

#include "engine/media/WebDownloads.h"

namespace orvane {

// The downloads of a game started without a network: every request fails with a network
// error, delivered by the next Pump as a real download's would be.
class OfflineWebDownloads final : public WebDownloads {
public:
    void Start(DownloadRequest request, Completion done) override;
    int Pump() override;
    int pending() const override { return static_cast<int>(waiting_.size()); }

private:
    std::vector<std::pair<std::string, Completion>> waiting_;
};

}  // namespace orvane
