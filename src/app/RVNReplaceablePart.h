#pragma once

#include <memory>

#include "platform/Environment.h"

// The current environment's instance of a part that another subsystem provides later: the
// default T (whose operations do nothing) until that subsystem installs its own.
template <class T>
class RVNReplaceablePart {
public:
    static T& shared() { return *holder().part; }
    // None puts the default back.
    static void install(std::unique_ptr<T> part) {
        holder().part = part ? std::move(part) : std::make_unique<T>();
    }

private:
    struct Holder {
        std::unique_ptr<T> part = std::make_unique<T>();
    };
    static Holder& holder() {
        return platform::Environment::current().shared<Holder>([] { return std::make_unique<Holder>(); });
    }
};
