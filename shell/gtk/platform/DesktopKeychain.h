#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/Keychain.h"

namespace platform::gtk {

// A keychain whose back end is chosen off the main thread, so that the start does not wait for
// the session bus: `choose` (asking the Secret Service, say) runs on a thread of its own from
// construction on; the first use waits for its answer at most `patience` and takes `fallback`
// when none came in time (or when it gave none). Every use after that goes to the same back end.
class DesktopKeychain final : public Keychain {
public:
    using Maker = std::function<std::unique_ptr<Keychain>()>;

    DesktopKeychain(Maker choose, Maker fallback, std::chrono::milliseconds patience);
    ~DesktopKeychain() override;
    DesktopKeychain(const DesktopKeychain&) = delete;
    DesktopKeychain& operator=(const DesktopKeychain&) = delete;

    bool setData(const std::string& key, const std::string& bytes) override;
    std::optional<std::string> data(const std::string& key) const override;
    bool remove(const std::string& key) override;
    bool removeAll() override;

    // The back end in use (waiting for the choice as a use does).
    Keychain& backend() const;

private:
    struct Choice;

    std::shared_ptr<Choice> choice_;
    Maker fallback_;
    std::chrono::milliseconds patience_;
    mutable std::once_flag decided_;
    mutable std::unique_ptr<Keychain> backend_;
};

}  // namespace platform::gtk
