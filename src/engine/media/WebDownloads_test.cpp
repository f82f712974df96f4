/*
 * Runs CurlWebDownloads against a small HTTP server inside the test process, and
 * OfflineWebDownloads with no server at all. The fixture serves from its own thread and gives each
 * test an empty directory to download into. Start begins a transfer, and the test's loop of Pump
 * calls delivers the completion on the test's thread, so callbacks may write to locals without
 * locks. The cases then check the result, the target file and whatever else is left in the
 * directory.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/media/CurlWebDownloads.h"
#include "engine/media/OfflineWebDownloads.h"

namespace orvane {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A port on 127.0.0.1 that was free a moment ago and has nobody listening.
int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    // The port stays 0 from the zeroed address, which asks the system to pick a free one;
    // getsockname then reads it back. The socket is bound but never listens.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// A local server on 127.0.0.1 with the answers the cases need.
struct DownloadFixture : ::testing::Test {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "orvane-download-test";
    CurlWebDownloads downloads;

    DownloadFixture() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        server.Get("/video.mp4", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("fresh film", "video/mp4");
        });
        // The client has to follow this to end with code 200 and the film's content.
        server.Get("/moved", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("/video.mp4");
        });
        // 1500 ms outlasts the 0.3 s limit of the timeout case.
        server.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            r.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(5000, 'x'), "application/octet-stream");
        });
        // Binding is done here and not on the thread, so port is set before a test builds a URL.
        // The wait below lets requests, and the destructor's stop(), meet a running server.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~DownloadFixture() override {
        // stop() makes listen_after_bind return so that join can finish; destroying a thread still
        // unjoined would end the process.
        server.stop();
        thread.join();
        std::filesystem::remove_all(dir);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Turns a background download into a blocking call by pumping until nothing is pending or ten
    // seconds pass. A count of exactly 1 rules out both a lost completion and a repeated one.
    DownloadResult Download(DownloadRequest request) {
        DownloadResult out;
        int calls = 0;
        downloads.Start(std::move(request), [&](const DownloadResult& r) {
            out = r;
            ++calls;
        });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (downloads.pending() > 0 && std::chrono::steady_clock::now() < until) {
            downloads.Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(calls, 1);
        return out;
    }
    size_t FilesInDir() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) {
            ++n;
        }
        return n;
    }
};

TEST_F(DownloadFixture, SuccessReplacesTheFileAndEveryFailureKeepsTheOldOne) {
    // A port that was just free and has nobody listening.
    const int closedPort = FreePort();

    struct Case {
        std::string url;
        float timeout;
        uint64_t maxBytes;
        DownloadStatus status;
        long httpCode;
        std::string content;  // of the cached file afterwards
        std::string errorHas;
    };
    // The /big row pairs NetworkError with 200: the answer came, but its 5000 bytes pass the limit
    // of 1000. The /slow row has code 0 because time ran out before an answer. "imed out" leaves
    // off the first letter, so its case does not matter.
    const Case cases[] = {
        {Url("/video.mp4"), 5, 1000, DownloadStatus::Done, 200, "fresh film", ""},
        {Url("/moved"), 5, 1000, DownloadStatus::Done, 200, "fresh film", ""},
        {Url("/missing"), 5, 1000, DownloadStatus::HttpError, 404, "good old film", "404"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/video.mp4", 5, 1000,
         DownloadStatus::NetworkError, 0, "good old film", "127.0.0.1"},
        {Url("/slow"), 0.3f, 1000, DownloadStatus::NetworkError, 0, "good old film", "imed out"},
        {Url("/big"), 5, 1000, DownloadStatus::NetworkError, 200, "good old film", "larger"},
        {"file:///etc/hostname", 5, 1000, DownloadStatus::NetworkError, 0, "good old film", "http"},
        {"ftp://127.0.0.1/video.mp4", 5, 1000, DownloadStatus::NetworkError, 0, "good old film",
         "http"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = dir / "video.mp4";
        // Written anew for each case, since a success before it has replaced the content.
        std::ofstream(file, std::ios::binary) << "good old film";
        const DownloadResult r = Download({c.url, file, c.timeout, c.maxBytes});
        EXPECT_EQ(r.status, c.status) << c.url << ": " << r.error;
        EXPECT_EQ(r.httpCode, c.httpCode) << c.url;
        EXPECT_EQ(Read(file), c.content) << c.url;
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.url << ": " << r.error;
        EXPECT_EQ(r.error.empty(), c.status == DownloadStatus::Done) << c.url;
        EXPECT_EQ(FilesInDir(), 1u) << c.url << ": no partial file is left behind";
    }
}

TEST_F(DownloadFixture, ConcurrentDownloadsCompleteOnThePumpingThread) {
    const auto main = std::this_thread::get_id();
    int done = 0;
    for (int i = 0; i < 4; ++i) {
        downloads.Start({Url("/video.mp4"), dir / ("copy" + std::to_string(i))},
                        [&](const DownloadResult& r) {
                            EXPECT_EQ(std::this_thread::get_id(), main);
                            EXPECT_EQ(r.status, DownloadStatus::Done) << r.error;
                            ++done;
                        });
    }
    // No Pump has run yet, so all four are pending even if their transfers have already finished.
    EXPECT_EQ(downloads.pending(), 4);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (done < 4 && std::chrono::steady_clock::now() < until) {
        downloads.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(done, 4);
    EXPECT_EQ(Read(dir / "copy3"), "fresh film");
}

TEST_F(DownloadFixture, DestroyingCancelsARunningDownloadWithoutCallingBack) {
    bool called = false;
    {
        // Destroyed at the end of this scope, well before /slow would answer. The empty directory
        // afterwards shows that neither the target nor a partial file remains.
        CurlWebDownloads local;
        local.Start({Url("/slow"), dir / "never"}, [&](const DownloadResult&) { called = true; });
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(FilesInDir(), 0u);
}

// Start makes pending 1. The first Pump runs that completion, whose own Start brings pending back
// to 1, yet returns 1; the second runs the retry, giving two results.
TEST(OfflineWebDownloads, EveryRequestFailsOnTheNextPumpAndTouchesNoFile) {
    OfflineWebDownloads downloads;
    std::vector<DownloadResult> results;
    const auto file = std::filesystem::temp_directory_path() / "orvane_offline_never.mp4";
    // A file left by an earlier run would fail the last check.
    std::filesystem::remove(file);
    downloads.Start({"https://films.test/a.mp4", file}, [&](const DownloadResult& result) {
        results.push_back(result);
        // A retry from the completion waits for the next pump.
        downloads.Start({"https://films.test/b.mp4", file},
                        [&](const DownloadResult& again) { results.push_back(again); });
    });
    EXPECT_TRUE(results.empty()) << "completions come from Pump, as a real download's do";
    EXPECT_EQ(downloads.pending(), 1);
    EXPECT_EQ(downloads.Pump(), 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].status, DownloadStatus::NetworkError);
    EXPECT_NE(results[0].error.find("https://films.test/a.mp4"), std::string::npos);
    EXPECT_EQ(downloads.pending(), 1);
    EXPECT_EQ(downloads.Pump(), 1);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace orvane
