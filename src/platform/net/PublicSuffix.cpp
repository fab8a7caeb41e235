/*
 * Both queries share one suffix list and set IP addresses aside first, since their dotted parts
 * are not domain labels.
 */
#include "platform/net/PublicSuffix.h"

#include <memory>

#include <libpsl.h>

#include "platform/net/HostAddress.h"

namespace platform {
namespace {

const psl_ctx_t* context() {
    // Loaded on first use and kept until exit; the built-in list stands in when psl_latest() gives
    // null.
    static const std::unique_ptr<psl_ctx_t, void (*)(psl_ctx_t*)> latest(psl_latest(nullptr), psl_free);
    return latest ? latest.get() : psl_builtin();
}

}  // namespace

bool PublicSuffix::isPublicSuffix(std::string_view domain) {
    const auto* psl = context();
    if (psl == nullptr || domain.empty() || HostAddress::isIpAddress(domain)) return false;
    return psl_is_public_suffix2(psl, std::string(domain).c_str(), PSL_TYPE_ANY) != 0;
}

std::string PublicSuffix::registrableDomain(std::string_view host) {
    const auto* psl = context();
    if (psl == nullptr || HostAddress::isIpAddress(host)) return std::string(host);
    const std::string text(host);
    const char* registrable = psl_registrable_domain(psl, text.c_str());
    // libpsl gives null when nothing registrable is left, so the host comes back whole.
    return registrable ? std::string(registrable) : text;
}

}  // namespace platform
