// The web screens' navigation policies as one table: for a screen, an address and the kind of
// navigation, the decision and the rule that made it. The screens answer through their real
// policy, on the launched application against the sandbox.
#include "RVNConsignmentTest.h"

#include <functional>
#include <map>

namespace consignment_test {
namespace {

using Policy = platform::NavigationActionPolicy;
using Kind = platform::NavigationType;

class RVNNavigationPolicyTableTest : public RVNConsignmentTest {
protected:
    void SetUp() override { launchLoggedIn(); }

    // The screens by the name the table uses; each gets the intercept list of its row.
    const RVNNavigationPolicy& policyOf(const std::string& name, const std::vector<std::string>& intercepted) {
        if (name != "received") ADD_FAILURE() << "no screen named " << name;
        screen()->setInterceptURLs(intercepted);
        return screen()->navigationPolicy();
    }
    std::string site(const std::string& path) const { return app.carrier().baseURL() + path; }
};

TEST_F(RVNNavigationPolicyTableTest, eachNavigationIsAnsweredByTheFirstRuleThatApplies) {
    const std::string detail = site("/sporing/receive/packages/70702005551234567.html");
    const std::string service = site("/sporing/customer-service.html");
    struct Case {
        const char* screen;
        std::string address;
        Kind kind;
        Policy policy;
        const char* rule;
    };
    const std::vector<Case> cases = {
        {"received", "", Kind::other, Policy::allow, "blank page"},
        {"received", "about:blank", Kind::other, Policy::allow, "blank page"},
        {"received", site("/sporing/receive.html?next=about:blank"), Kind::linkActivated, Policy::allow, "blank page"},
        {"received", "http://localhost/loggedout", Kind::other, Policy::cancel, "login redirect"},
        {"received", "jockey://event/0?%7B%7D", Kind::other, Policy::cancel, "bridge address"},
        {"received", service, Kind::linkActivated, Policy::cancel, "intercepted address"},
        {"received", service, Kind::other, Policy::cancel, "intercepted address"},
        {"received", service + "/more", Kind::linkActivated, Policy::allow, "page address"},
        {"received", detail + "?target=external", Kind::linkActivated, Policy::cancel, "external link"},
        {"received", detail + "?target=external", Kind::other, Policy::allow, "page address"},
        {"received", detail + "?target=internal", Kind::linkActivated, Policy::allow, "page address"},
        {"received", detail, Kind::linkActivated, Policy::allow, "page address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.address);
        const auto& policy = policyOf(c.screen, {service});
        platform::NavigationAction action;
        action.request = platform::URLRequest::withURL(c.address);
        action.navigationType = c.kind;
        const auto decision = policy.decideWithRule({webView(), action});
        EXPECT_EQ(decision.policy, c.policy);
        EXPECT_EQ(decision.rule, c.rule);
        ASSERT_TRUE(app.settle());
        for (const auto& alert : app.alertViews()) alert->dismissWithClickedButtonIndex(0, false);
    }
}

}  // namespace
}  // namespace consignment_test
