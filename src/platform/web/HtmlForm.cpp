/*
 * Turns the first form of an HTML text into the request its submission would send. One
 * HtmlTagScanner is handed from firstIn through collectFields to the textarea and select helpers,
 * and its read position is their shared state: a helper must run right after the start tag it
 * serves and leaves the scanner behind what it consumed. The resulting form is plain data, so fill
 * can change its fields before request encodes them into a body or a query.
 */
#include "platform/web/HtmlForm.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/AsciiCase.h"
#include "platform/net/HttpBody.h"
#include "platform/net/Url.h"
#include "platform/web/HtmlTagScanner.h"
#include "platform/web/HtmlText.h"

namespace platform {
namespace {

// Compared with the lowercased type attribute, so new entries must be in lower case.
constexpr std::array<std::string_view, 5> unsentInputTypes{"submit", "button", "reset", "image", "file"};

// An empty action yields the document's address unparsed. An address that cannot be resolved
// yields "", which request() answers with no request.
std::string resolvedAction(const std::string& action, const std::string& documentURL) {
    if (action.empty()) return documentURL;
    std::optional<Url> resolved;
    if (auto base = Url::parse(documentURL)) {
        resolved = base->resolved(action);
    } else {
        resolved = Url::parse(action);
    }
    return resolved ? resolved->string() : std::string();
}

// The field a named, enabled "input" sends, or none.
std::optional<std::string> inputValue(const HtmlTag& input) {
    const std::string type = asciiLowercase(input.attribute("type").value_or("text"));
    if (std::find(unsentInputTypes.begin(), unsentInputTypes.end(), type) != unsentInputTypes.end()) {
        return std::nullopt;
    }
    const bool checkable = type == "checkbox" || type == "radio";
    // Presence alone counts: checked="false" is still checked, because only the attribute's
    // existence is tested.
    if (checkable && !input.hasAttribute("checked")) return std::nullopt;
    // A checked box without a value sends "on"; a text input without one still sends its name with
    // an empty value.
    return input.attribute("value").value_or(checkable ? "on" : "");
}

// Consumes the content and the end tag. HTML ignores one line break directly after the start tag,
// so only one is dropped: "\n\nHi" gives "\nHi".
std::string textareaValue(HtmlTagScanner& scanner) {
    std::string text = HtmlText::decode(scanner.rawTextUntilEnd("textarea"));
    if (text.starts_with("\r\n")) return text.substr(2);
    if (text.starts_with('\n')) return text.substr(1);
    return text;
}

// The scanner cannot step back, so a form end tag consumed while reading options has to be
// reported to collectFields.
struct SelectValues {
    std::vector<std::string> values;
    bool formEnded = false;  // the form's end tag came before the select's
};

// The values a "select" sends: the selected options (only the first unless it is a multiple
// one), else its first option.
SelectValues selectValues(HtmlTagScanner& scanner, bool multiple) {
    SelectValues result;
    std::optional<std::string> first;
    while (auto tag = scanner.next()) {
        // A new select or form start tag also ends the list, so an unclosed select does not
        // swallow the options of the next one.
        if (tag->name == "select" || tag->name == "form") {
            result.formEnded = tag->isEnd && tag->name == "form";
            break;
        }
        if (tag->isEnd || tag->name != "option" || tag->hasAttribute("disabled")) continue;
        // The argument of value_or is evaluated even when a value attribute exists, so the scanner
        // moves to the next tag either way. The text stops at the first tag inside the option.
        std::string value = tag->attribute("value").value_or(HtmlText::collapseBlanks(scanner.textToNextTag()));
        if (!first) first = value;
        if (tag->hasAttribute("selected") && (multiple || result.values.empty())) result.values.push_back(std::move(value));
    }
    // A multiple select with nothing selected sends nothing; only a single one falls back to its
    // first enabled option.
    if (result.values.empty() && first && !multiple) result.values.push_back(*first);
    return result;
}

// Appends fields in document order until the form's end tag or the end of the text. Duplicate
// names are kept as separate pairs.
void collectFields(HtmlTagScanner& scanner, FormEncoding::Pairs& fields) {
    while (auto tag = scanner.next()) {
        if (tag->isEnd) {
            if (tag->name == "form") return;
            continue;
        }
        const auto name = tag->attribute("name");
        const bool sent = name && !name->empty() && !tag->hasAttribute("disabled");
        if (tag->name == "input" && sent) {
            if (auto value = inputValue(*tag)) fields.emplace_back(*name, std::move(*value));
        } else if (tag->name == "textarea") {
            // Read even when the field is not sent, since tags written inside a textarea would
            // otherwise be taken for fields of the form.
            std::string value = textareaValue(scanner);
            if (sent) fields.emplace_back(*name, std::move(value));
        } else if (tag->name == "select") {
            auto select = selectValues(scanner, tag->hasAttribute("multiple"));
            for (auto& value : select.values) {
                if (sent) fields.emplace_back(*name, std::move(value));
            }
            if (select.formEnded) return;
        }
    }
}

}  // namespace

std::optional<HtmlForm> HtmlForm::firstIn(std::string_view html, const std::string& documentURL) {
    HtmlTagScanner scanner(html);
    while (auto tag = scanner.next()) {
        if (tag->isEnd || tag->name != "form") continue;
        HtmlForm form;
        // Any method other than post, in whatever case, leaves the default GET.
        if (asciiLowercase(tag->attribute("method").value_or("get")) == "post") form.method = "POST";
        form.action = resolvedAction(std::string(HtmlText::trimBlanks(tag->attribute("action").value_or(""))), documentURL);
        collectFields(scanner, form.fields);
        return form;
    }
    return std::nullopt;
}

void HtmlForm::fill(const std::map<std::string, std::string>& values) {
    for (const auto& entry : values) {
        // Only the first field of a name changes: a=1, a=2 filled with a=9 becomes a=9, a=2.
        auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& pair) { return pair.first == entry.first; });
        if (field == fields.end()) {
            fields.emplace_back(entry);
        } else {
            field->second = entry.second;
        }
    }
}

std::optional<URLRequest> HtmlForm::request() const {
    if (action.empty()) return std::nullopt;
    const std::string encoded = FormEncoding::encode(fields);
    URLRequest request;
    request.method = method;
    if (method == "POST") {
        request.url = action;
        request.body = encoded;
        request.headers.set("Content-Type", HttpBody::formType);
        return request;
    }
    if (auto url = Url::parse(action)) {
        request.url = url->withoutFragment().withQuery(encoded).string();
    } else {
        // Fallback for an action that does not parse: cut at the first "?" or "#", so "x?y#z"
        // becomes "x?" plus the encoded fields. With neither present, find_first_of gives npos and
        // the whole action is kept.
        request.url = action.substr(0, action.find_first_of("?#")) + "?" + encoded;
    }
    return request;
}

}  // namespace platform
