#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <sys/types.h>

typedef struct _XDisplay Display;

// What the game's --report line says, as key=value pairs.
struct Report {
    std::map<std::string, std::string> values;
    std::string line;

    std::string Get(const std::string& key) const;
    int Int(const std::string& key, int fallback = -1) const;
    bool Is(const std::string& key, const std::string& value) const { return Get(key) == value; }
    // A "x,y" value (or a named button of "buttons=Name@x,y|...") as window pixels.
    bool Point(const std::string& key, int& x, int& y) const;
    bool Button(const std::string& nameContains, int& x, int& y) const;
    std::vector<std::pair<int, int>> Points(const std::string& key) const;
};

// A private X server (Xvfb on a display of its own choosing) for one test.
class XServer {
public:
    ~XServer();
    // False, with the reason in *error, when the server cannot start.
    bool Start(std::string* error);
    const std::string& DisplayName() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The game binary running in a real window on that server, its log read line by line.
class GameWindow {
public:
    ~GameWindow();
    bool Launch(const std::string& display, const std::vector<std::string>& args, std::string* error);

    // Waits until the newest report satisfies the condition; the report, or none (empty
    // line) when the time runs out or the game exits first.
    Report WaitFor(const std::function<bool(const Report&)>& condition, double seconds);
    Report Latest();
    std::string LogTail(size_t lines = 25);

    // The game's window on the server (by its title); false when it never shows.
    bool FindWindow(double seconds);
    void Click(int x, int y);
    void Press(int x, int y);
    void MoveTo(int x, int y);
    void Release();
    void Key(unsigned long keysym);
    // A close request to the window, as a window manager's close button sends it.
    void RequestClose();
    void Resize(int width, int height);
    // Waits for the process to end; its exit status, or -1 on a timeout.
    int WaitExit(double seconds);

private:
    void ReadLog(int fd);

    pid_t pid_ = -1;
    int exitStatus_ = -1;
    Display* dpy_ = nullptr;
    unsigned long window_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> log_;
    Report latest_;
    std::vector<Report> reports_;
    bool ended_ = false;
};
