#include "engine/media/OfflineWebDownloads.h"

namespace orvane {

void OfflineWebDownloads::Start(DownloadRequest request, Completion done) {
    waiting_.emplace_back(std::move(request.url), std::move(done));
}

int OfflineWebDownloads::Pump() {
    // Completions may start new requests: run the ones waiting now, keep the new ones.
    std::vector<std::pair<std::string, Completion>> due;
    due.swap(waiting_);
    for (auto& [url, done] : due) {
        DownloadResult result;
        result.status = DownloadStatus::NetworkError;
        result.error = "the game was started offline; " + url + " cannot be downloaded";
        if (done) {
            done(result);
        }
    }
    return static_cast<int>(due.size());
}

}  // namespace orvane
