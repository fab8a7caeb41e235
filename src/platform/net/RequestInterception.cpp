/*
 * Keeps one interceptor slot in the current environment; registering again replaces the earlier
 * one, while whoever holds the returned pointer keeps that interceptor alive.
 */
#include "platform/net/RequestInterception.h"

#include "platform/Environment.h"

namespace platform {
namespace {

struct Registered {
    std::shared_ptr<const RequestInterceptor> interceptor;
};

Registered& registered() {
    return Environment::current().shared<Registered>([] { return std::make_unique<Registered>(); });
}

}  // namespace

void RequestInterception::registerInterceptor(std::shared_ptr<const RequestInterceptor> interceptor) {
    registered().interceptor = std::move(interceptor);
}

std::shared_ptr<const RequestInterceptor> RequestInterception::current() {
    // Checked before registered(), which goes through Environment::current().
    if (!Environment::exists()) return nullptr;
    return registered().interceptor;
}

}  // namespace platform
