/*
 * Builds the screen, reads the contacts and keeps the list in step with the search text.
 * viewDidLoad reads the address book on a background queue and comes back to the main queue in
 * contactsRead, which creates the data source and connects it to the table. If access has not been
 * decided yet, the user is asked and accessAnswered loads the same book again. From then on, each
 * change of the search text replaces the contacts in the data source and reloads the table.
 * Callbacks hold the screen weakly and do nothing once it is gone.
 */
#include "sharing/RVNAddressBookViewController.h"

#include <algorithm>

#include "platform/Environment.h"
#include "platform/Localization.h"
#include "platform/StringFormat.h"
#include "platform/contacts/BackgroundQueue.h"
#include "platform/contacts/DeviceContacts.h"
#include "platform/screen/Animator.h"
#include "platform/screen/BarButtonItem.h"
#include "platform/screen/ScreenEnvironment.h"
#include "services/DebugLog.h"
#include "sharing/RVNShareTitle.h"
#include "sharing/SharingTextClassification.h"
#include "ui/RVNGlobalActivityIndicator.h"

namespace {

using platform::LayoutConstraint;
using Attribute = LayoutConstraint::Attribute;
using Relation = LayoutConstraint::Relation;

constexpr double searchBarHeight = 44;
constexpr double noContentWidth = 180;
constexpr double noContentHeight = 45;
constexpr double noContentFadeDuration = 0.4;
constexpr double shareToHeaderWidth = 320;
constexpr double shareToHeaderHeight = 44;
constexpr double shareToLabelX = 20;

platform::Color textGrey() { return platform::Color::fromRGB255(77, 79, 83); }


}  // namespace

RVNAddressBookViewController::RVNAddressBookViewController() = default;

// The table shares the data source, which may therefore outlive this screen, so the observer is
// taken off here.
RVNAddressBookViewController::~RVNAddressBookViewController() {
    if (addressBookDataSource_) addressBookDataSource_->stopObservingContacts();
}

// Needs the screen to be owned by a shared_ptr already, so it can't be called from the
// constructor. Callbacks capture the result in order not to keep the screen alive.
RVNAddressBookViewController::Weak RVNAddressBookViewController::weakSelf() {
    return std::static_pointer_cast<RVNAddressBookViewController>(shared_from_this());
}

void RVNAddressBookViewController::setConsignmentSharerForConsignmentID(const std::string& consignmentID) {
    consignmentSharer_ = std::make_shared<RVNConsignmentSharer>(consignmentID);
}

// Creates the search bar and the table, which the layout, loading and search methods use without a
// null check. The base call comes first because the root view is needed right after it.
void RVNAddressBookViewController::loadView() {
    ViewController::loadView();
    const auto& root = view();
    root->setBackgroundColor(platform::Color::white());
    searchBar_ = std::make_shared<platform::SearchBar>();
    tableView_ = std::make_shared<platform::TableView>();
    searchBar_->setAutoresizingMask(platform::View::flexibleWidth);
    tableView_->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleHeight);
    searchBar_->setAccessibilityIdentifier("searchBar");
    root->addSubview(searchBar_);
    root->addSubview(tableView_);
    navigationItem().setLeftBarButtonItem(platform::BarButtonItem::withTitle(
        RVNShareTitle::localized(closeKey), platform::BarButtonItem::Style::plain, [weak = weakSelf()](platform::BarButtonItem&) {
            if (auto screen = weak.lock()) screen->closeButtonTapped();
        }));
}

// The search bar below the top bars, the table under it down to the bottom.
void RVNAddressBookViewController::viewDidLayoutSubviews() {
    const platform::Rect bounds = view()->bounds();
    // With bounds of 320 by 480 and a top of 64, the search bar lies at 64 and the table starts at
    // 108 with a height of 372. The max keeps the height from going negative when the view is
    // lower than the bars.
    const double top = topLayoutGuideLength();
    searchBar_->setFrame({0, top, bounds.width(), searchBarHeight});
    tableView_->setFrame({0, top + searchBarHeight, bounds.width(), std::max(0.0, bounds.height() - top - searchBarHeight)});
}

void RVNAddressBookViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Sets the frames directly, so they are right before the screen shows.
    viewDidLayoutSubviews();
}

// The indicator started here runs until finishLoading, which contactsRead calls whatever the
// access status is.
void RVNAddressBookViewController::viewDidLoad() {
    RVNGlobalActivityIndicator::sharedLoader().startLoadingInView(view(), 0, false);
    setTitle(RVNShareTitle::localized(titleKey));
    searchBar_->setPlaceholder(RVNShareTitle::localized(searchPlaceholderKey));
    searchBar_->setDelegate(weakSelf());
    tableView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(weakSelf()));
    // The qualified call reaches the scroll view's own delegate, which is separate from the table
    // delegate set above. Without it scrollViewWillBeginDragging would not be called.
    tableView_->platform::ScrollView::setDelegate(std::weak_ptr<platform::ScrollViewDelegate>(weakSelf()));
    const platform::DeviceContacts& contacts = platform::DeviceContacts::current();
    // Read once and passed along, so that opening the book and the decisions in contactsRead rest
    // on the same status.
    const auto status = platform::DeviceContacts::authorizationStatus();
    // The contacts object is captured by reference and has to outlive the background task. The
    // function the task returns is run on the main queue, where the screen may be touched.
    platform::BackgroundQueue::shared().dispatch([weak = weakSelf(), &contacts, status]() -> platform::MainQueue::Task {
        auto book = std::make_shared<platform::AddressBook>(contacts, status);
        return [weak, book, status] {
            if (auto screen = weak.lock()) screen->contactsRead(book, status);
        };
    });
}

// Puts the first list on screen and decides whether to ask for access. The order matters: the
// observer is attached before the first setContacts, and addressBook_ is stored before
// accessAnswered can need it.
void RVNAddressBookViewController::contactsRead(std::shared_ptr<platform::AddressBook> book,
                                                platform::ContactsAuthorizationStatus status) {
    addressBook_ = std::move(book);
    // A problem is only logged; loading goes on with whatever people the book returns.
    if (addressBook_->problem()) RVN_DLOG("RVNAddressBookViewController contacts: %@", *addressBook_->problem());
    addressBookDataSource_ = std::make_shared<RVNAddressBookDataSource>();
    addressBookDataSource_->observeContacts([weak = weakSelf()](const auto&, const auto&) {
        if (auto screen = weak.lock()) screen->contactsChanged();
    });
    addressBookDataSource_->setContacts(addressBook_->peopleOrderedByFirstName());
    tableView_->setDataSource(addressBookDataSource_);
    // The label for an empty list appears only with access granted. While the question is open,
    // the table is already loaded and the indicator stopped.
    if (status == platform::ContactsAuthorizationStatus::notDetermined) {
        platform::DeviceContacts::requestAccess([weak = weakSelf()](bool) {
            if (auto screen = weak.lock()) screen->accessAnswered();
        });
    } else if (status == platform::ContactsAuthorizationStatus::authorized &&
               addressBook_->peopleOrderedByFirstName().empty()) {
        showNoContentLabel();
    }
    finishLoading();
}

// Asks for the status again instead of using the callback's answer, then reloads the book in the
// background. It is the same object as addressBook_, so later searches see the new people too.
void RVNAddressBookViewController::accessAnswered() {
    const auto status = platform::DeviceContacts::authorizationStatus();
    platform::BackgroundQueue::shared().dispatch([weak = weakSelf(), book = addressBook_, status]() -> platform::MainQueue::Task {
        book->revert(status);
        return [weak, book] {
            auto screen = weak.lock();
            if (!screen) return;
            if (book->peopleOrderedByFirstName().empty()) screen->showNoContentLabel();
            screen->showContacts(book->peopleOrderedByFirstName());
            screen->finishLoading();
        };
    });
}

void RVNAddressBookViewController::showContacts(const std::vector<RVNPersonRecord>& people) {
    addressBookDataSource_->setContacts(people);
    tableView_->setDataSource(addressBookDataSource_);
}

// The end of both loading paths, after the first read and after the answer about access.
void RVNAddressBookViewController::finishLoading() {
    tableView_->reloadData();
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
}

void RVNAddressBookViewController::showNoContentLabel() {
    // Both loading paths can get here, so the label is created once and then kept.
    if (noContentLabel_) return;
    const platform::Rect bounds = view()->bounds();
    noContentLabel_ = std::make_shared<platform::Label>(
        platform::Rect{(bounds.width() - noContentWidth) / 2, (bounds.height() - noContentHeight) / 2, noContentWidth,
                       noContentHeight});
    noContentLabel_->setBackgroundColor(platform::Color::clear());
    noContentLabel_->setTextColor(textGrey());
    noContentLabel_->setText(RVNShareTitle::localized(noContentKey));
    noContentLabel_->setAlpha(1);
    // Zero means no limit on the number of lines, so a longer translation can wrap.
    noContentLabel_->setNumberOfLines(0);
    noContentLabel_->setTextAlignment(platform::TextAlignment::center);
    // The constraints below place the label; constraints derived from its frame would conflict
    // with them.
    noContentLabel_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The label has to be in the view before constraints that tie the two together are added.
    view()->addSubview(noContentLabel_);
    view()->addConstraints({
        LayoutConstraint::make(noContentLabel_, Attribute::centerX, Relation::equal, view(), Attribute::centerX),
        LayoutConstraint::make(noContentLabel_, Attribute::centerY, Relation::equal, view(), Attribute::centerY),
        LayoutConstraint::make(noContentLabel_, Attribute::width, noContentWidth),
        LayoutConstraint::make(noContentLabel_, Attribute::height, noContentHeight),
    });
}

// Called from within setContacts, after the sections were rebuilt, so sections() reflects the new
// list.
void RVNAddressBookViewController::contactsChanged() {
    if (!noContentLabel_ || !addressBookDataSource_->sections().empty()) return;
    platform::ScreenEnvironment::current().animator().animate(noContentFadeDuration, 0, 0, [label = noContentLabel_] {
        label->setAlpha(1);
    });
}

std::optional<double> RVNAddressBookViewController::tableViewHeightForHeaderInSection(platform::TableView&,
                                                                                      int section) {
    return section == 0 ? firstHeaderHeight : headerHeight;
}

void RVNAddressBookViewController::searchBarTextDidChange(platform::SearchBar&, const std::string& searchText) {
    // Until contactsRead has run there is nothing to search, and typing has no effect.
    if (!addressBook_ || !addressBookDataSource_) return;
    // An empty text brings back the full list instead of searching for an empty name.
    addressBookDataSource_->setContacts(searchText.empty() ? addressBook_->peopleOrderedByFirstName()
                                                           : addressBook_->peopleWithName(searchText));
    // The header appears only while the text counts as an e-mail address or phone number;
    // otherwise it is removed.
    setShareToHeader(rvn_isMailOrPhoneNumber(searchText) ? std::optional<std::string>(searchText) : std::nullopt);
    tableView_->reloadData();
}

// Builds a new button for each value, so its label shows the current text. No value takes the
// header off the table.
void RVNAddressBookViewController::setShareToHeader(const std::optional<std::string>& typedValue) {
    if (!typedValue) {
        tableView_->setTableHeaderView(nullptr);
        return;
    }
    auto header = std::make_shared<platform::Button>(platform::Rect{0, 0, shareToHeaderWidth, shareToHeaderHeight});
    header->setBackgroundColor(platform::Color::white());
    header->addAction([weak = weakSelf()](platform::Button&) {
        if (auto screen = weak.lock()) screen->shareToHeaderTapped();
    });
    auto label = std::make_shared<platform::Label>(platform::Rect{shareToLabelX, 0, shareToHeaderWidth, shareToHeaderHeight});
    // The typed value is passed as an argument of the localized format, so a percent sign in it is
    // not read as a placeholder.
    label->setText(platform::stringWithFormat(RVNShareTitle::localized(shareToKey), {*typedValue}));
    label->setTextColor(textGrey());
    header->addSubview(label);
    tableView_->setTableHeaderView(header);
}

// The list already follows each change of the text, so the search key has only the keyboard to put
// away.
void RVNAddressBookViewController::searchBarSearchButtonClicked(platform::SearchBar& searchBar) {
    searchBar.resignFirstResponder();
}

void RVNAddressBookViewController::scrollViewWillBeginDragging(platform::ScrollView&) {
    searchBar_->resignFirstResponder();
}

void RVNAddressBookViewController::closeButtonTapped() {
    // The indicator is shared, and callbacks that find the screen gone don't stop it, so it is
    // stopped here.
    RVNGlobalActivityIndicator::sharedLoader().stopLoadingAnimated();
    dismissViewControllerAnimated(true);
}
