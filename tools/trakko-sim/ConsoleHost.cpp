/*
 * Keeps each dump before printing it as one flushed line, and sends each notice to both journal
 * and error stream.
 */
#include "ConsoleHost.h"

#include <ostream>

namespace sim {

void ConsoleHost::dump() {
    lastDump_ = composeDump();
    out_ << lastDump_->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

void ConsoleHost::notice(const std::string& text) {
    journal_.notice(text);
    err_ << name_ << ": " << text << '\n';
}

}  // namespace sim
