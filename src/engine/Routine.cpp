/*
 * Runs coroutines as timed sequences, each tied to a host behaviour. Start takes over the
 * coroutine frame and resumes it at once; awaiting a RoutineWait writes its condition into the
 * current entry, and StepFrame or StepEndOfFrame later tests that condition and resumes the
 * suspended frame. Nested routines pass control to one another through continuation handles, so a
 * whole chain shares one entry. Finish destroys the frames once they are suspended, and Sweep then
 * drops the entry from the shared list.
 */
#include "engine/Routine.h"
#include <algorithm>
#include <exception>
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

// A finished nested routine jumps straight to its parent. A root has no continuation, so the no-op
// handle returns control to the resume() call in the scheduler. The frame stays suspended here,
// which is what lets done() be asked before the owner destroys it.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto c = h.promise().continuation) return c;
    return std::noop_coroutine();
}

// Rethrows to learn the exception's type, then swallows it after logging. The routine still
// reaches its final suspend, so a parent awaiting it carries on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("Routine stopped by an exception: ") + ex.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

// A nested Routine lives inside its parent's frame, so destroying the root frame destroys the
// nested ones through this destructor.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Returning the child's handle starts it at once, within the same resume. await_ready has already
// ruled out an empty or finished handle.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    handle_.promise().continuation = parent;
    return handle_;
}

bool RoutineHandle::IsRunning() const {
    auto e = entry_.lock();
    return e && !e->finished && !e->stopped;
}

void RoutineHandle::Stop() {
    if (auto e = entry_.lock()) RoutineScheduler::Stop(e.get());
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const {
    // The predicate holds the weak pointer, so waiting does not keep the other entry alive; an
    // expired entry counts as ended.
    RoutineWait w{RoutineWait::Kind::Until, 0, [e = entry_] { return !RoutineHandle(e).IsRunning(); }};
    w.await_suspend(h);
}

void RoutineWait::await_suspend(std::coroutine_handle<> h) const {
    RoutineEntry* e = RoutineScheduler::Current();
    if (!e) {
        Debug::LogError("A routine waited outside the scheduler; start it with StartRoutine");
        return;
    }
    // h may belong to a nested routine rather than the root; the next Resume continues there.
    e->inner = h;
    e->kind = kind;
    e->seconds = seconds;
    e->predicate = predicate;
    e->startFrame = Time::frameCount;
    e->startTime = Time::time;
    e->startReal = Time::realtimeSinceStartup;
}

RoutineWait Seconds(double t) { return {RoutineWait::Kind::Seconds, t, nullptr}; }
RoutineWait RealSeconds(double t) { return {RoutineWait::Kind::RealSeconds, t, nullptr}; }
RoutineWait NextFrame() { return {RoutineWait::Kind::NextFrame, 0, nullptr}; }
RoutineWait EndOfFrame() { return {RoutineWait::Kind::EndOfFrame, 0, nullptr}; }
RoutineWait Until(std::function<bool()> p) { return {RoutineWait::Kind::Until, 0, std::move(p)}; }
RoutineWait While(std::function<bool()> p) { return {RoutineWait::Kind::While, 0, std::move(p)}; }

// ---------------------------------------------------------------------------

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine, const std::string& name) {
    if (!routine.Valid()) return {};
    // On refusal the routine parameter still owns its frame and destroys it, so the body never
    // runs.
    if (!host || host->IsDestroyPending() || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Routine '" + name + "' not started: its host is inactive or destroyed");
        return {};
    }
    auto e = std::make_shared<RoutineEntry>();
    e->host = host;
    e->name = name;
    // Ownership moves to the entry here; without Release the parameter's destructor would destroy
    // the frame as well.
    e->root = routine.Release();
    e->inner = e->root;
    // Listed before the first resume, so the body can already be found by StopFor and IsRunning.
    entries_.push_back(e);
    // Runs the body up to its first wait before Start returns. A body that never waits is finished
    // by then, and the returned handle reports it as not running.
    Resume(e.get());
    return RoutineHandle(e);
}

void RoutineScheduler::Resume(RoutineEntry* e) {
    // A body may start another routine, which nests a second Resume inside this one; restoring the
    // previous entry keeps the outer routine's later waits going to its own entry.
    RoutineEntry* prev = current_;
    current_ = e;
    e->running = true;
    e->inner.resume();
    e->running = false;
    current_ = prev;
    // The root is asked, not inner, because a nested frame can end while the sequence goes on.
    if (e->root && e->root.done()) e->finished = true;
    if (e->finished || e->stopped) Finish(e);
}

void RoutineScheduler::Finish(RoutineEntry* e) {
    if (e->running) return;   // destroyed once it suspends
    e->finished = true;
    if (e->root) {
        // The handles are cleared before the destroy, so a destructor in the frame that leads back
        // here finds nothing left to destroy.
        auto r = e->root;
        e->root = {};
        e->inner = {};
        r.destroy();
    }
}

// An inactive host counts as gone too: its routines are ended, not paused.
bool RoutineScheduler::HostGone(const RoutineEntry* e) {
    Behaviour* h = e->host.get();
    return !h || h->IsDestroyPending() || !h->gameObject()->activeInHierarchy();
}

void RoutineScheduler::StepFrame() {
    // Resumed routines may start others and grow entries_, which would invalidate iteration. The
    // copy also keeps each entry alive for the pass, and newcomers wait for the next one.
    auto snapshot = entries_;
    for (auto& sp : snapshot) {
        RoutineEntry* e = sp.get();
        if (e->finished || e->stopped || e->running) continue;
        if (HostGone(e)) { e->stopped = true; Finish(e); continue; }
        if (e->kind == RoutineWait::Kind::EndOfFrame) continue;
        // A wait begun in frame 10 is first tested in frame 11, even for Seconds(0).
        if (Time::frameCount <= e->startFrame) continue;
        bool ready = false;
        switch (e->kind) {
            // The small tolerance absorbs rounding: Seconds(0.5) is ready at 0.4999995 elapsed.
            case RoutineWait::Kind::Seconds: ready = Time::time - e->startTime >= e->seconds - 1e-6; break;
            case RoutineWait::Kind::RealSeconds: ready = Time::realtimeSinceStartup - e->startReal >= e->seconds - 1e-6; break;
            case RoutineWait::Kind::NextFrame: ready = true; break;
            case RoutineWait::Kind::Until: ready = !e->predicate || e->predicate(); break;
            case RoutineWait::Kind::While: ready = !e->predicate || !e->predicate(); break;
            case RoutineWait::Kind::EndOfFrame: break;
        }
        // The predicate may itself have deactivated the host, so it is checked again; the next
        // step then ends the entry.
        if (ready && !HostGone(e)) Resume(e);
    }
    Sweep();
}

void RoutineScheduler::StepEndOfFrame() {
    // Collected before any resume, so a routine that waits for the end of frame again is not
    // resumed twice in one pass.
    std::vector<std::shared_ptr<RoutineEntry>> due;
    for (auto& sp : entries_)
        if (!sp->finished && !sp->stopped && sp->kind == RoutineWait::Kind::EndOfFrame) due.push_back(sp);
    for (auto& sp : due) {
        RoutineEntry* e = sp.get();
        if (e->finished || e->stopped || e->running) continue;
        if (HostGone(e)) { e->stopped = true; Finish(e); continue; }
        Resume(e);
    }
    Sweep();
}

// A routine that stops itself is still running, so Finish returns early and Resume destroys the
// frame once it suspends.
void RoutineScheduler::Stop(RoutineEntry* e) {
    e->stopped = true;
    Finish(e);
}

void RoutineScheduler::StopFor(const Behaviour* host, const std::string* name) {
    auto snapshot = entries_;
    for (auto& sp : snapshot)
        if (sp->host.raw() == host && !sp->finished && (!name || sp->name == *name)) Stop(sp.get());
    if (!current_) Sweep();
}

bool RoutineScheduler::IsRunning(const Behaviour* host, const std::string& name) {
    for (auto& sp : entries_)
        if (sp->host.raw() == host && sp->name == name && !sp->finished && !sp->stopped) return true;
    return false;
}

void RoutineScheduler::Sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const std::shared_ptr<RoutineEntry>& e) { return e->finished && !e->running; }),
                   entries_.end());
}

void RoutineScheduler::Clear() {
    // Moved out first, so destructors run by Finish that call the scheduler see an empty list.
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all) {
        e->stopped = true;
        e->running = false;
        Finish(e.get());
    }
}
