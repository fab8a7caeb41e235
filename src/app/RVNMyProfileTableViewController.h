#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/screen/TableViewController.h"

// The profile tab's menu: rows that open the profile and the other pages, and the log-out row
// (section 1, row 0), and the version under the last section. The profile opens only with a
// web session.
class RVNMyProfileTableViewController : public platform::TableViewController {
public:
    static constexpr int logoutSection = 1;
    static constexpr int logoutRow = 0;
    static constexpr const char* profileRowImage = "menu_profile";
    static constexpr const char* logoutRowImage = "menu_logout";
    static constexpr const char* versionTextKey = "MENU_VERSION_TEXT";

    RVNMyProfileTableViewController();
    std::string className() const override { return "RVNMyProfileTableViewController"; }

    void viewDidLoad() override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    std::string tableViewTitleForFooterInSection(platform::TableView& tableView, int section) override;
    bool shouldPerformSegueWithIdentifier(const std::string& identifier, const std::any& sender) override;

    // The session bootstrapping under way, if any.
    bool isCheckingSession() const { return authenticateCookieTokensController_ != nullptr; }

private:
    void checkSessionThenPerform(const std::string& identifier, const std::any& sender);

    std::shared_ptr<void> authenticateCookieTokensController_;
};
