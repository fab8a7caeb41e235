#pragma once

#include "app/RVNReplaceablePart.h"

// The test environment's request interception, started once at launch. The default does
// nothing, for a build without it; it installs its own with RVNRequestInterception::install.
class RVNRequestInterception : public RVNReplaceablePart<RVNRequestInterception> {
public:
    virtual ~RVNRequestInterception() = default;
    virtual void start() {}
};
