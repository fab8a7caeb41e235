/*
 * Builds the refresh button and puts it on the right of the navigation item. Its callback event is
 * also the mark by which the received-parcels screen recognises the button later.
 */
#include "web/NavigationItemRefreshButton.h"

#include "web/RVNCustomActionBarButtonItem.h"

void rvn_addRefreshButtonToTarget(platform::NavigationItem& navigationItem,
                                  const std::shared_ptr<platform::ViewController>& target) {
    auto button = RVNCustomActionBarButtonItem::initWithIconImage(
        refreshImageName, platform::BarButtonItem::Style::plain, target, refreshArgument, refreshArgument,
        &RVNNavigationalWebViewController::performButtonAction);
    button->setImageInsets({0, -10, 0, 6});
    navigationItem.setRightBarButtonItem(button, true);
}
