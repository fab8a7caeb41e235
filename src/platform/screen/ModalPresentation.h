#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class ViewController;

// Presenting and dismissing screens modally, for ViewController. The outermost container of
// the asking screen is the presentation context. The presented screen's view goes on top of
// the window's view; a full-screen presentation hides the context (disappearance calls), an
// over-full-screen one does not. The links (presented / presenting) exist from the call until
// the dismissal has ended.
class ModalPresentation {
public:
    using Completion = std::function<void()>;

    static bool present(ViewController& from, std::shared_ptr<ViewController> screen, bool animated,
                        Completion completion);
    static bool dismiss(ViewController& from, bool animated, Completion completion);

private:
    static void startPresenting(ViewController& context,
                                const std::shared_ptr<ViewController>& screen, bool animated,
                                Completion completion);
    static void startDismissing(ViewController& presenter,
                                const std::shared_ptr<ViewController>& target, bool animated,
                                Completion completion);
    // The target and every screen presented above it, target first.
    static std::vector<std::shared_ptr<ViewController>> chainFrom(
        const std::shared_ptr<ViewController>& target);
    static void finishPendingTransition(ViewController& screen);
    static void post(ViewController& screen, Completion completion);
};

}  // namespace platform
