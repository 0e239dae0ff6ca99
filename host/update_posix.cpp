// The update check's platform side for the native build. The native program
// is headless only and never runs the check, so there is no network, no
// dialog and no installer here; the crypto is OpenSSL's, so the manifest and
// package checks are tested natively exactly as the Windows build runs them.
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <algorithm>

#include "host/update.h"

bool upd_http_get(const std::string&, const std::string&, size_t, unsigned, std::string*) { return false; }

void upd_sha256(const void* data, size_t size, uint8_t out[32]) {
    SHA256(static_cast<const unsigned char*>(data), size, out);
}

bool upd_ecdsa_p256_verify(const uint8_t key[64], const void* data, size_t size,
                           const uint8_t signature[64]) {
    // The point as a SubjectPublicKeyInfo: the fixed DER prefix of an
    // id-ecPublicKey / prime256v1 key, then 04 X Y.
    static const uint8_t prefix[] = {0x30, 0x59, 0x30, 0x13, 0x06, 0x07, 0x2a, 0x86, 0x48, 0xce, 0x3d,
                                     0x02, 0x01, 0x06, 0x08, 0x2a, 0x86, 0x48, 0xce, 0x3d, 0x03, 0x01,
                                     0x07, 0x03, 0x42, 0x00, 0x04};
    uint8_t spki[sizeof prefix + 64];
    std::copy(prefix, prefix + sizeof prefix, spki);
    std::copy(key, key + 64, spki + sizeof prefix);
    const unsigned char* p = spki;
    EVP_PKEY* pkey = d2i_PUBKEY(nullptr, &p, sizeof spki);
    if (!pkey) return false;

    // OpenSSL takes the signature as DER.
    bool ok = false;
    ECDSA_SIG* sig = ECDSA_SIG_new();
    BIGNUM* r = BN_bin2bn(signature, 32, nullptr);
    BIGNUM* s = BN_bin2bn(signature + 32, 32, nullptr);
    unsigned char* der = nullptr;
    int der_length = -1;
    if (sig && r && s && ECDSA_SIG_set0(sig, r, s)) {
        r = s = nullptr;  // owned by sig now
        der_length = i2d_ECDSA_SIG(sig, &der);
    }
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (der_length > 0 && ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, pkey) == 1) {
        ok = EVP_DigestVerify(ctx, der, size_t(der_length), static_cast<const unsigned char*>(data), size) == 1;
    }
    EVP_MD_CTX_free(ctx);
    OPENSSL_free(der);
    BN_free(r);
    BN_free(s);
    ECDSA_SIG_free(sig);
    EVP_PKEY_free(pkey);
    return ok;
}

bool upd_ask_yes_no(const char*, const char*) { return false; }
void upd_warn(const char*, const char*) {}
std::string upd_powershell_path() { return std::string(); }
unsigned long upd_process_id() { return static_cast<unsigned long>(getpid()); }
bool upd_start_process(const std::string&, const std::string&, const std::string&) { return false; }
