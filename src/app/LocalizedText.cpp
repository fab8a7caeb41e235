/*
 * Asks the current environment at each call and caches no text.
 */
#include "app/LocalizedText.h"

#include "platform/Environment.h"
#include "platform/Localization.h"

std::string localizedString(const std::string& key) {
    return platform::Environment::current().localization().lookup(key);
}
