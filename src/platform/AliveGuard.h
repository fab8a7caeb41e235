#pragma once

#include <memory>

namespace platform {

// Tells a callback whether the object that scheduled it still lives. The object holds the
// guard; the callback holds a token taken from it and does nothing once the token expired.
class AliveGuard {
public:
    using Token = std::weak_ptr<int>;

    Token token() const { return life_; }
    // Ends the guard early (before the owner's other members go): every token expires.
    void end() { life_.reset(); }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
