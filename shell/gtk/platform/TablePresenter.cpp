#include "gtk/platform/TablePresenter.h"

#include <adwaita.h>

#include "gtk/platform/ImageSource.h"
#include "gtk/platform/ViewGeometry.h"
#include "gtk/platform/WidgetColors.h"
#include "platform/screen/TableView.h"
#include "platform/screen/TableViewCell.h"

namespace platform::gtk {
namespace {

GtkWidget* accessoryOf(TableViewCell::Accessory accessory) {
    switch (accessory) {
    case TableViewCell::Accessory::disclosureIndicator: return gtk_image_new_from_icon_name("go-next-symbolic");
    case TableViewCell::Accessory::checkmark: return gtk_image_new_from_icon_name("object-select-symbolic");
    case TableViewCell::Accessory::none: break;
    }
    return nullptr;
}

constexpr int rowIconSize = 16;
constexpr int maximumListWidth = 600;

// A row: the cell's image as a symbolic icon before its text, its detail as the subtitle, its
// accessory after; a cell's own text colour (a destructive row's red) colours its icon too.
GtkWidget* rowOf(const std::shared_ptr<TableViewCell>& cell, PresenterContext& context) {
    GtkWidget* line = adw_action_row_new();
    gtk_list_box_row_set_activatable(GTK_LIST_BOX_ROW(line), TRUE);
    if (!cell) return line;
    adw_preferences_row_set_title(ADW_PREFERENCES_ROW(line), cell->text().c_str());
    if (!cell->detailText().empty()) adw_action_row_set_subtitle(ADW_ACTION_ROW(line), cell->detailText().c_str());
    if (GtkWidget* icon = context.images().widgetFor(cell->image(), rowIconSize)) {
        gtk_widget_add_css_class(icon, "trakko-row-icon");
        adw_action_row_add_prefix(ADW_ACTION_ROW(line), icon);
    }
    if (GtkWidget* accessory = accessoryOf(cell->accessory())) {
        gtk_widget_add_css_class(accessory, "dim-label");
        adw_action_row_add_suffix(ADW_ACTION_ROW(line), accessory);
    }
    if (cell->textColor()) {
        gtk_widget_add_css_class(line, "trakko-colored-row");
        WidgetColors::setForegroundDeep(line, cell->textColor());
    }
    return line;
}

GtkWidget* footerOf(const std::string& text) {
    GtkWidget* footer = gtk_label_new(text.c_str());
    gtk_widget_add_css_class(footer, "trakko-table-footer");
    gtk_widget_add_css_class(footer, "dim-label");
    gtk_widget_add_css_class(footer, "caption");
    gtk_label_set_wrap(GTK_LABEL(footer), TRUE);
    gtk_label_set_justify(GTK_LABEL(footer), GTK_JUSTIFY_CENTER);
    return footer;
}

}  // namespace

struct TablePresenter::Tap {
    std::weak_ptr<View> table;
    PresenterContext* context;
};

TablePresenter::TablePresenter() : scroller_(gtk_scrolled_window_new()) {
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_.get()), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
}

std::optional<Color> TablePresenter::background(const View& view) const {
    if (view.backgroundColor()) return view.backgroundColor();
    return Color{0.94, 0.94, 0.95, 1};
}

void TablePresenter::update(View& view, PresenterContext& context) {
    auto& table = static_cast<TableView&>(view);
    std::string signature = std::to_string(table.reloadCount()) + ":" + std::to_string(table.numberOfSections());
    for (int section = 0; section < table.numberOfSections(); ++section)
        signature += "," + std::to_string(table.numberOfRowsInSection(section));
    if (signature == shown_) return;
    shown_ = signature;
    build(table, context);
}

void TablePresenter::rowActivated(GtkListBox* box, GtkListBoxRow* line, gpointer data) {
    auto* tap = static_cast<Tap*>(data);
    auto view = std::static_pointer_cast<TableView>(tap->table.lock());
    if (!view) return;
    const IndexPath path{GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box), "trakko-section")),
                         GPOINTER_TO_INT(g_object_get_data(G_OBJECT(line), "trakko-row"))};
    tap->context->userAction([view, path] { view->selectRow(path); });
}

void TablePresenter::build(TableView& table, PresenterContext& context) {
    GtkWidget* sections = gtk_box_new(GTK_ORIENTATION_VERTICAL, 18);
    // Like the platform's scroll views, the rows start below the top bars the table lies under.
    const double under = topBarsHeight - originInWindow(table).y;
    gtk_widget_set_margin_top(sections, 18 + (under > 0 ? static_cast<int>(under) : 0));
    gtk_widget_set_margin_bottom(sections, 18);
    gtk_widget_set_margin_start(sections, 12);
    gtk_widget_set_margin_end(sections, 12);
    for (int section = 0; section < table.numberOfSections(); ++section) {
        GtkWidget* list = gtk_list_box_new();
        gtk_widget_add_css_class(list, "boxed-list");
        gtk_list_box_set_selection_mode(GTK_LIST_BOX(list), GTK_SELECTION_NONE);
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            GtkWidget* line = rowOf(table.cellForRowAtIndexPath({section, row}), context);
            g_object_set_data(G_OBJECT(line), "trakko-row", GINT_TO_POINTER(row));
            gtk_list_box_append(GTK_LIST_BOX(list), line);
        }
        g_object_set_data(G_OBJECT(list), "trakko-section", GINT_TO_POINTER(section));
        g_signal_connect_data(list, "row-activated", G_CALLBACK(rowActivated), new Tap{table.weak_from_this(), &context},
                              [](gpointer data, GClosure*) { delete static_cast<Tap*>(data); }, GConnectFlags(0));
        gtk_box_append(GTK_BOX(sections), list);
        if (const std::string footer = table.titleForFooterInSection(section); !footer.empty())
            gtk_box_append(GTK_BOX(sections), footerOf(footer));
    }
    // On a wide screen the lists keep a readable width in the middle.
    GtkWidget* clamp = adw_clamp_new();
    adw_clamp_set_maximum_size(ADW_CLAMP(clamp), maximumListWidth);
    adw_clamp_set_child(ADW_CLAMP(clamp), sections);
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller_.get()), clamp);
}

}  // namespace platform::gtk
