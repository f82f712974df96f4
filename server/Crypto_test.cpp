/*
 * Tests the base64 helpers and the loading and checking of a Google Play key, with a fresh RSA key
 * pair for the key test. The public half goes to disk as PEM and as bare base64, and the same
 * receipt checks run on both files.
 */
#include "server/Crypto.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "server/TestCrypto.h"

namespace orvane::server {
namespace {

TEST(CryptoTest, Base64DecodesOnlyWellFormedText) {
    // The lengths cover each padding case: "A" encodes to "QQ==", "AB" to "QUI=" and "ABC" to
    // "QUJD". The last string passes its length because it starts with a NUL byte.
    for (const std::string& plain : {std::string("A"), std::string("AB"), std::string("ABC"),
                                     std::string("ABCD"), std::string("\0\xff\x10", 3)}) {
        EXPECT_EQ(Base64Decode(Base64Encode(plain)), plain);
    }
    for (const char* bad : {"", "QQ=", "Q===", "QQ=A", "QQ==QQ==", "Q Q=", "QQ\n=="}) {
        EXPECT_FALSE(Base64Decode(bad)) << bad;
    }
}

TEST(CryptoTest, GooglePlayKeyLoadsFromPemOrBareBase64AndVerifies) {
    const test::TestRsaKey key = test::MakeRsaKey();
    const auto dir = std::filesystem::temp_directory_path();
    const auto pemPath = dir / ("orvane-key-" + std::to_string(::getpid()) + ".pem");
    const auto barePath = dir / ("orvane-key-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of the statement, so the text is on file before Load
    // reads it.
    std::ofstream(pemPath) << key.publicPem;
    // The Play Console shows the key as one line of base64, without PEM armour.
    std::string bare;
    for (size_t start = key.publicPem.find('\n') + 1; start < key.publicPem.size();) {
        const size_t end = key.publicPem.find('\n', start);
        const std::string line = key.publicPem.substr(start, end - start);
        if (line.rfind("-----", 0) != 0) {
            bare += line;
        }
        start = end + 1;
    }
    std::ofstream(barePath) << bare;

    const std::string receipt = R"({"productId":"gems50","purchaseToken":"t"})";
    const std::string signature = test::SignSha1Base64(key.privatePem, receipt);
    for (const auto& path : {pemPath, barePath}) {
        std::string error;
        const auto loaded = GooglePlayKey::Load(path.string(), error);
        ASSERT_NE(loaded, nullptr) << error;
        EXPECT_TRUE(loaded->Verify(receipt, signature));
        // One added space must fail, since the signature covers the exact bytes.
        EXPECT_FALSE(loaded->Verify(receipt + " ", signature));
        EXPECT_FALSE(loaded->Verify(receipt, ""));
        EXPECT_FALSE(loaded->Verify("", signature));
    }
    std::filesystem::remove(pemPath);
    std::filesystem::remove(barePath);
}

}  // namespace
}  // namespace orvane::server
