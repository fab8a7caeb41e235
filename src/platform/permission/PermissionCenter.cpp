/*
 * Holds the permission states and the queue of unanswered prompts. request() queues a prompt only
 * for an undetermined kind; answer() takes that kind's prompts off the queue, stores the state,
 * posts the change and then runs the completions.
 */
#include "platform/permission/PermissionCenter.h"

#include <algorithm>

#include "platform/Environment.h"
#include "platform/permission/PermissionKind.h"

namespace platform {

PermissionCenter& PermissionCenter::current() {
    return Environment::current().shared<PermissionCenter>([] { return std::make_unique<PermissionCenter>(); });
}

std::string PermissionCenter::state(const std::string& kind) const {
    if (const auto found = states_.find(kind); found != states_.end()) return found->second;
    const PermissionKind* registered = PermissionKind::find(kind);
    // An unregistered kind, or one registered without states, has the empty string as its state
    // until one is set.
    return registered && !registered->states.empty() ? registered->states.front() : std::string();
}

bool PermissionCenter::isDetermined(const std::string& kind) const {
    const PermissionKind* registered = PermissionKind::find(kind);
    // Kinds without registered states count as determined, so request() refuses them instead of
    // queueing a prompt.
    return !registered || registered->states.empty() || state(kind) != registered->states.front();
}

bool PermissionCenter::request(const std::string& kind, const std::string& prompt, Completion completion) {
    if (isDetermined(kind)) return false;
    waiting_.push_back({{kind, prompt}, std::move(completion)});
    return true;
}

std::vector<PermissionCenter::Prompt> PermissionCenter::pending() const {
    std::vector<Prompt> prompts;
    for (const auto& waiting : waiting_) prompts.push_back(waiting.prompt);
    return prompts;
}

void PermissionCenter::answer(const std::string& kind, const std::string& state) {
    // Completions are collected first and run after the loop, since one that calls request() would
    // alter waiting_ during the iteration. By then the new state is also readable.
    std::vector<Completion> answered;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->prompt.kind == kind) {
            if (it->completion) answered.push_back(std::move(it->completion));
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    setState(kind, state);
    for (const auto& completion : answered) completion(state);
}

void PermissionCenter::setState(const std::string& kind, const std::string& state) {
    // Compares with the effective state, so answering a never-set kind with its first registered
    // state stores it but posts nothing.
    const bool changed = this->state(kind) != state;
    states_[kind] = state;
    if (changed) {
        Environment::current().notificationCenter().post(permissionStateDidChangeNotification, this,
                                                         {{"kind", kind}, {"state", state}});
    }
}

}  // namespace platform
