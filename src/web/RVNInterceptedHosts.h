#pragma once

#include <string>
#include <vector>

// The deployment's host texts that the intercepted pages compare tapped addresses with: the
// identity provider's production and pre-production hosts and the payment terminals' hosts,
// read from the build settings. A host "contains" a text as a plain, case-sensitive substring;
// an empty text is no text (it would be contained in every host).
namespace RVNInterceptedHosts {

inline constexpr const char* identityProviderHostKey = "identityProviderHost";
inline constexpr const char* identityProviderPreproductionHostKey = "identityProviderPreproductionHost";
// An array of texts, or one text with the hosts separated by commas.
inline constexpr const char* paymentTerminalHostsKey = "paymentTerminalHosts";

bool containsAny(const std::string& host, const std::vector<std::string>& texts);
std::vector<std::string> identityProviderHosts();
std::vector<std::string> paymentTerminalHosts();

}  // namespace RVNInterceptedHosts
