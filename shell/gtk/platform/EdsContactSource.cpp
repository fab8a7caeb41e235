/*
 * Reads contacts from the desktop's address-book service through a module loaded at run time, and
 * turns the vCards it returns into people. read() first asks the session bus whether the service's
 * name is owned, then gets the module, and only then fetches cards; failing either of the first
 * two steps leads to readFallback. The module's state is worked out once and shared by every
 * source in the process.
 */
#include "gtk/platform/EdsContactSource.h"

#include <gio/gio.h>
#include <gmodule.h>

#include <string>

#include "BuildPaths.h"
#include "gtk/eds/EdsAddressBooks.h"
#include "gtk/platform/ModuleFolder.h"
#include "platform/contacts/VCardFileSource.h"
#include "platform/contacts/VCardPeople.h"

namespace platform::gtk {
namespace {

constexpr const char* sourcesBusName = "org.gnome.evolution.dataserver.Sources5";

// Either read is set, or it is null and problem says why.
struct AddressBookModule {
    eds::ReadAddressBooks read = nullptr;
    std::string problem;
};

// Loaded once and kept for the process's life (libebook's types stay registered).
const AddressBookModule& addressBookModule() {
    // A failed load is kept as well: later reads get the same problem without a second attempt.
    static const AddressBookModule module = [] {
        constexpr ModuleFolder folder{TRAKKO_MODULES_SUBDIR, TRAKKO_INSTALLED_MODULES_DIR, TRAKKO_MODULES_BUILD_DIR};
        const std::filesystem::path file = folder.holding(eds::moduleFileName) / eds::moduleFileName;
        AddressBookModule loaded;
        GModule* handle = g_module_open(file.c_str(), static_cast<GModuleFlags>(G_MODULE_BIND_LOCAL));
        gpointer symbol = nullptr;
        if (!handle) {
            loaded.problem = g_module_error();
        } else if (!g_module_symbol(handle, eds::readAddressBooksSymbol, &symbol)) {
            loaded.problem = g_module_error();
        } else {
            // Made resident because the function pointer stored below stays in use for as long as
            // the process runs.
            g_module_make_resident(handle);
            loaded.read = reinterpret_cast<eds::ReadAddressBooks>(symbol);
        }
        return loaded;
    }();
    return module;
}

}  // namespace

EdsContactSource::EdsContactSource(std::optional<std::filesystem::path> fallbackFile)
    : fallback_(fallbackFile ? std::make_shared<VCardFileSource>(*fallbackFile) : nullptr) {}

bool EdsContactSource::serviceAnswers() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    // Asking for the owner does not start the service. The call blocks its thread for at most 2000
    // ms, and a timeout counts as no service.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", sourcesBusName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    g_object_unref(bus);
    if (!reply) return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

ContactsReading EdsContactSource::read() const {
    // A service that is not running is no problem to report: without a fallback file the reading
    // is simply empty.
    if (!serviceAnswers()) return readFallback(std::nullopt);
    const AddressBookModule& module = addressBookModule();
    if (!module.read) return readFallback("address books of Evolution Data Server: " + module.problem);
    eds::AddressBookCards cards;
    module.read(cards);
    ContactsReading reading;
    // A problem does not discard the cards that came with it, so a reading can hold both people
    // and a problem.
    reading.problem = std::move(cards.problem);
    for (const std::string& vcard : cards.vcards) {
        if (auto person = VCardPeople::personFromVCard(vcard)) reading.people.push_back(std::move(*person));
    }
    return reading;
}

// When there is a fallback file its reading is returned unchanged and the problem passed in is
// dropped; otherwise that problem is returned with no people.
ContactsReading EdsContactSource::readFallback(std::optional<std::string> problem) const {
    if (fallback_) return fallback_->read();
    return {{}, std::move(problem)};
}

}  // namespace platform::gtk
