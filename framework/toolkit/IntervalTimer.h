#pragma once
// A frame-driven timer over a repeating interval: its owner calls Tick with the frame's delta time,
// and every interval boundary flips a phase bit. GetProgress reports the position in the current
// phase in steps of 1/10000; with ping-pong it runs back from 0.9999 during odd phases, like a
// swinging needle. Created stopped, at 0, in the even phase.

#include <cstdint>

namespace framework {

class IntervalTimer {
public:
    // interval must be a finite number of seconds above 0 (engine::ArgumentOutOfRangeError
    // otherwise: a zero interval would never finish wrapping).
    IntervalTimer(float interval, bool pingPong);

    // Runs the timer; reset also goes back to 0 and the even phase.
    void Start(bool reset);
    // Freezes the elapsed time and the phase.
    void Stop() { isRunning = false; }
    // Advances while running. A delta that is not finite is refused (engine::ArgumentOutOfRangeError,
    // nothing changed), as is one so large against the interval that wrapping could not progress.
    void Tick(float deltaTime);
    float GetProgress() const;

    float Interval() const { return interval; }
    bool PingPong() const { return pingPong; }
    float Elapsed() const { return elapsed; }
    bool IsRunning() const { return isRunning; }
    bool IsOddPhase() const { return isOddPhase; }

private:
    float interval;
    bool pingPong;
    float elapsed = 0;
    bool isRunning = false;
    bool isOddPhase = false;
};

} // namespace framework
