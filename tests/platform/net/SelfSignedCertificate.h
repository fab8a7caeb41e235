#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A throw-away key and self-signed certificate (valid for an hour) written as PEM files.
struct SelfSignedCertificate {
    std::filesystem::path certificateFile;
    std::filesystem::path privateKeyFile;

    // subjectAltName is OpenSSL's text form, for example "IP:127.0.0.1" or "DNS:localhost".
    static SelfSignedCertificate create(const std::filesystem::path& directory, const std::string& subjectAltName);
};

}  // namespace platform
