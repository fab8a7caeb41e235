/*
 * Turns property-list bytes into JSON by way of libplist's node tree. load() reads the file and
 * hands its bytes to parse(), which builds the tree and lets a Converter walk it recursively, one
 * method per node type. The first problem is stored in the Converter and stops the walk, and
 * parse() then returns null with that message instead of a partial value.
 */
#include "platform/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/AtomicFile.h"
#include "platform/ByteEncoding.h"

namespace platform {
namespace {

// Seconds between 1970-01-01 and 2001-01-01, the origin of property-list dates.
constexpr double dateOrigin = 978307200.0;

// Freeing the root frees the whole tree, so only the root has an owner; the nodes met during the
// walk are borrowed and must not be freed.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, PlistFree>;

// XML text from libplist goes back through the library's own function, unlike the iterator and key
// text, which are released with free().
struct XmlFree {
    void operator()(char* xml) const { plist_to_xml_free(xml); }
};

struct MallocFree {
    void operator()(void* pointer) const { std::free(pointer); }
};

// Decodes each character to check its value as well as its byte pattern. JSON strings must be
// UTF-8, and nlohmann::json by default throws when it serialises one that is not.
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3,
        // 0xF0 gives 4. A continuation byte such as 0x80 gives 0 and is refused.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                                : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The mask keeps the lead byte's payload bits. For 0xC3 0xA6 it is 0x1F, leaving 3; the
        // next byte adds 0x26, giving 0xE6, the code of "æ".
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and codes past the Unicode range. 0xC0 0x80 decodes
        // to 0, below the 0x80 that two bytes must reach.
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// Serves one conversion: the error is not cleared, so a new tree needs a new Converter.
class Converter {
public:
    std::string error;

    nlohmann::json convert(plist_t node, int depth) {
        // The root has depth 0 and each container adds one, so a value at depth 256 is still read.
        // The limit bounds the recursion on deeply nested input.
        if (depth > PropertyList::maxDepth) return fail("nested deeper than " + std::to_string(PropertyList::maxDepth));
        switch (plist_get_node_type(node)) {
            case PLIST_DICT: return dictionary(node, depth);
            case PLIST_ARRAY: return array(node, depth);
            case PLIST_STRING: return text(node);
            case PLIST_BOOLEAN: return boolean(node);
            case PLIST_UINT: return integer(node);
            case PLIST_REAL: return real(node);
            case PLIST_DATE: return date(node);
            case PLIST_DATA: return data(node);
            case PLIST_UID: return uid(node);
            default: return fail("holds a value of an unknown type");
        }
    }

private:
    nlohmann::json fail(std::string message) {
        // The first message wins, as it names the actual cause. Callers test the error after each
        // child and unwind.
        if (error.empty()) error = std::move(message);
        return nullptr;
    }

    nlohmann::json dictionary(plist_t node, int depth) {
        nlohmann::json object = nlohmann::json::object();
        plist_dict_iter raw = nullptr;
        plist_dict_new_iter(node, &raw);
        // Owns the iterator so that the early returns below release it too.
        std::unique_ptr<void, MallocFree> iterator(raw);
        for (;;) {
            plist_t value = nullptr;
            // The key is not requested here, since it must pass the NUL check in keyOf() first; a
            // null value marks the end.
            plist_dict_next_item(node, raw, nullptr, &value);
            if (!value) break;
            const auto key = keyOf(plist_dict_item_get_key(value));
            if (!key) return fail("holds a key with a NUL character");
            if (!isUtf8(*key)) return fail("holds a key that is not UTF-8");
            object[*key] = convert(value, depth + 1);
            if (!error.empty()) return nullptr;
        }
        return object;
    }

    // The text of a key; none for one with a NUL character, which libplist can read only
    // through a failing assertion. Only its XML form tells the key's whole length.
    static std::optional<std::string> keyOf(plist_t keyNode) {
        char* rawXml = nullptr;
        std::uint32_t length = 0;
        plist_to_xml(keyNode, &rawXml, &length);
        std::unique_ptr<char, XmlFree> xml(rawXml);
        if (!xml || std::string_view(xml.get(), length).find('\0') != std::string_view::npos) return std::nullopt;
        char* rawKey = nullptr;
        plist_get_key_val(keyNode, &rawKey);
        std::unique_ptr<char, MallocFree> key(rawKey);
        if (!key) return std::nullopt;
        return std::string(key.get());
    }

    nlohmann::json array(plist_t node, int depth) {
        nlohmann::json list = nlohmann::json::array();
        const std::uint32_t size = plist_array_get_size(node);
        for (std::uint32_t i = 0; i < size; ++i) {
            list.push_back(convert(plist_array_get_item(node, i), depth + 1));
            if (!error.empty()) return nullptr;
        }
        return list;
    }

    nlohmann::json text(plist_t node) {
        std::uint64_t length = 0;
        const char* chars = plist_get_string_ptr(node, &length);
        // A null pointer becomes an empty string, whatever length was reported.
        std::string_view value(chars ? chars : "", chars ? length : 0);
        if (!isUtf8(value)) return fail("holds a string that is not UTF-8");
        return std::string(value);
    }

    static nlohmann::json boolean(plist_t node) {
        std::uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value != 0;
    }

    // Integers are held unsigned; negative values come back in two's complement.
    static nlohmann::json integer(plist_t node) {
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Reads the bits as signed: 0xFFFFFFFFFFFFFFFF becomes -1.
        return static_cast<std::int64_t>(value);
    }

    static nlohmann::json real(plist_t node) {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }

    static nlohmann::json date(plist_t node) {
        std::int32_t seconds = 0;
        std::int32_t micros = 0;
        plist_get_date_val(node, &seconds, &micros);
        // libplist counts from 2001, so the origin is added: 86400 seconds and 500000 microseconds
        // give 978393600.5.
        return {{"$date", dateOrigin + seconds + micros / 1e6}};
    }

    static nlohmann::json data(plist_t node) {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        // Raw bytes need not be UTF-8, so they travel as base64 text.
        return {{"$data", ByteEncoding::base64(std::string_view(bytes ? bytes : "", bytes ? length : 0))}};
    }

    static nlohmann::json uid(plist_t node) {
        std::uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return {{"$uid", value}};
    }
};

}  // namespace

PropertyList::Result PropertyList::parse(std::string_view bytes) {
    if (bytes.empty()) return {nullptr, "empty property list"};
    // libplist takes a 32-bit length, and the cast below would cut a larger size short.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return {nullptr, "property list too large"};
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    Node root(raw);
    // The pointer stays null when libplist cannot read the bytes, and this test alone detects it.
    if (!root) return {nullptr, "not a property list"};
    Converter converter;
    nlohmann::json value = converter.convert(root.get(), 0);
    // Converter messages are worded to follow this prefix, as in "property list holds a string
    // that is not UTF-8".
    if (!converter.error.empty()) return {nullptr, "property list " + converter.error};
    return {std::move(value), {}};
}

PropertyList::Result PropertyList::load(const std::filesystem::path& path) {
    AtomicFile::Contents contents = AtomicFile(path, 0).read();
    switch (contents.state) {
        case AtomicFile::Contents::State::missing: return {nullptr, path.string() + " does not exist"};
        case AtomicFile::Contents::State::unreadable: return {nullptr, contents.error};
        case AtomicFile::Contents::State::read: break;
    }
    Result result = parse(contents.bytes);
    // Parse errors do not know the file, so its path is put in front here.
    if (!result.ok()) result.error = path.string() + ": " + result.error;
    return result;
}

}  // namespace platform
