/*
 * Gates a gesture's start: a disabled one refuses before asking, and no living delegate means yes.
 */
#include "platform/screen/GestureRecognizer.h"

namespace platform {

bool GestureRecognizer::shouldBegin() {
    if (!enabled_) return false;
    auto delegate = delegate_.lock();
    return !delegate || delegate->gestureRecognizerShouldBegin(*this);
}

}  // namespace platform
