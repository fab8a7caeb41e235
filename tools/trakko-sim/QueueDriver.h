#pragma once

namespace platform {
class MainQueue;
class VirtualClock;
}  // namespace platform

namespace sim {

// Moves the run's main queue the way a script asks for, on the virtual clock.
class QueueDriver {
public:
    // How long settling may wait in real time for network answers before it gives up.
    static constexpr double settleLimitSeconds = 20;

    QueueDriver(platform::MainQueue& queue, platform::VirtualClock& clock) : queue_(queue), clock_(clock) {}

    // Runs everything due now and waits for every transfer in flight (and what its answer
    // starts), without moving the clock. False when the real-time limit passed first.
    bool settle();
    // Lets the seconds pass: each timer runs at its own due time, and the queue settles
    // before and after every one, so network answers are handled between timers as they
    // would be on a device. False when a settle gave up.
    bool advance(double seconds);

private:
    // Sets the clock (never backwards) and runs what is due then.
    void moveClockTo(double time);

    platform::MainQueue& queue_;
    platform::VirtualClock& clock_;
};

}  // namespace sim
