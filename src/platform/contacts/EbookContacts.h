#pragma once

#include <libebook-contacts/libebook-contacts.h>

namespace platform {

// libebook-contacts, opened the first time a vCard is parsed, so that the libraries behind it
// cost a start nothing: the few functions the vCard parser calls.
struct EbookContacts {
    EContact* (*newFromVCard)(const char* vcard);
    gpointer (*get)(EContact* contact, EContactField field);
    gconstpointer (*getConst)(EContact* contact, EContactField field);
    void (*freeName)(EContactName* name);

    // The library's functions, opened once for the process; null when it cannot be opened.
    static const EbookContacts* library();
};

}  // namespace platform
