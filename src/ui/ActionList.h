#pragma once
#include <functional>
#include <utility>
#include <vector>

// Callbacks without arguments, run in the order they were added: a window's close action,
// its default action, a button's press handlers.
class ActionList {
public:
    using Fn = std::function<void()>;

    ActionList() = default;
    ActionList(Fn fn) { Add(std::move(fn)); }

    void Add(Fn fn) {
        if (fn) fns_.push_back(std::move(fn));
    }
    void Add(const ActionList& other) {
        for (auto& f : other.fns_) fns_.push_back(f);
    }
    ActionList& operator+=(Fn fn) {
        Add(std::move(fn));
        return *this;
    }
    // Replaces whatever was there.
    void Set(Fn fn) {
        fns_.clear();
        Add(std::move(fn));
    }
    void Set(const ActionList& other) { fns_ = other.fns_; }
    void Clear() { fns_.clear(); }
    bool empty() const { return fns_.empty(); }
    int count() const { return static_cast<int>(fns_.size()); }
    explicit operator bool() const { return !fns_.empty(); }

    // Runs a copy, so a callback may change the list (or destroy its owner) safely.
    void Invoke() const {
        auto copy = fns_;
        for (auto& f : copy) f();
    }

private:
    std::vector<Fn> fns_;
};
