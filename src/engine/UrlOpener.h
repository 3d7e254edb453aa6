#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// Hands web addresses to the desktop's opener program as child processes and collects each
// child once it has ended, so none is left behind as a zombie. Children are collected
// without waiting, once a frame and before each new one is started.
class UrlOpener {
public:
    // The program that opens an address ("xdg-open"); tests put a harmless one in.
    static void SetProgram(std::string program);
    static const std::string& Program();

    // Starts the program with the address as its single argument (no shell sees it).
    static bool Open(const std::string& url);
    // Collects every child that has ended; never blocks.
    static void ReapChildren();
    // Children started and not yet collected.
    static const std::vector<pid_t>& PendingChildren();
};
