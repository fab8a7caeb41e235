/*
 * Stores keychain items through libsecret's synchronous password calls, which block the caller
 * until the service answers. Reads, writes and removals build an attribute table from the service
 * name and, where one item is meant, its key; the schema and that table together select the items.
 * The factory probes the service once and picks this keychain or the file one for the life of the
 * returned object.
 */
#include "gtk/platform/SecretKeychain.h"

#include "platform/FileKeychain.h"

namespace platform::gtk {
namespace {

constexpr const char* schemaName = "org.trakko.Keychain";
constexpr const char* serviceAttribute = "service";
constexpr const char* keyAttribute = "key";
constexpr const char* probeKey = "-probe-";

// Takes ownership of the error and frees it, so a caller must not use it afterwards. The problem
// text is left untouched when there was no error.
bool failed(GError* error, std::string* problem = nullptr) {
    if (error == nullptr) return false;
    if (problem) *problem = error->message ? error->message : "unknown error";
    g_error_free(error);
    return true;
}

}  // namespace

SecretKeychain::SecretKeychain(std::string service) : service_(std::move(service)) {
    schema_.name = schemaName;
    schema_.flags = SECRET_SCHEMA_NONE;
    schema_.attributes[0] = {serviceAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING};
    schema_.attributes[1] = {keyAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING};
    // The null name ends the attribute list for libsecret.
    schema_.attributes[2] = {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING};
}

SecretKeychain::~SecretKeychain() = default;

// The table borrows its strings and has no destroy functions: the key passed in must outlive the
// table, and the casts merely satisfy GLib's signature. A null key leaves the service as the sole
// attribute, which matches all of the service's items. The caller unreferences the table.
GHashTable* SecretKeychain::attributes(const std::string* key) const {
    GHashTable* table = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(table, const_cast<char*>(serviceAttribute), const_cast<char*>(service_.c_str()));
    if (key) g_hash_table_insert(table, const_cast<char*>(keyAttribute), const_cast<char*>(key->c_str()));
    return table;
}

bool SecretKeychain::setData(const std::string& key, const std::string& bytes) {
    GHashTable* table = attributes(&key);
    SecretValue* value = secret_value_new(bytes.data(), static_cast<gssize>(bytes.size()), "application/octet-stream");
    const std::string label = service_ + " " + key;
    GError* error = nullptr;
    const gboolean stored = secret_password_storev_binary_sync(&schema_, table, SECRET_COLLECTION_DEFAULT,
                                                               label.c_str(), value, nullptr, &error);
    secret_value_unref(value);
    g_hash_table_unref(table);
    // The error is checked first so that it is freed whatever the stored flag says.
    return !failed(error) && stored;
}

std::optional<std::string> SecretKeychain::data(const std::string& key) const {
    GHashTable* table = attributes(&key);
    GError* error = nullptr;
    SecretValue* value = secret_password_lookupv_binary_sync(&schema_, table, nullptr, &error);
    g_hash_table_unref(table);
    // A null value without an error means that no such item exists; the caller gets the same empty
    // result as for a failed lookup.
    if (failed(error) || value == nullptr) return std::nullopt;
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    // The explicit length keeps zero bytes inside the value.
    std::string result(bytes, length);
    secret_value_unref(value);
    return result;
}

bool SecretKeychain::remove(const std::string& key) {
    GHashTable* table = attributes(&key);
    GError* error = nullptr;
    // The call's own result tells whether something was removed and is ignored, so removing a
    // missing key succeeds.
    secret_password_clearv_sync(&schema_, table, nullptr, &error);
    g_hash_table_unref(table);
    return !failed(error);
}

bool SecretKeychain::removeAll() {
    GHashTable* table = attributes(nullptr);
    GError* error = nullptr;
    secret_password_clearv_sync(&schema_, table, nullptr, &error);
    g_hash_table_unref(table);
    return !failed(error);
}

// Looks up an item under a service name of its own and ignores what is found: a missing item still
// proves that the service answered, and an error alone counts as unreachable.
bool SecretKeychain::serviceReachable(std::string* problem) {
    SecretKeychain probe("trakko-probe");
    GHashTable* table = probe.attributes(nullptr);
    // A named string, because the table keeps its pointer until the lookup is over.
    const std::string key = probeKey;
    g_hash_table_insert(table, const_cast<char*>(keyAttribute), const_cast<char*>(key.c_str()));
    GError* error = nullptr;
    SecretValue* value = secret_password_lookupv_binary_sync(&probe.schema_, table, nullptr, &error);
    g_hash_table_unref(table);
    if (value) secret_value_unref(value);
    return !failed(error, problem);
}

std::unique_ptr<Keychain> SecretKeychain::makeDesktopKeychain(const std::string& service,
                                                              const std::filesystem::path& fallbackDirectory,
                                                              const Logger& logger) {
    std::string problem;
    if (serviceReachable(&problem)) return std::make_unique<SecretKeychain>(service);
    return makeFallbackKeychain(fallbackDirectory, "no Secret Service reachable (" + problem + ")", logger);
}

std::unique_ptr<Keychain> SecretKeychain::makeFallbackKeychain(const std::filesystem::path& directory,
                                                               const std::string& problem, const Logger& logger) {
    auto keychain = std::make_unique<FileKeychain>(directory, logger);
    // The logger may be empty, in which case the fallback happens without this line.
    if (logger) logger("Keychain: " + problem + "; items are kept in " + keychain->file().string() + " (mode 0600)");
    return keychain;
}

}  // namespace platform::gtk
