#pragma once

#include <filesystem>

namespace sandbox_test {

struct TestCertificate {
    std::filesystem::path certificate;  // PEM, self-signed, for IP address 127.0.0.1
    std::filesystem::path privateKey;   // PEM
};

// A throw-away certificate and key, written into `folder`.
TestCertificate writeTestCertificate(const std::filesystem::path& folder);

}  // namespace sandbox_test
