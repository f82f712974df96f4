/*
 * Makes the RSA keys, signatures and certificate that the tests need, using OpenSSL. Keys leave as
 * PEM text rather than OpenSSL handles, so the signing function parses the private PEM again on
 * each call. OpenSSL failures turn into exceptions through one shared check, which mostly runs
 * after the handles in use have been freed. The functions share no state, so they can be called in
 * any order.
 */
#include "server/TestCrypto.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "server/Crypto.h"

namespace orvane::server::test {

namespace {

// Lets a Key free its EVP_PKEY on every way out, including when Require throws.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

void Require(bool ok, const char* what) {
    if (!ok) {
        throw std::runtime_error(what);
    }
}

// The private form is written unencrypted, since no cipher or passphrase is passed; the public
// form holds only the public half.
std::string ToPem(EVP_PKEY* key, bool isPrivate) {
    BIO* bio = BIO_new(BIO_s_mem());
    Require(bio != nullptr, "BIO_new");
    const int ok = isPrivate
                       ? PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr)
                       : PEM_write_bio_PUBKEY(bio, key);
    // The pointer leads into the BIO's own memory, so the text must be copied before BIO_free.
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<size_t>(size));
    BIO_free(bio);
    Require(ok == 1, "PEM write");
    return pem;
}

Key FromPrivatePem(const std::string& pem) {
    // The BIO reads the string in place without copying it, so pem must stay alive until BIO_free.
    // The parsed key no longer depends on it.
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    Key key(PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr));
    BIO_free(bio);
    Require(key != nullptr, "PEM read");
    return key;
}

}  // namespace

TestRsaKey MakeRsaKey() {
    Key key(EVP_RSA_gen(2048));
    Require(key != nullptr, "EVP_RSA_gen");
    return TestRsaKey{ToPem(key.get(), true), ToPem(key.get(), false)};
}

std::string SignSha1Base64(const std::string& privatePem, const std::string& data) {
    Key key = FromPrivatePem(privatePem);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t size = 0;
    // Signing takes two calls: with a null buffer EVP_DigestSign only reports the largest size the
    // signature can have, and the second call fills a buffer of that size. A 2048-bit key gives
    // 256 bytes.
    bool ok = EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
              EVP_DigestSign(ctx, nullptr, &size,
                             reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    std::string signature(size, '\0');
    ok =
        ok && EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size,
                             reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(ctx);
    Require(ok, "EVP_DigestSign");
    // The second call sets size to the bytes really written, so the string is cut to that before
    // encoding.
    signature.resize(size);
    return Base64Encode(signature);
}

void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    Key key(EVP_RSA_gen(2048));
    Require(key != nullptr, "EVP_RSA_gen");
    X509* cert = X509_new();
    Require(cert != nullptr, "X509_new");
    // Versions count from zero, so 2 means X.509 v3, which the extension added below requires.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Validity starts a minute in the past, so a clock read slightly earlier still accepts the
    // certificate, and it ends a day from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key.get());
    // This is the certificate's own name object, not a copy, so the entry lands in the certificate
    // and name must not be freed.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    // Clients match the host they dialled against these names, so both the host name and the
    // loopback address are listed.
    X509_EXTENSION* san =
        X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    Require(san != nullptr, "subjectAltName");
    X509_add_ext(cert, san, -1);
    // X509_add_ext stored a copy, so this one is still ours to free.
    X509_EXTENSION_free(san);
    // The signature covers the fields set above, so it has to come last. X509_sign returns the
    // signature's size, hence the test for more than 0.
    const bool signedOk = X509_sign(cert, key.get(), EVP_sha256()) > 0;

    FILE* certFile = std::fopen(certPath.c_str(), "wb");
    FILE* keyFile = std::fopen(keyPath.c_str(), "wb");
    const bool written =
        certFile != nullptr && keyFile != nullptr && PEM_write_X509(certFile, cert) == 1 &&
        PEM_write_PrivateKey(keyFile, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (certFile != nullptr) {
        std::fclose(certFile);
    }
    if (keyFile != nullptr) {
        std::fclose(keyFile);
    }
    X509_free(cert);
    Require(signedOk && written, "writing the certificate");
}

}  // namespace orvane::server::test
