#pragma once

#include <string>

#include "sandbox/RecordedRequest.h"
#include "services/AuthorizationRequest.h"

namespace sandbox {

// The identity service's HTML pages, in Norwegian, styled by the site's carrier.css.
class IdentityPageRenderer {
  public:
    static std::string loginPage(const AuthorizationRequest& request, const std::string& username,
                                 const std::string& error);
    // `request`: the login the registration was opened from, if any; `values`: what the user
    // typed before (the password is never filled back in).
    static std::string registrationPage(const std::optional<AuthorizationRequest>& request,
                                        const NameValueList& values, const std::string& error);
    static std::string messagePage(const std::string& brand, const std::string& title,
                                   const std::string& text);

  private:
    static std::string layout(const std::string& brand, const std::string& title,
                              const std::string& content);
    static std::string hiddenFields(const NameValueList& fields);
    static std::string input(const char* name, const char* label, const char* type,
                             const char* autocomplete, const std::string& value, bool required);
    static std::string errorBlock(const std::string& error);
};

}  // namespace sandbox
