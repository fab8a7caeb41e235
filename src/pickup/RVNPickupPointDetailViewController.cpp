/*
 * Shows one pickup point as a table of captioned rows above a directions button. The point has to
 * be set before the view loads, because viewDidLoad() builds the rows from it and starts a lookup
 * for temporary and special opening hours. The answer to that lookup adds rows to the same array,
 * and the table is reloaded after each change. An unreadable distance leaves a blank last row that
 * is counted when rows are placed but not when they are shown, so row building, insertion and
 * counting must be changed together.
 */
#include "pickup/RVNPickupPointDetailViewController.h"

#include <cctype>

#include "app/AnalyticsEvents.h"
#include "app/AppConfig.h"
#include "app/LocalizedText.h"
#include "pickup/OrdinaryOpeningHours.h"
#include "pickup/PickupPointLookupAnswer.h"
#include "pickup/RVNPickupPointAPIClient.h"
#include "platform/Device.h"
#include "platform/Environment.h"
#include "platform/map/MapsApplication.h"
#include "platform/screen/BarButtonItem.h"
#include "platform/screen/Button.h"
#include "platform/screen/NavigationController.h"
#include "platform/screen/TableView.h"
#include "platform/screen/TableViewCell.h"
#include "web/ViewControllerWebViewNavigation.h"

namespace {

// Shared by the table's height and the button's position, which must agree: the table ends at 591
// of 667 and the footer begins there.
constexpr double footerHeight = 76;

// First letter of every word upper case, the rest lower case (ASCII letters and the
// Norwegian, Danish and Swedish ones).
std::string capitalized(const std::string& text) {
    std::string result;
    bool wordStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned because passing a negative char to isalpha or toupper is undefined, and UTF-8
        // bytes above 0x7F are negative where char is signed.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // In UTF-8 the Nordic letters are two bytes beginning with 0xC3. The second byte of a
        // capital lies 0x20 below that of its small letter: å is C3 A5 and Å is C3 85. Both bytes
        // are handled here, hence the extra step of i.
        if (c == 0xC3 && i + 1 < text.size()) {
            unsigned char next = static_cast<unsigned char>(text[i + 1]);
            const bool upper = next >= 0x80 && next <= 0x9E;
            if (wordStart && !upper && next >= 0xA0 && next <= 0xBE) next = static_cast<unsigned char>(next - 0x20);
            if (!wordStart && upper) next = static_cast<unsigned char>(next + 0x20);
            result += static_cast<char>(c);
            result += static_cast<char>(next);
            ++i;
            wordStart = false;
            continue;
        }
        const bool letter = std::isalpha(c) != 0;
        result += static_cast<char>(letter ? (wordStart ? std::toupper(c) : std::tolower(c)) : c);
        // Digits, apostrophes and bytes of other non-ASCII characters continue a word; other ASCII
        // characters end it. "STORGATA 12B" becomes "Storgata 12b", and a letter after a hyphen is
        // a capital.
        wordStart = !letter && !std::isdigit(c) && c < 0x80 && c != '\'';
    }
    return result;
}

// The first preferred language decides; English stands in when the device lists none.
std::string deviceLanguage() {
    const auto& languages = platform::Environment::current().device().preferredLanguages();
    return languages.empty() ? "en" : languages.front();
}

void addRow(std::vector<PickupPointCellViewModel>& rows, const char* key, const std::optional<std::string>& detail) {
    // The view model's factory decides whether there is a row; when it yields none, the list is
    // left as it was.
    if (auto row = PickupPointCellViewModel::initWithHeaderText(localizedString(key), detail)) rows.push_back(std::move(*row));
}

}  // namespace

RVNPickupPointDetailViewController::RVNPickupPointDetailViewController() {
    navigationItem().setTitle(localizedString("PICKUP_POINT_DETAIL_HEADER_TEXT"));
}

std::vector<PickupPointCellViewModel> RVNPickupPointDetailViewController::rowsForPickupPoint(const RVNPickupPoint& point, bool sisterBrand,
                                                                                            const std::string& language) {
    // The order matters beyond display: insertLookupRows() counts from the end and expects the
    // opening hours and the distance to come last.
    std::vector<PickupPointCellViewModel> rows;
    addRow(rows, "PICKUP_POINT_CELL_NAME_TEXT", point.name);
    addRow(rows, "PICKUP_POINT_CELL_ADDRESS_TEXT", point.visitingAddress ? std::optional(capitalized(*point.visitingAddress)) : std::nullopt);
    addRow(rows, "PICKUP_POINT_CELL_DESCRIPTION_TEXT", point.locationDescription);
    addRow(rows, "PICKUP_POINT_CELL_OPENING_HOURS_TEXT", ordinaryOpeningHours(point, sisterBrand, language));
    if (point.distanceInKm) {
        if (point.distanceInKm->isNaN()) {
            // A placeholder with an empty but present header. tableViewNumberOfRowsInSection()
            // hides it, and it keeps the distance's place so that the lookup rows land where they
            // would with a readable distance.
            rows.push_back({std::string(), std::string()});
        } else {
            addRow(rows, "PICKUP_POINT_CELL_DISTANCE_IN_KM_TEXT", point.distanceInKm->toString() + " km");
        }
    }
    return rows;
}

void RVNPickupPointDetailViewController::insertLookupRows(std::vector<PickupPointCellViewModel>& rows, const nlohmann::json& answer,
                                                          const CalendarDay& today, const std::string& language) {
    const auto temporary = PickupPointCellViewModel::initWithTemporaryOpeningHoursDictionary(
        PickupPointLookupAnswer::temporaryOpeningHoursDictionary(answer), today, language);
    const auto special = PickupPointCellViewModel::initWithSpecialOpeningHoursArray(PickupPointLookupAnswer::specialOpeningHoursDictionary(answer));
    // Computed anew for each insertion because inserting changes the size and may invalidate
    // iterators. With name, address, description, hours and distance, the temporary row goes to
    // index 3 and the special row to index 4, giving temporary, special, hours, distance at the
    // end. With fewer than two rows the place is the beginning.
    const auto twoBeforeEnd = [&rows] {
        return rows.begin() + (rows.size() >= 2 ? static_cast<std::ptrdiff_t>(rows.size() - 2) : 0);
    };
    if (temporary) rows.insert(twoBeforeEnd(), *temporary);
    if (special) rows.insert(twoBeforeEnd(), *special);
}

void RVNPickupPointDetailViewController::loadView() {
    auto root = std::make_shared<platform::View>(platform::Rect{0, 0, 375, 667});
    root->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleHeight);
    // The footer with the directions button lies on the grouped table's colour.
    root->setBackgroundColor(platform::Color{0.94, 0.94, 0.95, 1});
    tableView_ = std::make_shared<platform::TableView>(platform::Rect{0, 0, 375, 667 - footerHeight}, platform::TableView::Style::grouped);
    tableView_->setAccessibilityIdentifier("tableView");
    tableView_->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleHeight);
    // Leaves 16 above and below the button: it starts at 607, is 44 high and ends at 651 of 667.
    directionsButton_ = std::make_shared<platform::Button>(platform::Rect{16, 667 - footerHeight + 16, 343, 44});
    directionsButton_->setAccessibilityIdentifier("directionsButton");
    // The flexible top margin keeps the button at the bottom edge while the table takes up a
    // change in height.
    directionsButton_->setAutoresizingMask(platform::View::flexibleWidth | platform::View::flexibleTopMargin);
    root->addSubview(tableView_);
    root->addSubview(directionsButton_);
    setView(root);
}

void RVNPickupPointDetailViewController::viewDidLoad() {
    // The screen owns the button and the button owns its action, so capturing a strong pointer
    // would keep them all alive. The weak one is locked on each tap, and casting a null result
    // gives null.
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<RVNPickupPointDetailViewController>(weak.lock()); };
    directionsButton_->setTitle(localizedString("GET_DIRECTIONS_TEXT"));
    // A capsule in the brand's colour, the screen's one action.
    if (const auto brand = AppConfig::currentConfig().tintColor()) {
        directionsButton_->setBackgroundColor(brand);
        // The title colour is derived from the background, so the two are set together; without a
        // brand colour both keep their defaults.
        directionsButton_->setTitleColor(brand->readableTextColor());
    }
    // Half the height makes the ends round: 44 gives a radius of 22.
    directionsButton_->setCornerRadius(directionsButton_->frame().height() / 2);
    directionsButton_->setClipsToBounds(true);
    directionsButton_->addAction([self](platform::Button&) {
        if (auto screen = self()) screen->showRoadDirectionsButtonTapped();
    });
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withTitle(
        localizedString("DONE_BUTTON_TEXT"), platform::BarButtonItem::Style::done, [self](platform::BarButtonItem&) {
            if (auto screen = self()) screen->doneButtonTapped();
        }));
    rvn_trackScreenWithKey("PICKUP_POINT_DETAIL_CATEGORY");
    rvn_setBackButtonForViewPushedFromModalViewController(*this);
    if (auto stack = navigationController()) stack->interactivePopGestureRecognizer().setEnabled(true);
    // Needs the controller to be held by a shared_ptr already, since shared_from_this() throws
    // otherwise.
    tableView_->setDataSource(std::static_pointer_cast<RVNPickupPointDetailViewController>(shared_from_this()));
    // Without a point the table stays empty, but the Done button is already in place, so the
    // screen can still be closed.
    if (!pickupPoint) return;
    // Starting the lookup before the rows exist works because the client posts its continuations.
    // If the answer arrived within this call, the assignment below would discard the rows it had
    // added.
    checkForTemporaryAndSpecialOpeningHours(std::to_string(pickupPoint->ID));
    cellsToShowArray_ = rowsForPickupPoint(*pickupPoint, AppConfig::currentConfig().isVeskoApp(), deviceLanguage());
    openingHours_ = ordinaryOpeningHours(*pickupPoint, AppConfig::currentConfig().isVeskoApp(), deviceLanguage()).value_or("");
    tableView_->reloadData();
}

void RVNPickupPointDetailViewController::viewWillAppear(bool) {
    if (auto stack = navigationController()) stack->setNavigationBarHidden(false, true);
}

void RVNPickupPointDetailViewController::viewWillDisappear(bool) {
    if (auto stack = navigationController()) stack->setNavigationBarHidden(false, true);
}

void RVNPickupPointDetailViewController::checkForTemporaryAndSpecialOpeningHours(const std::string& identifier) {
    // The lookup address depends on the country, so a missing or unrecognised code means no lookup
    // and the basic rows remain.
    const auto country = pickupPoint && pickupPoint->countryCode ? ServiceCountries::fromCountryCode(*pickupPoint->countryCode) : std::nullopt;
    if (!country) return;
    std::weak_ptr<platform::ViewController> weak = weak_from_this();
    RVNPickupPointAPIClient::sharedClient().pickupPoint(
        *country, identifier,
        [weak](const nlohmann::json& answer) {
            // An answer that arrives after the screen is gone is dropped.
            if (auto screen = std::static_pointer_cast<RVNPickupPointDetailViewController>(weak.lock())) screen->refreshContentWithDictionary(answer);
        },
        {});
}

void RVNPickupPointDetailViewController::refreshContentWithDictionary(const nlohmann::json& answer) {
    // Adds to the existing rows and replaces none, so running it twice for one set of rows would
    // show the exceptions twice. Today's date comes from the environment's clock, which also
    // decides the day in tests that supply their own.
    insertLookupRows(cellsToShowArray_, answer, CalendarDay::of(platform::Environment::current().clock().date()), deviceLanguage());
    tableView_->reloadData();
}

void RVNPickupPointDetailViewController::showRoadDirectionsButtonTapped() {
    if (!pickupPoint) return;
    const auto latitude = static_cast<float>(pickupPoint->latitudeValue());
    const auto longitude = static_cast<float>(pickupPoint->longitudeValue());
    rvn_trackPickupPointEventWithAction("PICKUP_POINT_MAP_DIRECTION_ACTION", pickupPoint->name.value_or(""));
    platform::MapsApplication::openDirections({latitude, longitude});
}

void RVNPickupPointDetailViewController::doneButtonTapped() { dismissViewControllerAnimated(true); }

// True only for a distance that was sent but could not be read; an absent one has no placeholder
// row to hide.
bool RVNPickupPointDetailViewController::distanceIsNaN() const {
    return pickupPoint && pickupPoint->distanceInKm && pickupPoint->distanceInKm->isNaN();
}

int RVNPickupPointDetailViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    const int count = static_cast<int>(cellsToShowArray_.size());
    // Hides the blank placeholder, which stays last because lookup rows are inserted ahead of it:
    // five stored rows are reported as four. The test for a positive count prevents -1 before the
    // rows are built.
    return distanceIsNaN() && count > 0 ? count - 1 : count;
}

std::shared_ptr<platform::TableViewCell> RVNPickupPointDetailViewController::tableViewCellForRowAtIndexPath(platform::TableView&,
                                                                                                           platform::IndexPath indexPath) {
    // The checked access throws for a row outside the array, unlike the finder's list, which gives
    // a null cell.
    const auto& row = cellsToShowArray_.at(static_cast<std::size_t>(indexPath.row));
    // A row without a header shows its detail as the main text in a cell of another kind. An empty
    // header still counts as a header.
    auto cell = std::make_shared<platform::TableViewCell>(row.headerText ? "Cell" : "SpecialCell");
    cell->setStyle(row.headerText ? platform::TableViewCell::Style::captioned : platform::TableViewCell::Style::basic);
    cell->setText(row.headerText ? *row.headerText : row.detailText.value_or(""));
    if (row.headerText) cell->setDetailText(row.detailText.value_or(""));
    return cell;
}
