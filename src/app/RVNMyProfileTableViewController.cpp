/*
 * Builds a two-section static menu, profile above and log-out below, and decides what a tap leads
 * to. A tap on the log-out row posts an event and stops there; other taps go to the base class.
 * The profile segue is held back while the session cookie is absent: a session check is started
 * instead, and its success continuation performs the segue. The handle of a running check stays in
 * authenticateCookieTokensController_ until a continuation clears it.
 */
#include "app/RVNMyProfileTableViewController.h"

#include "app/AnalyticsEvents.h"
#include "app/AnalyticsKeys.h"
#include "auth/NoConnectionAlert.h"
#include "app/AppEvents.h"
#include "app/BuildSettings.h"
#include "app/LocalizedText.h"
#include "app/RVNSessionCheck.h"
#include "app/StoryboardNames.h"
#include "platform/screen/AlertController.h"
#include "platform/StringFormat.h"
#include "platform/screen/TableViewCell.h"

namespace {

std::shared_ptr<platform::TableViewCell> makeProfileRow() {
    // The row carries the same segue identifier that shouldPerformSegueWithIdentifier tests;
    // another identifier here would pass that test without a session check.
    auto cell = platform::TableViewCell::withText(localizedString("MENU_PROFILE_ROW"), Storyboards::profileSegue);
    cell->setImage(platform::Image::named(RVNMyProfileTableViewController::profileRowImage));
    cell->setAccessory(platform::TableViewCell::Accessory::disclosureIndicator);
    return cell;
}

// Logging out destroys the session: the row reads as a destructive action.
std::shared_ptr<platform::TableViewCell> makeLogoutRow() {
    auto cell = platform::TableViewCell::withText(localizedString("MENU_LOGOUT_ROW"));
    cell->setImage(platform::Image::named(RVNMyProfileTableViewController::logoutRowImage));
    cell->setTextColor(platform::Color::systemRed());
    return cell;
}

}  // namespace

RVNMyProfileTableViewController::RVNMyProfileTableViewController()
    : platform::TableViewController(platform::TableView::Style::grouped) {
    navigationItem().setTitle(localizedString("TAB_PROFILE_TITLE"));
    // The order must agree with logoutSection and logoutRow: a section put before the log-out row
    // would send its tap to the base class instead of logging out.
    setStaticSections({{makeProfileRow()}, {makeLogoutRow()}});
}

std::string RVNMyProfileTableViewController::tableViewTitleForFooterInSection(platform::TableView& tableView,
                                                                              int section) {
    // Sections count from 0, so with two of them only section 1 gets the text and section 0 an
    // empty footer.
    if (section != numberOfSectionsInTableView(tableView) - 1) return {};
    return platform::stringWithFormat(localizedString(versionTextKey),
                            {BuildSettings::string(BuildSettings::bundleShortVersion).value_or("?"),
                             BuildSettings::string(BuildSettings::bundleVersion).value_or("?")});
}

void RVNMyProfileTableViewController::viewDidLoad() {
    platform::TableViewController::viewDidLoad();
    rvn_trackScreenWithKey(AnalyticsKeys::menuScreen);
}

void RVNMyProfileTableViewController::tableViewDidSelectRowAtIndexPath(platform::TableView& tableView,
                                                                       platform::IndexPath indexPath) {
    if (indexPath.section == logoutSection && indexPath.row == logoutRow) {
        rvn_trackMenuEventWithActionKey(AnalyticsKeys::logout, "");
        AppEvents::post(AppEvents::logoutNotification, this);
        return;
    }
    platform::TableViewController::tableViewDidSelectRowAtIndexPath(tableView, indexPath);
}

bool RVNMyProfileTableViewController::shouldPerformSegueWithIdentifier(const std::string& identifier,
                                                                       const std::any& sender) {
    // True lets the segue go on at once; false cancels it here, and the check started below
    // performs it later if it succeeds.
    if (identifier != Storyboards::profileSegue || RVNSessionCheck::shared().hasSessionCookie()) return true;
    checkSessionThenPerform(identifier, sender);
    return false;
}

void RVNMyProfileTableViewController::checkSessionThenPerform(const std::string& identifier, const std::any& sender) {
    // The continuations hold the screen weakly, so a pending check does not keep it alive and a
    // result that comes after it has gone is dropped.
    std::weak_ptr<platform::ViewController> weakSelf = weak_from_this();
    // Shared because finish is copied into both continuations. If one runs inside the call below,
    // the flag is already true when the call returns; storing the handle then would leave
    // isCheckingSession() true with nothing left to clear it.
    auto finished = std::make_shared<bool>(false);
    auto finish = [weakSelf, finished] {
        *finished = true;
        auto screen = std::static_pointer_cast<RVNMyProfileTableViewController>(weakSelf.lock());
        if (screen) screen->authenticateCookieTokensController_.reset();
        return screen;
    };
    auto controller = RVNSessionCheck::shared().authenticateIfNoSession(
        [finish, identifier, sender] {
            if (auto screen = finish()) screen->performSegueWithIdentifier(identifier, sender);
        },
        [finish] {
            if (auto screen = finish()) screen->presentViewController(noConnectionAlertController(), true);
        });
    // A check that ended at once has already run its continuation.
    if (!*finished) authenticateCookieTokensController_ = std::move(controller);
}
