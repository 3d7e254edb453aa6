#pragma once
#include <cstdint>

// A level goal. Counters may pass their target; AmountCompleted then reports the larger number.
class WinCondition {
public:
    virtual ~WinCondition() = default;
    int displayPriority = 1;   // higher shows first; tile and lasso goals 2, the others 1

    virtual bool IsComplete() const = 0;
    virtual int AmountRequired() const = 0;
    virtual int AmountCompleted() const = 0;
};

// Goals that count up to a target: score, wish magic and spreadable slots.
class WinConditionCounter : public WinCondition {
public:
    explicit WinConditionCounter(int target) : targetScore(target) { displayPriority = 1; }
    int targetScore = 0;
    int currentScore = 0;

    void AddScore(int amount) { currentScore += amount; }
    bool IsComplete() const override { return currentScore >= targetScore; }
    int AmountRequired() const override { return targetScore; }
    int AmountCompleted() const override { return currentScore; }
};

class WinConditionScore : public WinConditionCounter {
public:
    explicit WinConditionScore(int target) : WinConditionCounter(target) {}
};

class WinConditionWishMagic : public WinConditionCounter {
public:
    explicit WinConditionWishMagic(int target) : WinConditionCounter(target) {}
};

class WinConditionSpreadableSlot : public WinConditionCounter {
public:
    explicit WinConditionSpreadableSlot(int target) : WinConditionCounter(target) {}
};

// Closed chains (lassos) to make.
class WinConditionLasso : public WinCondition {
public:
    explicit WinConditionLasso(int amount) : amountRequired(amount) { displayPriority = 2; }
    int amountRequired = 0;
    int currentAmount = 0;

    void OnLassoCompleted() { ++currentAmount; }
    bool IsComplete() const override { return currentAmount >= amountRequired; }
    int AmountRequired() const override { return amountRequired; }
    int AmountCompleted() const override { return currentAmount; }
};
