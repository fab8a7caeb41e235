/*
 * Loads libebook-contacts at run time and fills a table of function pointers, which is offered
 * only when all four functions are found.
 */
#include "platform/contacts/EbookContacts.h"

#include <dlfcn.h>

#include <optional>

namespace platform {
namespace {

template <class Function>
bool find(void* handle, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

std::optional<EbookContacts> open() {
    // RTLD_NOW makes unresolved symbols fail here rather than at a later call.
    void* handle = dlopen(TRAKKO_EBOOK_CONTACTS_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    EbookContacts library{};
    if (find(handle, "e_contact_new_from_vcard", library.newFromVCard) && find(handle, "e_contact_get", library.get) &&
        find(handle, "e_contact_get_const", library.getConst) && find(handle, "e_contact_name_free", library.freeName)) {
        return library;  // kept open: its types stay registered
    }
    dlclose(handle);
    return std::nullopt;
}

}  // namespace

const EbookContacts* EbookContacts::library() {
    // Initialised once, even with several threads calling; a failed opening is remembered and not
    // retried.
    static const std::optional<EbookContacts> opened = open();
    return opened ? &*opened : nullptr;
}

}  // namespace platform
