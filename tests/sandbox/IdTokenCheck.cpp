/*
 * Takes a compact JWT apart and recomputes its HMAC-SHA256 signature, so that tests can look at
 * the header and claims. The token is split at its dots, the first two segments are decoded and
 * parsed as JSON, and the digest is taken over their still encoded text. A malformed token gives
 * no result, while a wrong signature still gives the decoded parts with signatureMatches false.
 */
#include "IdTokenCheck.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <vector>

namespace sandbox_test {
namespace {

std::optional<std::string> decodeBase64Url(std::string text) {
    for (char& c : text) {
        if (c == '-') c = '+';
        if (c == '_') c = '/';
    }
    // Restores the padding that base64url drops: 6 characters need 2, 7 need 1, 8 need 0. A need
    // of 3 means one character is left over, which cannot hold a whole byte.
    const std::size_t padding = (4 - text.size() % 4) % 4;
    if (padding == 3) return std::nullopt;
    text.append(padding, '=');
    std::string out(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: 8 characters with one '=' give 6, of which 5
    // are real.
    out.resize(static_cast<std::size_t>(length) - padding);
    return out;
}

std::string encodeBase64Url(const unsigned char* bytes, std::size_t size) {
    // The extra byte holds the NUL that EVP_EncodeBlock writes after the text.
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes,
                                       static_cast<int>(size));
    out.resize(static_cast<std::size_t>(length));
    while (!out.empty() && out.back() == '=') out.pop_back();
    for (char& c : out) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return out;
}

std::vector<std::string> segmentsOf(const std::string& token) {
    std::vector<std::string> segments;
    std::size_t from = 0;
    while (true) {
        const auto dot = token.find('.', from);
        segments.push_back(token.substr(from, dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    return segments;
}

}  // namespace

std::optional<CheckedIdToken> checkIdToken(const std::string& token, const std::string& secret) {
    const auto segments = segmentsOf(token);
    if (segments.size() != 3) return std::nullopt;
    const auto header = decodeBase64Url(segments[0]);
    const auto payload = decodeBase64Url(segments[1]);
    if (!header || !payload) return std::nullopt;
    CheckedIdToken checked;
    // With exceptions off, bad JSON gives a discarded value, which the is_object check rejects.
    checked.header = nlohmann::json::parse(*header, nullptr, false);
    checked.claims = nlohmann::json::parse(*payload, nullptr, false);
    if (!checked.header.is_object() || !checked.claims.is_object()) return std::nullopt;
    const std::string signingInput = segments[0] + "." + segments[1];
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(signingInput.data()), signingInput.size(), digest,
         &length);
    checked.signatureMatches = encodeBase64Url(digest, length) == segments[2];
    return checked;
}

}  // namespace sandbox_test
