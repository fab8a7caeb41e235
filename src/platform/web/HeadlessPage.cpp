/*
 * Turns actions of the page into navigation actions and hands them to the headless engine, which
 * asks the delegate before loading. The engine pointer is looked up once, at construction. A true
 * result means that the action was handed over, not that a page loaded.
 */
#include "platform/web/HeadlessPage.h"

#include "platform/net/Url.h"
#include "platform/web/HeadlessWebEngine.h"
#include "platform/web/HtmlForm.h"

namespace platform {

HeadlessPage::HeadlessPage(WebView& webView) : webView_(webView), engine_(HeadlessWebEngine::of(webView)) {}

bool HeadlessPage::pageNavigates(const std::string& url, NavigationType type, bool mainFrame) {
    if (engine_ == nullptr) return false;
    engine_->pageNavigates(NavigationAction{URLRequest::withURL(url), type, mainFrame, true});
    return true;
}

bool HeadlessPage::subFrameNavigates(const std::string& frameDocumentURL, const std::string& url) {
    if (engine_ == nullptr) return false;
    NavigationAction action{URLRequest::withURL(url), NavigationType::other, false, true};
    // The source is set here because the engine otherwise fills in the shown document as a main
    // frame source.
    action.source = NavigationSource{frameDocumentURL, false};
    engine_->pageNavigates(action);
    return true;
}

bool HeadlessPage::followLink(const std::string& url) {
    if (engine_ == nullptr) return false;
    std::string address = url;
    // If the page's address does not parse or the link does not resolve, the address is passed on
    // as written.
    if (auto base = Url::parse(webView_.url())) {
        if (auto resolved = base->resolved(url)) address = resolved->string();
    }
    return pageNavigates(address, NavigationType::linkActivated, true);
}

bool HeadlessPage::submitForm(const std::map<std::string, std::string>& values) {
    const LoadedDocument* document = engine_ != nullptr ? engine_->document() : nullptr;
    if (document == nullptr) return false;
    // The form is parsed afresh from the document's body on each call, so values filled in earlier
    // do not carry over.
    auto form = HtmlForm::firstIn(document->body, document->url);
    if (!form) return false;
    form->fill(values);
    auto request = form->request();
    if (!request) return false;
    engine_->pageNavigates(NavigationAction{std::move(*request), NavigationType::formSubmitted, true, true});
    return true;
}

}  // namespace platform
