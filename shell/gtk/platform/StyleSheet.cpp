/*
 * Lays the application's own CSS over the desktop's theme through two separate providers on the
 * default display. One holds the fixed rules and is filled once; the other holds accent colour
 * definitions and is refilled when the tint changes. The fixed rules use @accent_color and
 * @accent_bg_color without defining them, so they follow whichever definition is in force, the
 * tint's or the theme's, without being loaded again. The two providers define nothing in common,
 * so install() and useTint() may run in either order, but neither has an effect before a display
 * exists. Both keep their state in unlocked static locals, for GTK's main thread.
 */
#include "gtk/platform/StyleSheet.h"

#include <gtk/gtk.h>

#include <string>

#include "gtk/platform/WidgetColors.h"

namespace platform::gtk {
namespace {

// Style classes the presenters set, reusable by every screen's widgets:
//   trakko-navigation-bar, trakko-bar-button       the navigation bar and its buttons
//   trakko-tab-bar, trakko-tab, trakko-tab-icon     the tab bar; icons are symbolic and take the
//                                                   tab's colour (the tint when selected)
//   trakko-badge                                    a count on a tab
//   trakko-dim, trakko-alert(-texts, -buttons, -button, -preferred, -cancel, -destructive)
//                                                   alerts in libadwaita's message-dialog look
//   trakko-button, trakko-filled-button, trakko-capsule
//                                                   buttons; capsules (half-height radius) and
//                                                   fills come from the model
//   trakko-page-dots, trakko-page-dot(.current)     a page indicator in the carousel dots' look
//   trakko-row-icon, trakko-colored-row, trakko-table-footer
//                                                   boxed-list rows and the text under a section
//   trakko-caption-row                              a captioned row: the caption small above
//   trakko-on-color                                 a control straight on a dark colour (a tinted
//                                                   header): a white field, a segmented control
//                                                   as a darker trough with the selection in white,
//                                                   a plain button outlined as a pill, white focus
//                                                   rings
//   trakko-pin, trakko-callout(-detail, -arrow), trakko-user-location
//                                                   a map's pins, the callout bubble in the
//                                                   popover's look, the device's dot
constexpr const char* css = R"css(
.trakko-navigation-bar { padding: 0 4px; }
.trakko-navigation-bar .title { font-weight: bold; font-size: 17px; }
.trakko-bar-button { min-height: 32px; min-width: 32px; padding: 4px 8px; border-radius: 8px; }

.trakko-tab-bar { border-top: 1px solid alpha(black, 0.12); }
.trakko-tab { border-radius: 0; padding: 5px 0 3px 0; color: rgb(113, 112, 116); background: none; }
.trakko-tab:checked, .trakko-tab:checked:hover { background: none; }
.trakko-tab:hover { background: alpha(currentColor, 0.05); }
.trakko-tab .caption { font-size: 10px; font-weight: 500; }
.trakko-tab:checked .caption { font-weight: bold; }
.trakko-badge { background: #e01b24; color: white; border-radius: 9px; min-width: 18px; font-size: 10px;
                font-weight: bold; padding: 0 4px; }

.trakko-dim { background: alpha(black, 0.4); }
.trakko-alert { background-color: @dialog_bg_color; color: @dialog_fg_color; border-radius: 13px;
                min-width: 280px; margin: 24px;
                box-shadow: 0 1px 4px 1px alpha(black, 0.13), 0 2px 14px 5px alpha(black, 0.09); }
.trakko-alert-texts { padding: 24px 24px 22px 24px; }
.trakko-alert-texts .title-2 { font-size: 15pt; font-weight: 800; }
.trakko-alert-buttons { border-top: 1px solid alpha(@dialog_fg_color, 0.15); }
.trakko-alert-button { border-radius: 0; min-height: 46px; color: @dialog_fg_color; font-weight: normal; font-size: 15px; }
.trakko-alert-button:hover { background-color: alpha(@dialog_fg_color, 0.05); }
.trakko-alert-buttons.horizontal > .trakko-alert-button:first-child { border-bottom-left-radius: 13px; }
.trakko-alert-buttons.horizontal > .trakko-alert-button:last-child { border-bottom-right-radius: 13px; }
.trakko-alert-buttons.vertical > .trakko-alert-button:last-child { border-bottom-left-radius: 13px;
                                                                   border-bottom-right-radius: 13px; }
.trakko-alert-buttons.horizontal > .trakko-alert-button:not(:first-child) { border-left: 1px solid alpha(@dialog_fg_color, 0.15); }
.trakko-alert-buttons.vertical > .trakko-alert-button:not(:first-child) { border-top: 1px solid alpha(@dialog_fg_color, 0.15); }
.trakko-alert-preferred { font-weight: bold; color: @accent_color; }
.trakko-alert-destructive { color: @destructive_color; }

.trakko-button { font-weight: bold; }
.trakko-filled-button, .trakko-filled-button:hover, .trakko-filled-button:active { background-color: transparent; }
.trakko-filled-button:not(.trakko-capsule) { font-size: 15px; }
.trakko-filled-button:hover { box-shadow: inset 0 0 0 100px alpha(white, 0.08); }
.trakko-filled-button:active { box-shadow: inset 0 0 0 100px alpha(black, 0.12); }

.trakko-page-dots { padding: 0 6px; }
.trakko-page-dot { min-width: 8px; min-height: 8px; margin: 0 5px; border-radius: 99px;
                   background-color: currentColor; opacity: 0.3; }
.trakko-page-dot.current { opacity: 1; }

.trakko-row-icon { margin-right: 4px; }
.trakko-colored-row .title, .trakko-colored-row image { font-weight: 500; }
.trakko-table-footer { margin-top: 10px; }

.trakko-caption-row .subtitle, .trakko-caption-row .subtitle.dim-label { font-size: 15px; opacity: 1; }
.trakko-caption-row .title { font-size: 13px; opacity: 0.6; }

.trakko-on-color entry { background-color: white; color: rgb(46, 52, 54); }
.trakko-on-color entry:focus-within { outline-color: transparent; box-shadow: inset 0 0 0 2px @accent_bg_color, 0 0 0 3px alpha(white, 0.9); }
.trakko-on-color .linked { background-color: alpha(black, 0.15); border-radius: 9px; padding: 2px; }
.trakko-on-color .linked > button { background: none; box-shadow: none; color: white; border-radius: 7px;
                                    font-weight: bold; min-height: 24px; }
.trakko-on-color .linked > button:hover { background-color: alpha(white, 0.1); }
.trakko-on-color .linked > button:checked { background-color: white; color: @accent_bg_color; }
.trakko-on-color button.flat { color: white; }
.trakko-on-color button.trakko-button:not(.trakko-filled-button) { border-radius: 99px;
                                                                  box-shadow: inset 0 0 0 1px alpha(white, 0.85); }
.trakko-on-color button.trakko-button:not(.trakko-filled-button):hover { background-color: alpha(white, 0.1); }
.trakko-on-color button:focus-visible { outline-color: alpha(white, 0.8); }

.trakko-pin { padding: 0; margin: 0; min-width: 0; min-height: 0; background: none; box-shadow: none; border-radius: 0; }
.trakko-callout { background-color: @popover_bg_color; color: @popover_fg_color; border-radius: 12px;
                  padding: 6px 6px 6px 14px;
                  box-shadow: 0 1px 5px 1px alpha(black, 0.09), 0 2px 14px 3px alpha(black, 0.05), 0 0 0 1px alpha(black, 0.05); }
.trakko-callout-detail { color: @accent_color; min-width: 30px; min-height: 30px; }
.trakko-callout-arrow { min-width: 0; min-height: 0; border-style: solid; border-width: 8px 8px 0 8px;
                        border-color: @popover_bg_color transparent transparent transparent; margin-bottom: 2px; }
.trakko-user-location { min-width: 14px; min-height: 14px; border-radius: 99px; background-color: #3584e4;
                        border: 3px solid white; box-shadow: 0 0 0 6px alpha(#3584e4, 0.2), 0 1px 3px alpha(black, 0.3); }

spinner.trakko-light { color: white; min-width: 32px; min-height: 32px; }
)css";

}  // namespace

// Compares the tint with the last one applied, then rewrites the whole content of the accent
// provider. Reusing one provider means a new tint replaces the old definitions instead of stacking
// another layer on the display. For the calls none, blue, blue, none: the first and third return
// early, the second creates and fills the provider, the fourth empties it.
void StyleSheet::useTint(const std::optional<Color>& tint) {
    // Starts as none, which is true of a display without an accent provider: a first call with
    // none has nothing to undo.
    static std::optional<Color> used;
    // Keeps the reference from gtk_css_provider_new() for the life of the process, because later
    // calls load into the same object.
    static GtkCssProvider* provider = nullptr;
    GdkDisplay* display = gdk_display_get_default();
    // The display is tested before the tint is recorded, so a tint that comes too early does not
    // count as applied and the same call works once a display is open.
    if (display == nullptr || tint == used) return;
    used = tint;
    if (provider == nullptr) {
        provider = gtk_css_provider_new();
        // Application priority ranks above the theme's, so these definitions win over
        // libadwaita's. The provider can be added while still empty, since loading into it later
        // restyles the widgets on the display.
        gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(provider),
                                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    std::string rules;
    if (tint) {
        // One colour text serves two names: libadwaita fills with accent_bg_color and uses
        // accent_color for text and icons on an ordinary background.
        const std::string color = WidgetColors::css(*tint);
        // Text on an accent fill is white whatever the tint. The three definitions form one sheet,
        // so each needs its closing semicolon.
        rules = "@define-color accent_bg_color " + color + "; @define-color accent_color " + color +
                "; @define-color accent_fg_color white;";
    }
    // Loading discards what the provider held before, so the empty string left by a tint of none
    // removes the definitions and the theme's accent returns. A length of -1 means the text ends
    // at its null character.
    gtk_css_provider_load_from_data(provider, rules.c_str(), -1);
}

// Loads the fixed rules into a provider of their own and hands it to the display. Repeated calls
// are harmless: after the first that finds a display, the flag ends them early, so the sheet is
// not parsed or added twice.
void StyleSheet::install() {
    static bool installed = false;
    GdkDisplay* display = gdk_display_get_default();
    if (installed || display == nullptr) return;
    // Set only once a display is known, so a call made before GTK has one can be repeated later.
    installed = true;
    GtkCssProvider* provider = gtk_css_provider_new();
    // Some rules depend on each other's numbers. An alert's outer buttons repeat its 13px radius,
    // or their hover background would show square corners. A filled button's colour comes from
    // elsewhere, so hover and press lay an inset shadow over it; its 100px spread reaches in from
    // every edge and covers a button up to 200px high. The callout's arrow is an empty box whose
    // 8px top border, between two transparent 8px side borders, forms a triangle 16px wide and 8px
    // high.
    gtk_css_provider_load_from_data(provider, css, -1);
    gtk_style_context_add_provider_for_display(display, GTK_STYLE_PROVIDER(provider),
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The display holds its own reference by now, so the local one can go; nothing here needs to
    // reach this provider again.
    g_object_unref(provider);
}

}  // namespace platform::gtk
