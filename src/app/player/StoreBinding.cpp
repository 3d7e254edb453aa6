/*
 * Carries store traffic both ways. StoreBinding passes requests out to hooks, and an unset hook
 * makes a request do nothing. StoreManager takes results in and raises the matching event; with no
 * subscriber the result is dropped, not kept for a later one. Nothing here ties a request to its
 * result, so whoever fills the hooks also has to call StoreManager.
 */
#include "app/player/StoreBinding.h"
#include "engine/Debug.h"

// In the initialisers the names in brackets are the parameters, not the fields. The strings come
// by value and are moved on, which spares a second copy.
StoreProduct::StoreProduct(std::string productIdentifier, std::string title, std::string description,
                           std::string price, std::string priceCurrencyCode)
    : productIdentifier(std::move(productIdentifier)), title(std::move(title)), description(std::move(description)),
      price(std::move(price)), priceCurrencyCode(std::move(priceCurrencyCode)) {}

// The currency code is left out of the text.
std::string StoreProduct::ToString() const {
    return "[StoreProduct[: productId: " + productIdentifier + ", title: " + title + ", price: " + price +
           ", description: " + description + "]";
}

void StoreBinding::requestProductData() {
    if (!storeRequestProductData) {
        Debug::Log("[StoreBinding.requestProductData] callback NULL, doing nothing");
        return;
    }
    Debug::Log("[StoreBinding.requestProductData] requesting");
    storeRequestProductData();
}

void StoreBinding::purchaseProduct(const std::string& productIdentifier) {
    if (storePurchaseProduct) storePurchaseProduct(productIdentifier);
}

void StoreBinding::restoreCompletedTransactions() {
    if (restoreCompletedTransactionsCallBack) restoreCompletedTransactionsCallBack();
}

// A missing hook counts as payments not being possible.
bool StoreBinding::canMakePayments() { return canMakePaymentsCallBack ? canMakePaymentsCallBack() : false; }

void StoreManager::productListReceived(const std::vector<StoreProduct>& list) {
    if (productListReceivedEvent.HasSubscribers()) productListReceivedEvent.Raise(list);
}

void StoreManager::productListRequestFailed(const std::string& error) {
    if (productListRequestFailedEvent.HasSubscribers()) productListRequestFailedEvent.Raise(error);
}

void StoreManager::productPurchased(const StoreProduct& product) {
    if (purchaseSuccessfulEvent.HasSubscribers()) purchaseSuccessfulEvent.Raise(product);
}

void StoreManager::productPurchaseFailed(const std::string& error) {
    if (purchaseFailedEvent.HasSubscribers()) purchaseFailedEvent.Raise(error);
}

void StoreManager::productPurchaseCancelled(const std::string& error) {
    if (purchaseCancelledEvent.HasSubscribers()) purchaseCancelledEvent.Raise(error);
}

// Items and error text travel in one event, so a subscriber has to look at both.
void StoreManager::purchaseRestoreFinished(const std::vector<StoreProduct>& items, const std::string& error) {
    if (purchaseRestoreFinishedEvent.HasSubscribers()) purchaseRestoreFinishedEvent.Raise(items, error);
}
