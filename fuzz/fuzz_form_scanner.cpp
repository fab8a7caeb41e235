// Feeds arbitrary bytes to the headless web view's HTML scanning: the first form (read against
// a hierarchical page address and against "about:blank"), filled and turned into its request,
// the page title, and the character-reference decoder. Nothing may crash or hang; a decoded
// text is never longer than its source, and a form only ever posts or gets.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/web/HtmlForm.h"
#include "platform/web/HtmlTagScanner.h"
#include "platform/web/HtmlText.h"
#include "platform/web/HtmlTitle.h"

namespace {

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz_form_scanner: %s\n", what);
    std::abort();
}

void checkForm(std::string_view html, const std::string& documentURL) {
    auto form = platform::HtmlForm::firstIn(html, documentURL);
    if (!form) return;
    require(form->method == "GET" || form->method == "POST", "a form method other than GET or POST");
    form->fill({{"username", "demo"}, {"password", "demo"}});
    const auto request = form->request();
    require(request.has_value() == !form->action.empty(), "a request without an action");
    if (request) require(!request->url.empty(), "a request without an address");
}

void scanAllTags(std::string_view html) {
    platform::HtmlTagScanner scanner(html);
    std::size_t tags = 0;
    while (auto tag = scanner.next()) {
        require(++tags <= html.size(), "more tags than bytes");
        if (!tag->isEnd && tag->name == "p") scanner.textToNextTag();
        if (!tag->isEnd && tag->name == "textarea") scanner.rawTextUntilEnd("textarea");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    checkForm(html, "http://127.0.0.1:8080/id/api/oauth/authorizations/new?state=1");
    checkForm(html, "about:blank");
    scanAllTags(html);
    platform::htmlTitle(html);
    require(platform::HtmlText::decode(html).size() <= html.size(), "decoding made the text longer");
    return 0;
}
