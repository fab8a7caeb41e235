#include "gtk/platform/EdsContactSource.h"

#include <libebook/libebook.h>

#include "platform/contacts/VCardFileSource.h"
#include "platform/contacts/VCardPeople.h"

namespace platform::gtk {
namespace {

constexpr const char* sourcesBusName = "org.gnome.evolution.dataserver.Sources5";
constexpr guint32 connectTimeoutSeconds = 5;

struct ObjectUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, ObjectUnref>;

std::string takeMessage(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

// The people of one address book, as its contacts' vCards read.
std::optional<std::string> readBook(ESource* source, std::vector<Person>& people) {
    GError* error = nullptr;
    GObjectPtr<EClient> client(e_book_client_connect_sync(source, connectTimeoutSeconds, nullptr, &error));
    if (!client) return takeMessage(error);
    GSList* contacts = nullptr;
    if (!e_book_client_get_contacts_sync(E_BOOK_CLIENT(client.get()), "", &contacts, nullptr, &error)) {
        return takeMessage(error);
    }
    for (GSList* item = contacts; item; item = item->next) {
        gchar* vcard = e_vcard_to_string(E_VCARD(item->data), EVC_FORMAT_VCARD_30);
        if (auto person = VCardPeople::personFromVCard(vcard)) people.push_back(std::move(*person));
        g_free(vcard);
    }
    g_slist_free_full(contacts, g_object_unref);
    return std::nullopt;
}

}  // namespace

EdsContactSource::EdsContactSource(std::optional<std::filesystem::path> fallbackFile)
    : fallback_(fallbackFile ? std::make_shared<VCardFileSource>(*fallbackFile) : nullptr) {}

bool EdsContactSource::serviceAnswers() {
    GObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
    if (!bus) return false;
    GVariant* reply = g_dbus_connection_call_sync(
        bus.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", sourcesBusName), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (!reply) return false;
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned;
}

ContactsReading EdsContactSource::read() const {
    if (serviceAnswers()) return readService();
    if (fallback_) return fallback_->read();
    return {};
}

ContactsReading EdsContactSource::readService() const {
    GError* error = nullptr;
    GObjectPtr<ESourceRegistry> registry(e_source_registry_new_sync(nullptr, &error));
    if (!registry) return {{}, "address books of Evolution Data Server: " + takeMessage(error)};
    ContactsReading reading;
    GList* sources = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_ADDRESS_BOOK);
    for (GList* item = sources; item; item = item->next) {
        if (auto problem = readBook(E_SOURCE(item->data), reading.people)) {
            reading.problem = "address book " + std::string(e_source_get_display_name(E_SOURCE(item->data))) + ": " + *problem;
        }
    }
    g_list_free_full(sources, g_object_unref);
    return reading;
}

}  // namespace platform::gtk
