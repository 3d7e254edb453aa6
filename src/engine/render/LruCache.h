#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <utility>

// A bounded map that drops its least recently used entries: the texts the frames keep
// measuring and drawing, without holding on to every string a score counter ever showed.
// `dropped` runs for every entry that leaves (freeing what the value holds).
template <class Key, class Value>
class LruCache {
public:
    explicit LruCache(size_t capacity, std::function<void(Value&)> dropped = nullptr)
        : capacity_(capacity), dropped_(std::move(dropped)) {}
    ~LruCache() { Clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The entry, now the most recently used; none when absent.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        items_.splice(items_.begin(), items_, it->second);
        return &it->second->second;
    }
    // Adds (or replaces) the entry and drops the oldest beyond the capacity.
    Value& Insert(const Key& key, Value value) {
        if (auto it = index_.find(key); it != index_.end()) {
            Drop(it->second);
            index_.erase(it);
        }
        items_.emplace_front(key, std::move(value));
        index_[key] = items_.begin();
        while (items_.size() > capacity_ && items_.size() > 1) {
            auto last = std::prev(items_.end());
            index_.erase(last->first);
            Drop(last);
        }
        return items_.front().second;
    }
    template <class Pred> void EraseIf(Pred pred) {
        for (auto it = items_.begin(); it != items_.end();) {
            auto next = std::next(it);
            if (pred(it->second)) {
                index_.erase(it->first);
                Drop(it);
            }
            it = next;
        }
    }
    void Clear() {
        EraseIf([](const Value&) { return true; });
    }
    size_t size() const { return items_.size(); }
    size_t capacity() const { return capacity_; }

private:
    using Items = std::list<std::pair<Key, Value>>;
    void Drop(typename Items::iterator it) {
        if (dropped_) dropped_(it->second);
        items_.erase(it);
    }

    size_t capacity_;
    std::function<void(Value&)> dropped_;
    Items items_;   // most recently used first
    std::map<Key, typename Items::iterator> index_;
};
