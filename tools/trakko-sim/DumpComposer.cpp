/*
 * Puts a dump together from the dump helpers, the journal and the sandbox. Some parts describe the
 * present state; others list what happened and are handed out once. The journal's lists are
 * emptied as they are taken, while analytics hits and opened addresses stay with their owners and
 * are skipped by two counters. Composing therefore changes state: a second dump straight after the
 * first has nothing new in those lists. The counters and the start time belong to one run, so a
 * new run needs a new composer.
 */
#include "DumpComposer.h"

#include <cmath>

#include "DeviceDump.h"
#include "EventJournal.h"
#include "FrontDump.h"
#include "ScreenDump.h"
#include "SessionDump.h"
#include "SimSandbox.h"
#include "WebDump.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/outside/HeadlessAnalytics.h"
#include "platform/outside/OutsidePackages.h"
#include "platform/screen/Label.h"
#include "ui/RVNGlobalActivityIndicator.h"

namespace sim {
namespace {

using nlohmann::json;

// The two kinds of hit have no key in common, so a reader can tell them apart by the presence of
// "screen".
json describeHit(const platform::AnalyticsHit& hit) {
    if (hit.kind == platform::AnalyticsHit::Kind::screenView) return {{"screen", hit.screenName()}};
    return {{"category", hit.category}, {"action", hit.action}, {"label", hit.label}};
}

}  // namespace

DumpComposer::DumpComposer(EventJournal& journal, SimSandbox* sandbox, const platform::Clock& clock)
    : journal_(journal), sandbox_(sandbox), clock_(clock), start_(clock.now()) {}

json DumpComposer::compose(json webViews, const std::vector<std::string>& opened) {
    json dump = json::object();
    ScreenDump::addTo(dump);
    FrontDump::addTo(dump);
    WebDump::addTo(dump, std::move(webViews), journal_);
    SessionDump::addTo(dump);
    dump["requests"] = sandbox_ ? sandbox_->takeRequests() : json(nullptr);
    dump["analytics"] = analyticsSinceLastDump();
    dump["events"] = journal_.takeApplicationEvents();
    dump["opened"] = openedSinceLastDump(opened);
    dump["notices"] = journal_.takeNotices();
    DeviceDump::addTo(dump);
    dump["indicator"] = indicator();
    dump["applicationState"] = applicationState();
    // Rounds to milliseconds: a difference of 0.8000000000000002 becomes 800 after scaling and
    // rounding, then 0.8.
    dump["time"] = std::round((clock_.now() - start_) * 1000) / 1000;
    return dump;
}

json DumpComposer::analyticsSinceLastDump() {
    json list = json::array();
    const auto* analytics = platform::OutsidePackages::current().headlessAnalytics();
    if (!analytics) return list;
    const auto& hits = analytics->hits();
    // With 3 hits already seen and 5 in the list, this adds those at indexes 3 and 4 and the
    // counter moves to 5. It depends on the list only growing, as entries below the counter are
    // never looked at again.
    for (std::size_t i = analyticsSeen_; i < hits.size(); ++i) list.push_back(describeHit(hits[i]));
    analyticsSeen_ = hits.size();
    return list;
}

json DumpComposer::openedSinceLastDump(const std::vector<std::string>& opened) {
    json list = json::array();
    // Counts as the analytics list does, so the caller must pass the run's whole list each time
    // and not just the new addresses.
    for (std::size_t i = openedSeen_; i < opened.size(); ++i) list.push_back(opened[i]);
    openedSeen_ = opened.size();
    return list;
}

json DumpComposer::indicator() {
    const RVNGlobalActivityIndicator& loader = RVNGlobalActivityIndicator::sharedLoader();
    // The loader counts as visible only if it is attached to a view, not hidden and not fully
    // transparent. The text below is reported whether or not it is visible.
    const bool visible = loader.superview() != nullptr && !loader.isHidden() && loader.alpha() > 0;
    const auto& label = loader.isStillLoadingLabel();
    return {{"visible", visible}, {"text", label ? json(label->text()) : json(nullptr)}};
}

const char* DumpComposer::applicationState() {
    switch (platform::Application::sharedApplication().applicationState()) {
        case platform::Application::State::active: return "active";
        case platform::Application::State::inactive: return "inactive";
        default: return "background";
    }
}

}  // namespace sim
