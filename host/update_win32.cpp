// The update check's platform side on Windows: WinHTTP for the release
// service, and BCrypt for SHA-256 and the manifest's ECDSA P-256 signature.
#include <windows.h>
#include <bcrypt.h>
#include <winhttp.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/update.h"
#include "host/update_keys.h"
#include "host/update_win32.h"

std::wstring upd_wide(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), n);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

std::string upd_narrow(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<size_t>(n - 1));
    return out;
}

// Reads the whole response body into *body; false when a read fails or the
// body outgrows `cap`.
static bool read_body(HINTERNET request, size_t cap, std::string* body) {
    body->clear();
    for (;;) {
        DWORD available = 0;
        // A failed query ends the body like an empty one, as the service's
        // last chunk does; the caller checks what it needs of the content.
        if (!WinHttpQueryDataAvailable(request, &available) || available == 0) return true;
        if (available > cap - body->size()) return false;
        size_t have = body->size();
        try {
            body->resize(have + available);
        } catch (...) {
            return false;
        }
        DWORD read = 0;
        if (!WinHttpReadData(request, body->data() + have, available, &read)) return false;
        body->resize(have + read);
    }
}

bool upd_http_get(const std::string& host, const std::string& path, size_t cap, unsigned timeout_ms,
                  std::string* body) {
    static const wchar_t agent[] = L"SorvuKelmRecomp-Updater";
    HINTERNET session = WinHttpOpen(agent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                    WINHTTP_NO_PROXY_BYPASS, 0);
    // Before Windows 8.1 there is no automatic proxy type: the default one.
    if (!session)
        session = WinHttpOpen(agent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                              WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session) return false;
    bool ok = false;
    HINTERNET connect = nullptr, request = nullptr;
    int t = static_cast<int>(timeout_ms);
    // Redirects are followed (release files live on another host) but never
    // from HTTPS to plain HTTP; certificate checks stay as the system has them.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
    if (WinHttpSetTimeouts(session, t, t, t, 4 * t) &&
        WinHttpSetOption(session, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy)) {
        connect = WinHttpConnect(session, upd_wide(host).c_str(), UPD_RELEASE_PORT, 0);
    }
    if (connect) {
        request = WinHttpOpenRequest(connect, L"GET", upd_wide(path).c_str(), nullptr, WINHTTP_NO_REFERER,
                                     WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE);
    }
    if (request && WinHttpSendRequest(request, L"Accept: application/vnd.github+json\r\n", DWORD(-1),
                                      WINHTTP_NO_REQUEST_DATA, 0, 0, 0) &&
        WinHttpReceiveResponse(request, nullptr)) {
        DWORD status = 0, size = sizeof status;
        if (WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) &&
            status == 200) {
            ok = read_body(request, cap, body);
        }
    }
    if (request) WinHttpCloseHandle(request);
    if (connect) WinHttpCloseHandle(connect);
    WinHttpCloseHandle(session);
    if (!ok) {
        body->clear();
        body->shrink_to_fit();
    }
    return ok;
}

void upd_sha256(const void* data, size_t size, uint8_t out[32]) {
    std::memset(out, 0, 32);
    BCRYPT_ALG_HANDLE alg = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) return;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (BCRYPT_SUCCESS(BCryptCreateHash(alg, &hash, nullptr, 0, nullptr, 0, 0))) {
        const UCHAR* p = static_cast<const UCHAR*>(data);
        bool ok = true;
        // BCrypt takes lengths as ULONG: feed the data in pieces.
        while (ok && size > 0) {
            ULONG piece = size > (1u << 30) ? (1u << 30) : ULONG(size);
            ok = BCRYPT_SUCCESS(BCryptHashData(hash, const_cast<UCHAR*>(p), piece, 0));
            p += piece;
            size -= piece;
        }
        // A failed hash stays all zero, which no manifest carries by chance.
        if (!ok || !BCRYPT_SUCCESS(BCryptFinishHash(hash, out, 32, 0))) std::memset(out, 0, 32);
        BCryptDestroyHash(hash);
    }
    BCryptCloseAlgorithmProvider(alg, 0);
}

bool upd_ecdsa_p256_verify(const uint8_t key[64], const void* data, size_t size,
                           const uint8_t signature[64]) {
    BCRYPT_ALG_HANDLE alg = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&alg, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0))) return false;
    // BCRYPT_ECCPUBLIC_BLOB: the header, then X and Y.
    uint8_t blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64];
    BCRYPT_ECCKEY_BLOB header = {BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
    std::memcpy(blob, &header, sizeof header);
    std::memcpy(blob + sizeof header, key, 64);
    BCRYPT_KEY_HANDLE handle = nullptr;
    bool ok = false;
    if (BCRYPT_SUCCESS(BCryptImportKeyPair(alg, nullptr, BCRYPT_ECCPUBLIC_BLOB, &handle, blob, sizeof blob, 0))) {
        uint8_t hash[32], sig[64];
        upd_sha256(data, size, hash);
        std::memcpy(sig, signature, 64);
        ok = BCryptVerifySignature(handle, nullptr, hash, 32, sig, 64, 0) == 0;
        BCryptDestroyKey(handle);
    }
    BCryptCloseAlgorithmProvider(alg, 0);
    return ok;
}
