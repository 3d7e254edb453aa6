#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

class Behaviour;
struct RoutineEntry;

// A timed sequence: a C++20 coroutine hosted by a behaviour and advanced once a frame.
//   Routine Blink() { while (true) { Toggle(); co_await Seconds(0.5f); } }
//   StartRoutine(Blink(), "Blink");
// co_await on another Routine runs it nested and resumes when it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };
    struct promise_type {
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() { auto h = handle_; handle_ = {}; return h; }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it nested in the caller's sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

// Observes a started routine; awaiting it waits for its end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> e) : entry_(std::move(e)) {}
    bool IsRunning() const;
    void Stop();
    bool await_ready() const { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}

private:
    std::weak_ptr<RoutineEntry> entry_;
};

// Waits. Seconds counts game time and never resumes in the frame it started (0 or less
// waits one frame); RealSeconds counts time unaffected by the time scale.
struct RoutineWait {
    enum class Kind { Seconds, RealSeconds, NextFrame, EndOfFrame, Until, While } kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

RoutineWait Seconds(double t);
RoutineWait RealSeconds(double t);
RoutineWait NextFrame();
RoutineWait EndOfFrame();
RoutineWait Until(std::function<bool()> predicate);
RoutineWait While(std::function<bool()> predicate);
