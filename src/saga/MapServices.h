#pragma once
#include <functional>
#include <string>
#include <vector>

class Transform;

// Windows and services that the map opens but other parts of the game provide (offers, the
// store, the button bar's chapter buttons). Each is set by its provider
// when that is built; an unset service counts as unavailable: nothing opens and the map
// stays free.
class MapServices {
public:
    using Fn = std::function<void()>;
    enum class Offer { NoPromotion, NothingOpened, Opened };

    // The offer of a content package ("ballPackage", "endlessPackage").
    static inline std::function<Offer(const std::string& product, Fn close)> showContentOffer;
    // The first active promotion in the offer window; true when a window opened.
    static inline std::function<bool(Fn close)> showPromoShop;
    // The store on its fairy-dust tab; true when a window opened.
    static inline std::function<bool(Fn close)> showFairyDustStore;
    // Asks the store back end for its product list when it has none.
    static inline std::function<void()> requestProductList;
    // The chapter buttons of the button bar, in order.
    static inline std::function<std::vector<Transform*>()> chapterButtons;

    // Every service unset again (tests).
    static void Clear() {
        showContentOffer = nullptr;
        showPromoShop = nullptr;
        showFairyDustStore = nullptr;
        requestProductList = nullptr;
        chapterButtons = nullptr;
    }
};
