#pragma once
#include "engine/Backend.h"
#include "engine/Screen.h"

// No window: a fixed 1/30 s per frame, never sleeps. Input comes from the scripted
// pointer; each frame's picture is recorded as a draw list (Graphics::LastDrawList).
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(int width = Screen::kDefaultWidth, int height = Screen::kDefaultHeight);
    const char* Name() const override { return "headless"; }
    void PumpEvents() override;
    double WaitForNextFrame(int) override {
        realTime_ += kFrame;
        return kFrame;
    }
    void Render() override;
    double RealTime() override { return realTime_; }
    bool QuitRequested() const override { return false; }

    static constexpr double kFrame = 1.0 / 30.0;

private:
    double realTime_ = 0;
};
