/*
 * Subscribes to each name AppEvents lists and passes every notification on to the journal with its
 * elapsed time. The callbacks hold this object and the journal by reference, so the journal must
 * outlive the subscriptions.
 */
#include "ApplicationEventLog.h"

#include "EventJournal.h"
#include "app/AppEvents.h"
#include "platform/Clock.h"

namespace sim {

ApplicationEventLog::ApplicationEventLog(EventJournal& journal, const platform::Clock& clock)
    : clock_(clock), start_(clock.now()) {
    for (const std::string& name : AppEvents::allNames()) {
        subscriptions_.push_back(AppEvents::subscribe(name, [this, &journal](const platform::Notification& notification) {
            journal.applicationEventPosted(notification.name, elapsed(), notification.userInfo);
        }));
    }
}

double ApplicationEventLog::elapsed() const { return clock_.now() - start_; }

}  // namespace sim
