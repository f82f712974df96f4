/*
 * Turns bytes into hex or base64 text and back, hashes with SHA-256, draws random tokens, and
 * checks RSA signatures on receipts, all through OpenSSL. Hex output for both random bytes and
 * digests goes through one helper. The strict base64 decoder serves two callers: loading a key
 * stored as bare base64, and decoding a receipt's signature. A key has to be loaded before
 * anything can be verified, and loading yields either a usable RSA key or null with an error text.
 */
#include "server/Crypto.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>

namespace orvane::server {

namespace {

// Writes two lowercase digits per byte, high nibble first: 0xAF becomes "af".
std::string ToHex(const unsigned char* data, size_t size) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        text.push_back(kDigits[data[i] >> 4]);
        text.push_back(kDigits[data[i] & 0x0f]);
    }
    return text;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

}  // namespace

// The result has twice as many characters as bytes asked for, so 16 gives 32. A generator failure
// throws, so predictable text is never returned.
std::string RandomHex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        throw std::runtime_error("the random generator failed");
    }
    return ToHex(buffer.data(), buffer.size());
}

std::string Sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return ToHex(digest, size);
}

// Refuses empty text, whitespace and missing padding, and caps input at 1 MiB of text, which also
// keeps the size within int for OpenSSL.
std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.empty() || text.size() % 4 != 0 || text.size() > (1u << 20)) {
        return std::nullopt;
    }
    size_t padding = 0;
    // The length is at least 4 here, so size() - 2 cannot wrap. The padding > 0 test rejects data
    // after a '=', as in "QQ=A".
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            // Padding only at the very end, at most two characters.
            if (i < text.size() - 2) {
                return std::nullopt;
            }
            ++padding;
        } else if (!IsBase64Char(c) || padding > 0) {
            return std::nullopt;
        }
    }
    // "QQ==" reserves 3 bytes, decodes to 3, and loses 2 for padding, leaving "A".
    std::string out(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (written < 0 || static_cast<size_t>(written) < padding) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the padding bytes as data; drop them.
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

std::string Base64Encode(std::string_view data) {
    // The extra byte holds the terminating NUL that EVP_EncodeBlock writes but does not count. One
    // input byte needs 5 here, and the resize leaves 4.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                        reinterpret_cast<const unsigned char*>(data.data()),
                                        static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

// Owns the OpenSSL key, so early returns in Load release it too; EVP_PKEY_free accepts null.
struct GooglePlayKey::Impl {
    EVP_PKEY* key = nullptr;
    ~Impl() { EVP_PKEY_free(key); }
};

GooglePlayKey::GooglePlayKey(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GooglePlayKey::~GooglePlayKey() = default;

std::unique_ptr<GooglePlayKey> GooglePlayKey::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": the Google Play public key file cannot be opened";
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    const std::string text = buffer.str();

    auto impl = std::make_unique<Impl>();
    if (text.find("-----BEGIN") != std::string::npos) {
        BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
        if (bio != nullptr) {
            impl->key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
            BIO_free(bio);
        }
    } else {
        std::string compact;
        // Line breaks and blanks are dropped first because Base64Decode rejects them.
        for (char c : text) {
            if (c != '\n' && c != '\r' && c != ' ' && c != '\t') {
                compact.push_back(c);
            }
        }
        if (const auto der = Base64Decode(compact)) {
            // d2i_PUBKEY advances the pointer it is given, hence a separate variable.
            const auto* p = reinterpret_cast<const unsigned char*>(der->data());
            impl->key = d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size()));
        }
    }
    // Failed PEM parsing, base64 decoding and DER parsing all end up here with a null key.
    if (impl->key == nullptr) {
        error = path + ": not a PEM or base64 DER public key";
        return nullptr;
    }
    if (EVP_PKEY_base_id(impl->key) != EVP_PKEY_RSA) {
        error = path + ": the Google Play key must be an RSA key";
        return nullptr;
    }
    return std::unique_ptr<GooglePlayKey>(new GooglePlayKey(std::move(impl)));
}

// The receipt must be the exact bytes that were signed; JSON parsed and written out again may
// differ and fail.
bool GooglePlayKey::Verify(std::string_view receiptJson, std::string_view signatureBase64) const {
    if (receiptJson.empty() || signatureBase64.empty()) {
        return false;
    }
    const auto signature = Base64Decode(signatureBase64);
    if (!signature || signature->empty()) {
        return false;
    }
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (ctx == nullptr) {
        return false;
    }
    // Compared with 1 because OpenSSL can report errors as negative values, which would otherwise
    // convert to true.
    bool ok = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, impl_->key) == 1 &&
              EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature->data()),
                               signature->size(),
                               reinterpret_cast<const unsigned char*>(receiptJson.data()),
                               receiptJson.size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
}

}  // namespace orvane::server
