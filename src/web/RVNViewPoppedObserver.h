#pragma once

// A screen that wants to know, on the next turn of the main queue, that rvn_popViewController
// has popped it.
class RVNViewPoppedObserver {
public:
    virtual ~RVNViewPoppedObserver() = default;
    virtual void rvn_viewPopped() = 0;
};
