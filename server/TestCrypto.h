#pragma once

#include <string>

namespace orvane::server::test {

// Throwaway keys and certificates made by the tests, never kept.
struct TestRsaKey {
    std::string privatePem;
    std::string publicPem;
};

TestRsaKey MakeRsaKey();
// What Google Play does to a purchase: SHA1withRSA, base64.
std::string SignSha1Base64(const std::string& privatePem, const std::string& data);
// A self-signed certificate for 127.0.0.1 / localhost, written as PEM files.
void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath);

}  // namespace orvane::server::test
