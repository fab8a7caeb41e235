#pragma once

// A screen whose payment-page back button goes back in its own way.
class RVNGoBackHandler {
public:
    virtual ~RVNGoBackHandler() = default;
    virtual void doGoBack() = 0;
};
