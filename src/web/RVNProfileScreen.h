#pragma once

// What the profile screen is to the screens it opens: an intercepted page whose stack has a
// profile screen at its bottom behaves as profile-rooted.
class RVNProfileScreen {
public:
    virtual ~RVNProfileScreen() = default;
};
