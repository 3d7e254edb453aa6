/*
 * Declares a product record, the hooks that carry store requests out and the events that bring
 * results back. Hooks and events are static inline, so the whole program shares one set. A
 * subscriber calls Add on an event, keeps the returned id and later gives it to Remove, while the
 * StoreManager methods feed Raise.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

// A store product as a billing bridge reports it.
class StoreProduct {
public:
    std::string productIdentifier, title, description, price, priceCurrencyCode;
    StoreProduct() = default;
    StoreProduct(std::string productIdentifier, std::string title, std::string description, std::string price,
                 std::string priceCurrencyCode);
    std::string ToString() const;
};

// Billing bridge hooks; no host fills them and the store back end does not use them.
class StoreBinding {
public:
    using RequestProductDataCallBack = std::function<void()>;
    using PurchaseProductCallBack = std::function<void(const std::string&)>;
    using CanMakePaymentsCallBack = std::function<bool()>;
    using RestoreCompletedTransactionsCallBack = std::function<void()>;

    static inline RequestProductDataCallBack storeRequestProductData;
    static inline PurchaseProductCallBack storePurchaseProduct;
    static inline CanMakePaymentsCallBack canMakePaymentsCallBack;
    static inline RestoreCompletedTransactionsCallBack restoreCompletedTransactionsCallBack;

    static void requestProductData();
    static void purchaseProduct(const std::string& productIdentifier);
    static void restoreCompletedTransactions();
    static bool canMakePayments();
};

// A list of subscribers that Raise calls in order.
template <class... Args>
class StoreEvent {
public:
    using Handler = std::function<void(Args...)>;
    // Ids start at 1 and keep rising even after Remove or Clear, so an old id cannot hit a newer
    // subscriber, and 0 is free to mean "not subscribed".
    int Add(Handler h) {
        handlers_.push_back({++nextId_, std::move(h)});
        return nextId_;
    }
    // An id that is unknown or already removed changes nothing.
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    bool HasSubscribers() const { return !handlers_.empty(); }
    void Raise(Args... args) {
        // The loop runs over a copy because a handler may call Add, Remove or Clear, which would
        // invalidate iterators into the live list. A handler removed during the pass is still
        // called if its turn was to come, so what it captures has to outlive the pass; one added
        // during it waits for the next Raise.
        auto copy = handlers_;
        for (auto& [id, h] : copy) h(args...);
    }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

// Events a billing bridge would raise; nobody subscribes.
class StoreManager {
public:
    template <class... Args>
    using Event = StoreEvent<Args...>;

    // Arguments reach the handlers by reference, so a handler that needs the data after it returns
    // has to copy it.
    static inline Event<const std::vector<StoreProduct>&> productListReceivedEvent;
    static inline Event<const std::string&> productListRequestFailedEvent;
    static inline Event<const StoreProduct&> purchaseSuccessfulEvent;
    static inline Event<const std::string&> purchaseFailedEvent;
    static inline Event<const std::string&> purchaseCancelledEvent;
    static inline Event<const std::vector<StoreProduct>&, const std::string&> purchaseRestoreFinishedEvent;

    static void productListReceived(const std::vector<StoreProduct>& list);
    static void productListRequestFailed(const std::string& error);
    static void productPurchased(const StoreProduct& product);
    static void productPurchaseFailed(const std::string& error);
    static void productPurchaseCancelled(const std::string& error);
    static void purchaseRestoreFinished(const std::vector<StoreProduct>& items, const std::string& error);
};
