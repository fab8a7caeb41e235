#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "pickup/PickupPointCellViewModel.h"
#include "pickup/RVNPickupPoint.h"
#include "platform/screen/TableViewDataSource.h"
#include "platform/screen/ViewController.h"

namespace platform {
class Button;
class TableView;
}  // namespace platform

// One pickup point as a table of captioned rows (name, address, description, opening hours,
// distance), with its special and temporary hours once the lookup by identifier answers, and
// driving directions in the maps application.
class RVNPickupPointDetailViewController : public platform::ViewController, public platform::TableViewDataSource {
public:
    RVNPickupPointDetailViewController();
    std::string className() const override { return "RVNPickupPointDetailViewController"; }

    std::shared_ptr<RVNPickupPoint> pickupPoint;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The rows of the record, in display order, ending with a hidden placeholder for a
    // not-a-number distance.
    static std::vector<PickupPointCellViewModel> rowsForPickupPoint(const RVNPickupPoint& point, bool sisterBrand,
                                                                    const std::string& language);
    // The special and temporary rows of a lookup answer inserted two rows before the end.
    static void insertLookupRows(std::vector<PickupPointCellViewModel>& rows, const nlohmann::json& answer,
                                 const CalendarDay& today, const std::string& language);

    void checkForTemporaryAndSpecialOpeningHours(const std::string& identifier);
    void refreshContentWithDictionary(const nlohmann::json& answer);
    void showRoadDirectionsButtonTapped();
    void doneButtonTapped();

    const std::vector<PickupPointCellViewModel>& cellsToShowArray() const { return cellsToShowArray_; }
    const std::string& openingHours() const { return openingHours_; }
    int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(platform::TableView& tableView,
                                                                            platform::IndexPath indexPath) override;

private:
    bool distanceIsNaN() const;

    std::vector<PickupPointCellViewModel> cellsToShowArray_;
    std::string openingHours_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::Button> directionsButton_;
};
