/*
 * Runs the game as a separate process on a virtual X server and operates it with synthetic mouse
 * and key events. XServer::Start launches Xvfb and learns its display; GameWindow::Launch connects
 * there and starts the game, and FindWindow must succeed before input is sent. A reader thread
 * turns the game's output into log lines and reports, which the test thread awaits through
 * WaitFor; one mutex guards what they share. X calls made through GameWindow stay on the calling
 * thread. The destructors kill the processes, so a failed test leaves none running.
 */
#include "RealWindow.h"
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A child process with its standard output and error on *outFd (when given).
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, int* outFd,
            int keepFd = -1) {
    int out[2] = {-1, -1};
    if (outFd && pipe(out) != 0) return -1;
    // Everything the child needs is made before fork: only exec-safe calls after it.
    std::vector<char*> args;
    // exec wants char* but does not write to the strings. The pointers refer into argv, which
    // stays alive until the exec.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        bool replaced = false;
        // Compares names including the '=': for "DISPLAY=:5" the first 8 characters count, so a
        // longer name that merely starts with DISPLAY is kept. Entries of extraEnv must contain
        // '='; without one the compared length is 0 and every inherited variable would match.
        for (const auto& x : extraEnv) replaced |= v.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!replaced) envStore.push_back(v);
    }
    for (const auto& x : extraEnv) envStore.push_back(x);
    std::vector<char*> env;
    // Pointers are taken only once envStore is complete, since a growing vector may move its
    // strings.
    for (auto& e : envStore) env.push_back(e.data());
    env.push_back(nullptr);
    int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(devnull, 0);
        if (outFd) {
            dup2(out[1], 1);
            dup2(out[1], 2);
        } else {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        // Also closes the child's spare copies of the pipe. A copy of the write end left open in
        // the child would add nothing, but inherited ones in general delay the end of file the
        // parent waits for. keepFd stays open under the same number.
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd) close(fd);
        execvpe(args[0], args.data(), env.data());
        // _exit skips the exit handlers and buffered output copied from the parent. 127 is the
        // code XServer::Start reads as a program that could not be run.
        _exit(127);
    }
    close(devnull);
    if (outFd) {
        // The parent must drop its write end, or its reads would never report the end of the
        // child's output.
        close(out[1]);
        *outFd = out[0];
        if (pid < 0) close(out[0]);
    }
    return pid;
}

void Stop(pid_t& pid) {
    // Zero and negative values mean something else to kill: 0 reaches the caller's own process
    // group and -1 nearly all processes. Setting pid to -1 at the end makes a second Stop do
    // nothing.
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}
}  // namespace

// ---- Report ----

std::string Report::Get(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? "" : it->second;
}

int Report::Int(const std::string& key, int fallback) const {
    // A missing key and an empty value both give the fallback; text that is not a number gives 0
    // through atoi.
    std::string v = Get(key);
    return v.empty() ? fallback : std::atoi(v.c_str());
}

namespace {
bool ParsePoint(const std::string& s, int& x, int& y) {
    return std::sscanf(s.c_str(), "%d,%d", &x, &y) == 2;
}
}  // namespace

bool Report::Point(const std::string& key, int& x, int& y) const { return ParsePoint(Get(key), x, y); }

bool Report::Button(const std::string& nameContains, int& x, int& y) const {
    // The list looks like "Play@300,500|Close@40,60"; asking for "Clo" gives 40,60. The last '@'
    // divides name from point, so a name may contain one itself. The first matching name decides
    // the result.
    std::stringstream in(Get("buttons"));
    std::string item;
    while (std::getline(in, item, '|')) {
        size_t at = item.rfind('@');
        if (at != std::string::npos && item.substr(0, at).find(nameContains) != std::string::npos)
            return ParsePoint(item.substr(at + 1), x, y);
    }
    return false;
}

std::vector<std::pair<int, int>> Report::Points(const std::string& key) const {
    std::vector<std::pair<int, int>> out;
    std::stringstream in(Get(key));
    std::string item;
    int x, y;
    // "10,20;30,40" gives two points; pieces that do not parse are skipped.
    while (std::getline(in, item, ';'))
        if (ParsePoint(item, x, y)) out.emplace_back(x, y);
    return out;
}

// ---- XServer ----

XServer::~XServer() { Stop(pid_); }

bool XServer::Start(std::string* error) {
    // The server picks a free display and writes its number to the pipe once it takes clients.
    int fds[2];
    if (pipe(fds) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // The pipe's write end keeps its number in the child, so it can be named on the command line.
    // -noreset keeps the server from resetting when its last client disconnects.
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1400x24", "-nolisten", "tcp",
                  "-noreset"},
                 {}, nullptr, fds[1]);
    // With this copy closed, a server that dies early ends the read at once instead of using up
    // the 15 seconds.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto deadline = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        // The number may come in pieces, so reading goes on until the newline. The wait is kept at
        // 1 ms or more because a negative timeout makes poll wait without limit.
        if (poll(&p, 1, std::max(left, 1)) <= 0) break;
        char buf[32];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        int status = 0;
        // WNOHANG tells a server that has ended from one that is merely slow. An ended one has
        // been reaped, so its pid is cleared and the destructor will not signal a number the
        // system may have reused.
        bool ended = pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_;
        if (ended) pid_ = -1;
        *error = ended && WIFEXITED(status) && WEXITSTATUS(status) == 127
                     ? "the X server Xvfb is not installed (scripts/setup installs the xvfb package)"
                     : "the X server Xvfb did not start within 15 s";
        return false;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

// ---- GameWindow ----

GameWindow::~GameWindow() {
    // The order matters: killing the game closes its end of the pipe, which lets the reader leave
    // its blocking read. Joining first would wait for as long as the game runs.
    Stop(pid_);
    if (reader_.joinable()) reader_.join();
    if (dpy_) XCloseDisplay(dpy_);
}

namespace {
// The game makes and drops helper windows while it starts; a query that meets one already gone
// is answered with an error, which must not end the test (Xlib's default handler exits).
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
}  // namespace

bool GameWindow::Launch(const std::string& display, const std::vector<std::string>& args, std::string* error) {
    XSetErrorHandler(IgnoreXError);
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_) {
        *error = "cannot connect to the X server on " + display;
        return false;
    }
    int ev, er, major, minor;
    if (!XTestQueryExtension(dpy_, &ev, &er, &major, &minor)) {
        *error = "the X server has no XTest extension";
        return false;
    }
    int fd = -1;
    // The test command runs everything with the dummy video driver; this game gets a window.
    std::vector<std::string> env{"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
    // Under the sanitizers the X, GL and D-Bus client libraries leave allocations at exit that
    // are not ours; the headless tests check the game's own leaks.
    if (const char* asan = std::getenv("ASAN_OPTIONS")) env.push_back(std::string("ASAN_OPTIONS=") + asan + ":detect_leaks=0");
    pid_ = Spawn(args, env, &fd);
    if (pid_ < 0) {
        *error = "cannot start " + args.front();
        return false;
    }
    // The thread takes over fd and closes it when the output ends.
    reader_ = std::thread([this, fd] { ReadLog(fd); });
    return true;
}

void GameWindow::ReadLog(int fd) {
    std::string pending;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        // A read may end in the middle of a line, so the rest stays in pending for the next one.
        // The lock is taken per line and never held during a read, which leaves the test thread
        // free to look at the log meanwhile.
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            std::lock_guard<std::mutex> lock(mutex_);
            log_.push_back(line);
            const std::string tag = "[Report] ";
            if (line.compare(0, tag.size(), tag) == 0) {
                Report r;
                r.line = line.substr(tag.size());
                std::stringstream in(r.line);
                std::string kv;
                // "[Report] screen=menu pos=3,4" yields screen and pos. Blanks separate the pairs,
                // so a value cannot contain one; only the first '=' splits, so a value may contain
                // more.
                while (in >> kv)
                    if (size_t eq = kv.find('='); eq != std::string::npos) r.values[kv.substr(0, eq)] = kv.substr(eq + 1);
                latest_ = r;
                reports_.push_back(r);
            }
            changed_.notify_all();
        }
    }
    close(fd);
    std::lock_guard<std::mutex> lock(mutex_);
    // Wakes a waiting WaitFor, so a game that quits or crashes is noticed without sitting out the
    // timeout.
    ended_ = true;
    changed_.notify_all();
}

Report GameWindow::WaitFor(const std::function<bool(const Report&)>& condition, double seconds) {
    // The condition is called with this mutex held, so it must not call Latest or LogTail, which
    // lock it too. On timeout or the end of the output a default Report comes back.
    std::unique_lock<std::mutex> lock(mutex_);
    auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    // The newest report first, then every later one in order: the first that holds is the
    // answer, even when more lines came in before this thread woke up.
    size_t next = reports_.empty() ? 0 : reports_.size() - 1;
    Report found;
    changed_.wait_until(lock, deadline, [&] {
        // next lives outside the lambda, so each wake-up goes on where the last one stopped and no
        // report is tested twice.
        for (; next < reports_.size(); ++next)
            if (condition(reports_[next])) {
                found = reports_[next];
                return true;
            }
        return ended_;
    });
    return found;
}

Report GameWindow::Latest() {
    std::lock_guard<std::mutex> lock(mutex_);
    return latest_;
}

std::string GameWindow::LogTail(size_t lines) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string out;
    // The size is compared before subtracting because both are unsigned: 3 lines with a limit of
    // 10 start at 0 instead of wrapping round to a huge index.
    for (size_t i = log_.size() > lines ? log_.size() - lines : 0; i < log_.size(); ++i) out += "  | " + log_[i] + "\n";
    return out;
}

namespace {
Window FindNamed(Display* dpy, Window w, const char* title) {
    char* name = nullptr;
    // A window gone between the tree query and this one answers nothing.
    if (XFetchName(dpy, w, &name) && name) {
        bool match = std::strcmp(name, title) == 0;
        XFree(name);
        XWindowAttributes a;
        // The title must match exactly and the window must be viewable. A match that is not mapped
        // yet is passed over and the search goes on depth first through the children; 0 means
        // nothing was found.
        if (match && XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &kids, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) found = FindNamed(dpy, kids[i], title);
        if (kids) XFree(kids);
    }
    return found;
}
}  // namespace

bool GameWindow::FindWindow(double seconds) {
    auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    // A window found earlier is kept, so another call skips the search and only sets the focus
    // again.
    while (!window_ && Clock::now() < deadline) {
        window_ = FindNamed(dpy_, DefaultRootWindow(dpy_), "Glimrise");
        if (!window_) Pause(50);
    }
    if (window_) {
        // No window manager: the keyboard goes where the test says.
        XSetInputFocus(dpy_, window_, RevertToPointerRoot, CurrentTime);
        XFlush(dpy_);
    }
    return window_ != 0;
}

void GameWindow::MoveTo(int x, int y) {
    Window child;
    int rx = x, ry = y;
    // Callers give points inside the window, but the fake motion needs root coordinates: with the
    // window at 100,50 the point 10,20 becomes 110,70.
    XTranslateCoordinates(dpy_, window_, DefaultRootWindow(dpy_), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), rx, ry, CurrentTime);
    // Xlib buffers requests. Without the flush a pause after this call could pass before the
    // server has seen the movement.
    XFlush(dpy_);
}

// Pauses between events span a few 30 Hz frames, so each event lands in a frame of its own.
void GameWindow::Click(int x, int y) {
    MoveTo(x, y);
    Pause(70);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XFlush(dpy_);
    Pause(100);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XFlush(dpy_);
}

void GameWindow::Press(int x, int y) {
    MoveTo(x, y);
    Pause(70);
    // The button stays down until Release, so MoveTo calls in between make a drag.
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XFlush(dpy_);
}

void GameWindow::Release() {
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XFlush(dpy_);
}

void GameWindow::Key(unsigned long keysym) {
    // Only the key itself is sent, without modifiers, so a symbol that needs Shift would arrive as
    // its unshifted key. The event goes to the focused window, which FindWindow sets.
    KeyCode code = XKeysymToKeycode(dpy_, keysym);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XFlush(dpy_);
    Pause(100);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    XFlush(dpy_);
}

void GameWindow::RequestClose() {
    // Sends the message a window manager sends when the user closes a window. The game can then
    // shut down by its own path, unlike with Stop, and WaitExit can collect its exit code.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window_;
    e.xclient.message_type = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy_, window_, False, NoEventMask, &e);
    XFlush(dpy_);
}

void GameWindow::Resize(int width, int height) {
    // Only sends the request, so the game learns of the new size some time later. Both sizes must
    // be above zero; X answers zero with an error, which IgnoreXError swallows.
    XResizeWindow(dpy_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(dpy_);
}

int GameWindow::WaitExit(double seconds) {
    auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (pid_ > 0 && Clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // A normal exit gives its own code and a signal gives 128 plus its number, so SIGKILL
            // reads as 137. With pid_ cleared, later calls return the stored status at once, while
            // -1 means the game was still running at the deadline.
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        Pause(20);
    }
    return pid_ > 0 ? -1 : exitStatus_;
}
