#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <libsecret/secret.h>

#include "platform/Keychain.h"

namespace platform::gtk {

// Keychain items in the desktop's Secret Service (GNOME Keyring, KWallet...) through libsecret:
// one secret per key, labelled and looked up by the service name and the key. Values are
// stored as bytes; nothing about them is logged.
class SecretKeychain final : public Keychain {
public:
    using Logger = std::function<void(const std::string&)>;

    explicit SecretKeychain(std::string service);
    ~SecretKeychain() override;
    SecretKeychain(const SecretKeychain&) = delete;
    SecretKeychain& operator=(const SecretKeychain&) = delete;

    bool setData(const std::string& key, const std::string& bytes) override;
    std::optional<std::string> data(const std::string& key) const override;
    bool remove(const std::string& key) override;
    bool removeAll() override;

    // Whether a Secret Service answers on the session bus (a lookup that reaches it).
    static bool serviceReachable(std::string* problem = nullptr);
    // The Secret Service keychain when one is reachable; else the file keychain in the
    // directory (mode 0600), after one line to the logger saying so (never a secret).
    static std::unique_ptr<Keychain> makeDesktopKeychain(const std::string& service,
                                                         const std::filesystem::path& fallbackDirectory,
                                                         const Logger& logger);
    // The file keychain in the directory, after one line to the logger saying why.
    static std::unique_ptr<Keychain> makeFallbackKeychain(const std::filesystem::path& directory,
                                                          const std::string& problem, const Logger& logger);

private:
    GHashTable* attributes(const std::string* key) const;

    std::string service_;
    SecretSchema schema_{};
};

}  // namespace platform::gtk
