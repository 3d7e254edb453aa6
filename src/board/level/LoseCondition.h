#pragma once
#include <algorithm>

// A level limit; an inactive one means the level has no such limit and never completes.
class LoseCondition {
public:
    virtual ~LoseCondition() = default;
    bool Active() const { return isActive; }
    void SetActive(bool a) { isActive = a; }

    virtual int GetAmountRemaining() const = 0;
    virtual bool IsComplete() const = 0;

protected:
    bool isActive = false;
};

class LoseConditionMoves : public LoseCondition {
public:
    int moves = 0;              // moves left
    float magnified_time = 0;   // seconds the moves counter stays magnified
    bool few_moves = false;     // 3 or fewer moves left

    void Init(int m) {
        moves = m;
        magnified_time = 0;
        few_moves = false;
        isActive = true;
    }
    void RegisterMove() {
        --moves;
        if (moves <= 3) {
            magnified_time = 1.0f;
            few_moves = true;
        }
    }
    void AddAmount(int m) {
        moves += m;
        if (moves >= 4) {
            magnified_time = 0;
            few_moves = false;
        }
    }
    int GetAmountRemaining() const override { return moves; }
    bool IsComplete() const override { return isActive && moves <= 0; }
};

class LoseConditionTime : public LoseCondition {
public:
    float time = 0;   // seconds left

    void Init(float t) {
        time = t;
        isActive = true;
    }
    void AddAmount(float t) { time += t; }
    void Tick(float dt) { time = std::max(time - dt, 0.0f); }
    int GetAmountRemaining() const override { return static_cast<int>(time); }
    bool IsComplete() const override { return isActive && time <= 0; }
};
