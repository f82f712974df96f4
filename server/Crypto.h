#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::server {

// Hex text of n bytes from OpenSSL's CSPRNG; throws std::runtime_error if it fails.
std::string RandomHex(size_t bytes);
std::string Sha256Hex(std::string_view data);
// Standard base64 with padding; whitespace is not allowed. nullopt when malformed.
std::optional<std::string> Base64Decode(std::string_view text);
std::string Base64Encode(std::string_view data);

// The title's Google Play licence key (an RSA public key), which checks purchase signatures.
class GooglePlayKey {
public:
    // Reads a PEM "PUBLIC KEY" file or the bare base64 DER key the Play Console shows.
    static std::unique_ptr<GooglePlayKey> Load(const std::string& path, std::string& error);
    ~GooglePlayKey();
    GooglePlayKey(const GooglePlayKey&) = delete;
    GooglePlayKey& operator=(const GooglePlayKey&) = delete;

    // RSASSA-PKCS1-v1_5 with SHA-1 over the exact receipt bytes, signature in base64.
    bool Verify(std::string_view receiptJson, std::string_view signatureBase64) const;

private:
    struct Impl;
    explicit GooglePlayKey(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::server
