#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace sandbox {

// The port the client's default build settings name.
inline constexpr int kDefaultPort = 48080;

struct TlsFiles {
    std::filesystem::path certificate;  // PEM
    std::filesystem::path privateKey;   // PEM
};

// The user name and password that the test environment's protected send pages ask for.
struct TestCredential {
    std::string username = "tester";
    std::string password = "sandbx";
};

// How a sandbox starts. Empty paths mean the source tree's own folders.
struct SandboxOptions {
    int port = 0;  // 0: any free port
    std::optional<TlsFiles> tls;
    std::filesystem::path siteDir;
    std::filesystem::path resourcesDir;
    std::optional<std::filesystem::path> seedFile;
    TestCredential testCredential;
};

}  // namespace sandbox
