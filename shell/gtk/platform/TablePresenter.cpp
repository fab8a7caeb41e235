/*
 * Shows a table model as boxed lists inside one scroller and reports activated rows back to it.
 * update() reduces the table's counters and row counts to a signature; when it changes, build()
 * creates the whole content anew and swaps it into the scroller, which itself stays. Rows and
 * lists carry their indexes as object data, from which rowActivated() forms the index path for
 * selectRow(). Handlers hold the model weakly and reach it through the context's userAction().
 */
#include "gtk/platform/TablePresenter.h"

#include <adwaita.h>

#include "gtk/platform/ImageSource.h"
#include "gtk/platform/ViewGeometry.h"
#include "platform/screen/Button.h"
#include "platform/screen/Label.h"
#include "gtk/platform/WidgetColors.h"
#include "platform/screen/TableView.h"
#include "platform/screen/TableViewCell.h"

namespace platform::gtk {
namespace {

// Returns null for a cell without an accessory, which the caller takes as nothing to add.
GtkWidget* accessoryOf(TableViewCell::Accessory accessory) {
    switch (accessory) {
    case TableViewCell::Accessory::disclosureIndicator: return gtk_image_new_from_icon_name("go-next-symbolic");
    case TableViewCell::Accessory::checkmark: return gtk_image_new_from_icon_name("object-select-symbolic");
    case TableViewCell::Accessory::none: break;
    }
    return nullptr;
}

// The text of the header view: its first label's.
std::string headerText(const View& header) {
    // Looks at direct subviews only, in order; a label nested deeper is not found, and a header
    // without one gives an empty text.
    for (const auto& subview : header.subviews()) {
        if (const auto* label = dynamic_cast<const Label*>(subview.get())) return label->text();
    }
    return {};
}

GtkWidget* sectionTitle(const std::string& title) {
    GtkWidget* label = gtk_label_new(title.c_str());
    gtk_widget_add_css_class(label, "heading");
    gtk_widget_add_css_class(label, "trakko-section-title");
    gtk_widget_set_halign(label, GTK_ALIGN_START);
    gtk_widget_set_margin_start(label, 6);
    gtk_widget_set_margin_bottom(label, 6);
    return label;
}

constexpr int rowIconSize = 16;

// A row: the cell's image as a symbolic icon before its text, its detail as the subtitle, its
// accessory after; a cell's own text colour (a destructive row's red) colours its icon too. A
// captioned row shows its caption small above the content; texts are plain (never markup)
// and wrap rather than cut lines off.
GtkWidget* rowOf(const std::shared_ptr<TableViewCell>& cell, PresenterContext& context) {
    GtkWidget* line = adw_action_row_new();
    gtk_list_box_row_set_activatable(GTK_LIST_BOX_ROW(line), TRUE);
    // Markup is switched off before any text is set, so a title such as "A & B" is not parsed as
    // markup.
    adw_preferences_row_set_use_markup(ADW_PREFERENCES_ROW(line), FALSE);
    // A missing cell still yields an empty row, which keeps the later rows at their right indexes.
    if (!cell) return line;
    adw_preferences_row_set_title(ADW_PREFERENCES_ROW(line), cell->text().c_str());
    if (!cell->detailText().empty()) adw_action_row_set_subtitle(ADW_ACTION_ROW(line), cell->detailText().c_str());
    if (cell->style() == TableViewCell::Style::captioned) {
        gtk_widget_add_css_class(line, "trakko-caption-row");
        // Captioned rows only present a value, so they do not react to clicks and send no
        // selection.
        gtk_list_box_row_set_activatable(GTK_LIST_BOX_ROW(line), FALSE);
        // Zero lines means no limit: a long subtitle wraps in full. Basic rows get the same for
        // their title below.
        adw_action_row_set_subtitle_lines(ADW_ACTION_ROW(line), 0);
    }
    if (cell->style() == TableViewCell::Style::basic) adw_action_row_set_title_lines(ADW_ACTION_ROW(line), 0);
    if (GtkWidget* icon = context.images().widgetFor(cell->image(), rowIconSize)) {
        gtk_widget_add_css_class(icon, "trakko-row-icon");
        adw_action_row_add_prefix(ADW_ACTION_ROW(line), icon);
    }
    if (GtkWidget* accessory = accessoryOf(cell->accessory())) {
        gtk_widget_add_css_class(accessory, "dim-label");
        adw_action_row_add_suffix(ADW_ACTION_ROW(line), accessory);
    }
    // Comes after the prefix and suffix are added, so the row is complete when the colour is
    // applied.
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

// The data of one list's handler. The table is held weakly, while the context is a plain pointer
// that must outlive the lists.
struct TablePresenter::Tap {
    std::weak_ptr<View> table;
    PresenterContext* context;
};

TablePresenter::TablePresenter() : scroller_(gtk_scrolled_window_new()) {
    // Rows are fitted to the width and scroll vertically only, with a scrollbar when needed.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller_.get()), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
}

std::optional<Color> TablePresenter::background(const View& view) const {
    if (view.backgroundColor()) return view.backgroundColor();
    return Color{0.94, 0.94, 0.95, 1};
}

// Rebuilds only when the signature changes. Counters 2 and 1, a header "Share" and two sections of
// 3 and 1 rows give "2/1:2|Share,3,1". Cell texts are not part of it, so a changed text with the
// same row counts appears once one of the counters moves.
void TablePresenter::update(View& view, PresenterContext& context) {
    auto& table = static_cast<TableView&>(view);
    std::string signature = std::to_string(table.reloadCount()) + "/" + std::to_string(table.insertCount()) + ":" +
                            std::to_string(table.numberOfSections());
    if (const auto& header = table.tableHeaderView()) signature += "|" + headerText(*header);
    for (int section = 0; section < table.numberOfSections(); ++section)
        signature += "," + std::to_string(table.numberOfRowsInSection(section));
    if (signature == shown_) return;
    shown_ = signature;
    build(table, context);
}

// Serves every section's list: the section is read from the list and the row from the line. If the
// table is gone, the activation is ignored.
void TablePresenter::rowActivated(GtkListBox* box, GtkListBoxRow* line, gpointer data) {
    auto* tap = static_cast<Tap*>(data);
    auto view = std::static_pointer_cast<TableView>(tap->table.lock());
    if (!view) return;
    // Index 0 is stored as a null pointer and reads back as 0, the same as data that was never
    // set, so build() must tag each list and line.
    const IndexPath path{GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box), "trakko-section")),
                         GPOINTER_TO_INT(g_object_get_data(G_OBJECT(line), "trakko-row"))};
    tap->context->userAction([view, path] { view->selectRow(path); });
}

// A tappable header view (the share-to row) as a boxed list of one row above the sections.
GtkWidget* TablePresenter::headerRow(TableView& table, PresenterContext& context) {
    auto button = std::dynamic_pointer_cast<Button>(table.tableHeaderView());
    // A header that is not a button, or no header at all, gets no row, although a header's text
    // still counts in the signature.
    if (!button) return nullptr;
    GtkWidget* list = gtk_list_box_new();
    gtk_widget_add_css_class(list, "boxed-list");
    gtk_list_box_set_selection_mode(GTK_LIST_BOX(list), GTK_SELECTION_NONE);
    GtkWidget* line = adw_action_row_new();
    adw_preferences_row_set_title(ADW_PREFERENCES_ROW(line), headerText(*button).c_str());
    adw_action_row_add_prefix(ADW_ACTION_ROW(line), gtk_image_new_from_icon_name("send-to-symbolic"));
    adw_action_row_add_suffix(ADW_ACTION_ROW(line), gtk_image_new_from_icon_name("go-next-symbolic"));
    gtk_list_box_row_set_activatable(GTK_LIST_BOX_ROW(line), TRUE);
    gtk_widget_add_css_class(line, "trakko-share-to");
    gtk_list_box_append(GTK_LIST_BOX(list), line);
    struct HeaderTap {
        std::weak_ptr<Button> button;
        PresenterContext* context;
    };
    g_signal_connect_data(
        list, "row-activated", G_CALLBACK(+[](GtkListBox*, GtkListBoxRow*, gpointer data) {
            auto* tap = static_cast<HeaderTap*>(data);
            // The button may have been released since the row was built; then the click does
            // nothing.
            if (auto pressed = tap->button.lock()) tap->context->userAction([pressed] { pressed->tap(); });
        }),
        new HeaderTap{button, &context}, [](gpointer data, GClosure*) { delete static_cast<HeaderTap*>(data); },
        GConnectFlags(0));
    return list;
}

// Creates all widgets from the model in one pass, asking for each cell in turn. A section without
// rows still gets its list, and its title and footer if it has them.
void TablePresenter::build(TableView& table, PresenterContext& context) {
    GtkWidget* sections = gtk_box_new(GTK_ORIENTATION_VERTICAL, 18);
    // Like the platform's scroll views, the rows start below the top bars the table lies under.
    const double under = topBarsHeight - originInWindow(table).y;
    // Only a positive overlap is added. With bars 47 high and the table at y 0, the margin is 18 +
    // 47 = 65; with the table at y 60, the overlap is -13 and the margin stays 18.
    gtk_widget_set_margin_top(sections, 18 + (under > 0 ? static_cast<int>(under) : 0));
    gtk_widget_set_margin_bottom(sections, 18);
    gtk_widget_set_margin_start(sections, listSideMargin);
    gtk_widget_set_margin_end(sections, listSideMargin);
    if (GtkWidget* header = headerRow(table, context)) gtk_box_append(GTK_BOX(sections), header);
    for (int section = 0; section < table.numberOfSections(); ++section) {
        GtkWidget* group = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        if (const auto title = table.titleForHeaderInSection(section)) gtk_box_append(GTK_BOX(group), sectionTitle(*title));
        GtkWidget* list = gtk_list_box_new();
        gtk_widget_add_css_class(list, "boxed-list");
        gtk_list_box_set_selection_mode(GTK_LIST_BOX(list), GTK_SELECTION_NONE);
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            GtkWidget* line = rowOf(table.cellForRowAtIndexPath({section, row}), context);
            // The row's number within its section, not within the table, as the index path
            // expects.
            g_object_set_data(G_OBJECT(line), "trakko-row", GINT_TO_POINTER(row));
            gtk_list_box_append(GTK_LIST_BOX(list), line);
        }
        g_object_set_data(G_OBJECT(list), "trakko-section", GINT_TO_POINTER(section));
        // Each list gets its own record, deleted by the destroy callback when the list goes away.
        g_signal_connect_data(list, "row-activated", G_CALLBACK(rowActivated), new Tap{table.weak_from_this(), &context},
                              [](gpointer data, GClosure*) { delete static_cast<Tap*>(data); }, GConnectFlags(0));
        gtk_box_append(GTK_BOX(group), list);
        if (const std::string footer = table.titleForFooterInSection(section); !footer.empty())
            gtk_box_append(GTK_BOX(group), footerOf(footer));
        gtk_box_append(GTK_BOX(sections), group);
    }
    // On a wide screen the lists keep a readable width in the middle.
    GtkWidget* clamp = adw_clamp_new();
    adw_clamp_set_maximum_size(ADW_CLAMP(clamp), maximumListWidth);
    adw_clamp_set_child(ADW_CLAMP(clamp), sections);
    // Replaces the previous content, which releases the old lists along with their handlers'
    // records. The scroller returned by widget() remains the same object.
    gtk_scrolled_window_set_child(GTK_SCROLLED_WINDOW(scroller_.get()), clamp);
}

}  // namespace platform::gtk
