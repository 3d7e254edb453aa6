#pragma once
#include <string>

// What the frame loop needs of a platform: events in, time, a picture out.
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const = 0;
    // Frame step 1: platform events into input state and screen size.
    virtual void PumpEvents() = 0;
    // Waits as needed to hold the frame rate and answers the real seconds since the last frame.
    virtual double WaitForNextFrame(int targetFrameRate) = 0;
    // Frame step 7.
    virtual void Render() = 0;
    // Real time since the backend started, in seconds.
    virtual double RealTime() = 0;
    virtual bool QuitRequested() const = 0;
};
