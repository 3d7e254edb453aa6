/*
 * Numbers a layout's elements: FillElement adds startIndex to each index and keeps the layout's
 * refill callback, which Update calls whenever startIndex has changed.
 */
#include "saga/ContentFiller.h"

void ContentFiller::FillElement(std::function<void()> refillFunc, GameObject* obj, int index) {
    if (!obj) return;
    refillAction = std::move(refillFunc);
    OnFillElement(obj, index + startIndex);
}

void ContentFiller::Start() { prevStartIndex = startIndex; }

void ContentFiller::Update() {
    if (startIndex == prevStartIndex) return;
    prevStartIndex = startIndex;
    // A new first number renumbers every element.
    if (refillAction) refillAction();
}
