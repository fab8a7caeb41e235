/*
 * Chooses the native presenter for a view by its runtime type and supplies the default background.
 * The checks run from top to bottom and the first match wins. Every call makes a new presenter,
 * which the caller owns; it receives the view's contents only when update is called.
 */
#include "gtk/platform/ViewPresenter.h"

#include "gtk/platform/ButtonPresenter.h"
#include "gtk/platform/SegmentedControlPresenter.h"
#include "gtk/platform/TextInputPresenter.h"
#include "gtk/platform/TextViewPresenter.h"
#include "gtk/platform/ImagePresenter.h"
#include "gtk/platform/LabelPresenter.h"
#include "gtk/platform/MapPresenter.h"
#include "gtk/platform/NavigationBarPresenter.h"
#include "gtk/platform/PageControlPresenter.h"
#include "gtk/platform/ScrollViewPresenter.h"
#include "gtk/platform/ReaderPresenter.h"
#include "gtk/platform/SpinnerPresenter.h"
#include "gtk/platform/TabBarPresenter.h"
#include "gtk/platform/TablePresenter.h"
#include "gtk/platform/WebViewPresenter.h"
#include "platform/camera/BarcodeReaderView.h"
#include "platform/screen/ActivityIndicatorView.h"
#include "platform/screen/Button.h"
#include "platform/screen/SearchBar.h"
#include "platform/screen/SegmentedControl.h"
#include "platform/screen/TextField.h"
#include "platform/screen/TextView.h"
#include "platform/screen/ImageView.h"
#include "platform/map/MapView.h"
#include "platform/screen/Label.h"
#include "platform/screen/NavigationBar.h"
#include "platform/screen/PageControl.h"
#include "platform/screen/ScrollView.h"
#include "platform/screen/TabBar.h"
#include "platform/screen/TableView.h"
#include "platform/web/WebView.h"

namespace platform::gtk {

std::optional<Color> ViewPresenter::background(const View& view) const { return view.backgroundColor(); }

std::unique_ptr<ViewPresenter> ViewPresenter::forView(View& view) {
    // A dynamic_cast also succeeds for derived classes, so a kind that derives from another has to
    // be tested before it, or it would get the base kind's presenter. Keep this in mind when
    // adding or moving a line.
    if (dynamic_cast<WebView*>(&view)) return std::make_unique<WebViewPresenter>();
    if (dynamic_cast<NavigationBar*>(&view)) return std::make_unique<NavigationBarPresenter>();
    if (dynamic_cast<TabBar*>(&view)) return std::make_unique<TabBarPresenter>();
    if (dynamic_cast<TableView*>(&view)) return std::make_unique<TablePresenter>();
    if (dynamic_cast<Label*>(&view)) return std::make_unique<LabelPresenter>();
    if (dynamic_cast<Button*>(&view)) return std::make_unique<ButtonPresenter>();
    // The flag has to match the type tested: TextInputPresenter::update relies on it for an
    // unchecked cast to SearchBar when true and to TextField when false.
    if (dynamic_cast<SearchBar*>(&view)) return std::make_unique<TextInputPresenter>(true);
    if (dynamic_cast<TextField*>(&view)) return std::make_unique<TextInputPresenter>(false);
    if (dynamic_cast<TextView*>(&view)) return std::make_unique<TextViewPresenter>();
    if (dynamic_cast<SegmentedControl*>(&view)) return std::make_unique<SegmentedControlPresenter>();
    if (dynamic_cast<ImageView*>(&view)) return std::make_unique<ImagePresenter>();
    if (dynamic_cast<ActivityIndicatorView*>(&view)) return std::make_unique<SpinnerPresenter>();
    if (dynamic_cast<PageControl*>(&view)) return std::make_unique<PageControlPresenter>();
    if (dynamic_cast<ScrollView*>(&view)) return std::make_unique<ScrollViewPresenter>();
    if (dynamic_cast<MapView*>(&view)) return std::make_unique<MapPresenter>();
    if (dynamic_cast<BarcodeReaderView*>(&view)) return std::make_unique<ReaderPresenter>();
    // A view of no listed kind has no native content, so callers must be ready for null.
    return nullptr;
}

}  // namespace platform::gtk
