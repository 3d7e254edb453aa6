/*
 * Each parser trims its text, lets the C library convert it, and refuses it unless errno stayed 0
 * and the end pointer reached the terminator. The output is written only on success, so a caller's
 * default survives a bad value.
 */
#pragma once
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Strict number parsing for level files: the whole text (blanks around it allowed) must be
// the number, so a damaged value is caught instead of read as 0.
struct LevelNumbers {
    static std::string Trim(const std::string& s) {
        size_t b = s.find_first_not_of(" \t\r\n");
        if (b == std::string::npos) return "";
        size_t e = s.find_last_not_of(" \t\r\n");
        return s.substr(b, e - b + 1);
    }
    static bool ParseInt(const std::string& text, int& out) {
        std::string t = Trim(text);
        if (t.empty()) return false;
        // The library sets errno on overflow but never clears it, so a stale error from an earlier
        // call would refuse good text.
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(t.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    static bool ParseUInt(const std::string& text, uint32_t& out) {
        std::string t = Trim(text);
        // strtoull takes a sign and wraps "-1" to a huge value, so signs are turned away first;
        // ParseInt does accept "+5".
        if (t.empty() || t[0] == '-' || t[0] == '+') return false;
        errno = 0;
        char* end = nullptr;
        unsigned long long v = std::strtoull(t.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || v > UINT32_MAX) return false;
        out = static_cast<uint32_t>(v);
        return true;
    }
    static bool ParseFloat(const std::string& text, float& out) {
        std::string t = Trim(text);
        if (t.empty()) return false;
        errno = 0;
        char* end = nullptr;
        float v = std::strtof(t.c_str(), &end);
        if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
        out = v;
        return true;
    }
    // Keeps empty pieces: "1,,2," gives "1", "", "2", "", and empty text gives one empty piece.
    static std::vector<std::string> Split(const std::string& s, char sep) {
        std::vector<std::string> out;
        size_t start = 0;
        while (true) {
            size_t p = s.find(sep, start);
            out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
            if (p == std::string::npos) break;
            start = p + 1;
        }
        return out;
    }
};
