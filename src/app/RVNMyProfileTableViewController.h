#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/screen/TableViewController.h"

// The profile tab's menu: rows that open the profile and the other pages, and the log-out row
// (section 1, row 0). The profile opens only with a web session.
class RVNMyProfileTableViewController : public platform::TableViewController {
public:
    static constexpr int logoutSection = 1;
    static constexpr int logoutRow = 0;

    RVNMyProfileTableViewController();
    std::string className() const override { return "RVNMyProfileTableViewController"; }

    void viewDidLoad() override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    bool shouldPerformSegueWithIdentifier(const std::string& identifier, const std::any& sender) override;

    // The session bootstrapping under way, if any.
    bool isCheckingSession() const { return authenticateCookieTokensController_ != nullptr; }

private:
    void checkSessionThenPerform(const std::string& identifier, const std::any& sender);

    std::shared_ptr<void> authenticateCookieTokensController_;
};
