#pragma once
#include <functional>
#include <utility>
#include <vector>

// A list of handlers called in the order they subscribed. Add answers an id (never 0) for
// Remove; handlers may add or remove handlers while the event is being raised (a handler
// removed meanwhile is not called, one added meanwhile waits for the next raise).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler h) {
        int id = nextId_++;
        handlers_.push_back({id, std::move(h)});
        return id;
    }
    void Remove(int id) {
        for (auto& e : handlers_)
            if (e.id == id) e.id = 0;
        if (raising_ == 0) Compact();
    }
    void Invoke(Args... args) {
        ++raising_;
        size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) {
            if (handlers_[i].id == 0) continue;
            Handler h = handlers_[i].fn;   // a copy: the handler may remove itself
            h(args...);
        }
        if (--raising_ == 0) Compact();
    }
    int Count() const {
        int c = 0;
        for (auto& e : handlers_) c += e.id != 0;
        return c;
    }
    void Clear() {
        for (auto& e : handlers_) e.id = 0;
        if (raising_ == 0) handlers_.clear();
    }

private:
    struct Entry { int id; Handler fn; };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> handlers_;
    int nextId_ = 1;
    int raising_ = 0;
};
