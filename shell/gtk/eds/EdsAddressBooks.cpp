/*
 * Asks the registry for the enabled address books, reads them one after the other and adds each
 * contact's vCard to the caller's list. A book that fails leaves a message in problem and the loop
 * goes on, so cards and a problem can come together. Without a registry there is a problem and
 * nothing is added.
 */
#include "gtk/eds/EdsAddressBooks.h"

#include <memory>
#include <type_traits>

#include <libebook/libebook.h>

namespace {

using platform::gtk::eds::AddressBookCards;

constexpr guint32 connectTimeoutSeconds = 5;

struct ObjectUnref {
    void operator()(gpointer object) const {
        if (object) g_object_unref(object);
    }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, ObjectUnref>;

// Takes over the error and frees it; a null error still gives a text.
std::string takeMessage(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return text;
}

// The vCards of one address book's contacts.
std::optional<std::string> readBook(ESource* source, std::vector<std::string>& vcards) {
    GError* error = nullptr;
    GObjectPtr<EClient> client(e_book_client_connect_sync(source, connectTimeoutSeconds, nullptr, &error));
    if (!client) return takeMessage(error);
    GSList* contacts = nullptr;
    if (!e_book_client_get_contacts_sync(E_BOOK_CLIENT(client.get()), "", &contacts, nullptr, &error)) {
        return takeMessage(error);
    }
    for (GSList* item = contacts; item; item = item->next) {
        // The string belongs to the caller of e_vcard_to_string, so it is freed once copied.
        gchar* vcard = e_vcard_to_string(E_VCARD(item->data), EVC_FORMAT_VCARD_30);
        vcards.emplace_back(vcard ? vcard : "");
        g_free(vcard);
    }
    g_slist_free_full(contacts, g_object_unref);
    return std::nullopt;
}

}  // namespace

// C linkage and default visibility keep the plain name findable in the module; it must equal
// readAddressBooksSymbol.
extern "C" __attribute__((visibility("default"))) void trakko_eds_read_address_books(AddressBookCards& cards) {
    GError* error = nullptr;
    GObjectPtr<ESourceRegistry> registry(e_source_registry_new_sync(nullptr, &error));
    if (!registry) {
        cards.problem = "address books of Evolution Data Server: " + takeMessage(error);
        return;
    }
    GList* sources = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_ADDRESS_BOOK);
    for (GList* item = sources; item; item = item->next) {
        if (auto problem = readBook(E_SOURCE(item->data), cards.vcards)) {
            cards.problem = "address book " + std::string(e_source_get_display_name(E_SOURCE(item->data))) + ": " + *problem;
        }
    }
    g_list_free_full(sources, g_object_unref);
}

// A lookup by name cannot check the signature, so a change on one side stops the build here.
static_assert(std::is_same_v<decltype(&trakko_eds_read_address_books), platform::gtk::eds::ReadAddressBooks>);
