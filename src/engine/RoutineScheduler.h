/*
 * Declares the record kept for a started routine and the static scheduler that owns those records
 * in one shared list. RoutineHandle holds only weak pointers to them, so an entry's life ends with
 * the scheduler's own references.
 */
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/Object.h"
#include "engine/Routine.h"

class Behaviour;

struct RoutineEntry {
    Ref<Behaviour> host;
    std::string name;
    // Owning handle of the outermost frame, destroyed by Finish; empty afterwards.
    Routine::Handle root;
    std::coroutine_handle<> inner;   // the innermost suspended frame, resumed next
    RoutineWait::Kind kind = RoutineWait::Kind::NextFrame;
    int startFrame = 0;
    double startTime = 0, startReal = 0, seconds = 0;
    std::function<bool()> predicate;
    // stopped asks for an end, finished means there is nothing more to resume, and running delays
    // the destroy while the body executes.
    bool finished = false, stopped = false, running = false;
};

// Advances the routines of every behaviour (frame steps 5 and 8).
class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour* host, Routine routine, const std::string& name);
    static void StepFrame();
    static void StepEndOfFrame();
    static void StopFor(const Behaviour* host, const std::string* name);   // name none: all
    static bool IsRunning(const Behaviour* host, const std::string& name);
    static void Stop(RoutineEntry* e);
    static void Clear();
    static RoutineEntry* Current() { return current_; }
    static size_t Count() { return entries_.size(); }

private:
    static void Resume(RoutineEntry* e);
    static void Finish(RoutineEntry* e);
    static void Sweep();
    static bool HostGone(const RoutineEntry* e);
    static inline std::vector<std::shared_ptr<RoutineEntry>> entries_;
    // Set during Resume and null otherwise, which is how a wait finds its entry.
    static inline RoutineEntry* current_ = nullptr;
};
