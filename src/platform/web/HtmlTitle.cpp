/*
 * Scans to the first title start tag and decodes its raw text before collapsing blanks, so a line
 * break written as a reference also becomes a space.
 */
#include "platform/web/HtmlTitle.h"

#include "platform/web/HtmlTagScanner.h"
#include "platform/web/HtmlText.h"

namespace platform {

std::string htmlTitle(std::string_view html) {
    HtmlTagScanner scanner(html);
    while (auto tag = scanner.next()) {
        if (!tag->isEnd && tag->name == "title") {
            return HtmlText::collapseBlanks(HtmlText::decode(scanner.rawTextUntilEnd("title")));
        }
    }
    return {};
}

}  // namespace platform
