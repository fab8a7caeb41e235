/*
 * Describes the front screen as JSON for the dump. addTo() finds the screen and walks its visible
 * views once, with Content collecting what visit() recognises by class; the title and the map are
 * looked up separately. Tables are read section by section into rows, and an overlay is reduced to
 * the row titles of its first table. Null stands for something that is absent, an empty array for
 * something present without entries.
 */
#include "FrontDump.h"

#include "MapDump.h"
#include "NamedViews.h"
#include "ScreenLocator.h"
#include "platform/screen/Button.h"
#include "platform/screen/Label.h"
#include "platform/screen/NavigationItem.h"
#include "platform/screen/OverlayView.h"
#include "platform/screen/SegmentedControl.h"
#include "platform/screen/TableView.h"
#include "platform/screen/TableViewCell.h"
#include "platform/screen/TextInput.h"
#include "platform/screen/ViewController.h"

namespace sim::FrontDump {
namespace {

using nlohmann::json;
using ViewPtr = std::shared_ptr<platform::View>;

json nameOf(const platform::View& view) {
    return view.accessibilityIdentifier().empty() ? json(nullptr) : json(view.accessibilityIdentifier());
}

json describeRow(const platform::TableViewCell& cell) {
    // Captioned rows have keys of their own, and their detail stays an empty string when there is
    // none; for other rows an empty detail becomes a null subtitle. rowTexts() depends on this
    // difference, as it looks for "title".
    if (cell.style() == platform::TableViewCell::Style::captioned) {
        return {{"header", cell.text()}, {"detail", cell.detailText()}};
    }
    return {{"title", cell.text()}, {"subtitle", cell.detailText().empty() ? json(nullptr) : json(cell.detailText())}};
}

json sections(platform::TableView& table) {
    json list = json::array();
    for (int section = 0; section < table.numberOfSections(); ++section) {
        json rows = json::array();
        for (int row = 0; row < table.numberOfRowsInSection(section); ++row) {
            auto cell = table.cellForRowAtIndexPath({section, row});
            // A row without a cell still gets an entry, so that positions in the array match the
            // table's row numbers.
            rows.push_back(cell ? describeRow(*cell) : json(nullptr));
        }
        const auto header = table.titleForHeaderInSection(section);
        list.push_back({{"header", header ? json(*header) : json(nullptr)}, {"rows", std::move(rows)}});
    }
    return list;
}

// The texts of the view above the table's first section (such as a share-to row), or null.
json tableHeaderText(const platform::TableView& table) {
    std::string text;
    NamedViews::forEachVisible(table.tableHeaderView(), [&text](const ViewPtr& view) {
        // Labels are joined in the order of the walk: "Share to" and "Ann" give "Share to Ann".
        // Empty ones are skipped, as they would add stray blanks.
        if (auto label = std::dynamic_pointer_cast<platform::Label>(view); label && !label->text().empty()) {
            text += (text.empty() ? "" : " ") + label->text();
        }
        return true;
    });
    return text.empty() ? json(nullptr) : json(text);
}

// Flattens the sections into one list: sections of 2 and 1 rows give 3 entries. A captioned row or
// a row without a cell becomes null, so later rows keep their positions.
json rowTexts(platform::TableView& table) {
    json texts = json::array();
    for (const auto& section : sections(table)) {
        for (const auto& row : section["rows"]) texts.push_back(row.is_object() && row.contains("title") ? row["title"] : json(nullptr));
    }
    return texts;
}

// What the walk over the screen's visible views collects.
struct Content {
    json labels = json::array();
    json fields = json::array();
    json buttons = json::array();
    json segments = json::array();
    // Must start as null, since visit() takes that as the sign that no table was met yet. A table
    // without sections gives an empty array, which is not null and so still counts as found.
    json table = nullptr;
    json tableHeader = nullptr;
    json overlay = nullptr;

    // The class checks are separate and not alternatives, so a view that matches several of them
    // is entered in each of those lists.
    bool visit(const ViewPtr& view) {
        if (std::dynamic_pointer_cast<platform::OverlayView>(view)) {
            // The return below keeps the overlay itself out of the other lists. A later overlay
            // replaces an earlier one here, whereas for tables the first one is kept.
            overlay = overlayTexts(view);
            return false;
        }
        if (auto label = std::dynamic_pointer_cast<platform::Label>(view)) labels.push_back(label->text());
        if (auto input = std::dynamic_pointer_cast<platform::TextInput>(view)) {
            fields.push_back({{"name", nameOf(*input)}, {"text", input->text()}, {"placeholder", input->placeholder()}});
        }
        // Buttons without an accessibility identifier are left out, so a button's name is never
        // null, unlike that of a field or a segmented control.
        if (auto button = std::dynamic_pointer_cast<platform::Button>(view); button && !button->accessibilityIdentifier().empty()) {
            buttons.push_back({{"name", nameOf(*button)}, {"title", button->title()}, {"enabled", button->isEnabled()}});
        }
        if (auto control = std::dynamic_pointer_cast<platform::SegmentedControl>(view)) {
            segments.push_back({{"name", nameOf(*control)}, {"titles", control->titles()}, {"selected", control->selectedSegmentIndex()}});
        }
        // The header text is taken from the same table as the rows, so the two entries always
        // belong together.
        if (auto list = std::dynamic_pointer_cast<platform::TableView>(view); list && table.is_null()) {
            table = sections(*list);
            tableHeader = tableHeaderText(*list);
        }
        return true;
    }

    static json overlayTexts(const ViewPtr& overlay) {
        json texts = nullptr;
        NamedViews::forEachVisible(overlay, [&texts](const ViewPtr& view) {
            auto list = std::dynamic_pointer_cast<platform::TableView>(view);
            // Null marks that no table was found yet, so the first one met supplies the texts and
            // later ones cannot overwrite them.
            if (list && texts.is_null()) texts = rowTexts(*list);
            return texts.is_null();
        });
        // An overlay without a table gives an empty array, which keeps it distinct from the null
        // that means no overlay.
        return texts.is_null() ? json::array() : texts;
    }
};

// The navigation item's title goes first, and the screen's own title is used only when that one is
// empty.
std::string titleOf(platform::ViewController& screen) {
    return screen.navigationItem().title().empty() ? screen.title() : screen.navigationItem().title();
}

}  // namespace

void addTo(json& dump) {
    auto screen = ScreenLocator::frontScreen();
    // With no screen the whole entry is null, without any of the keys listed below.
    if (!screen) {
        dump["front"] = nullptr;
        return;
    }
    const auto map = MapDump::visibleMapIn(*screen);
    Content content;
    // In UIKit, viewIfLoaded gives nil rather than loading the view; using its counterpart here
    // means a dump does not ask a screen to build its views.
    NamedViews::forEachVisible(screen->viewIfLoaded(), [&content](const ViewPtr& view) { return content.visit(view); });
    dump["front"] = {{"screen", screen->className()},
                     {"title", titleOf(*screen)},
                     {"labels", std::move(content.labels)},
                     {"fields", std::move(content.fields)},
                     {"buttons", std::move(content.buttons)},
                     {"segments", std::move(content.segments)},
                     {"table", std::move(content.table)},
                     {"tableHeader", std::move(content.tableHeader)},
                     {"map", map ? MapDump::describe(*map) : json(nullptr)},
                     {"overlay", std::move(content.overlay)}};
}

}  // namespace sim::FrontDump
