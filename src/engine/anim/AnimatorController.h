#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameObject;

// What an animation track drives on its object.
enum class AnimProperty { PositionX, PositionY, PositionZ, ScaleX, ScaleY, ScaleZ, ScaleXY, RotationZ, Alpha };

struct AnimKeyframe {
    float time = 0;    // seconds into the state
    float value = 0;
};

// Keyframes (linear between keys, held before the first and after the last) for one
// property of the animator's object or of a child found by path ("" is the object itself).
// Alpha sets the opacity of every colourable part of the target's tree.
struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::PositionX;
    std::vector<AnimKeyframe> keys;
    float Sample(float time) const;
};

// A call made when a state's time passes a point (every loop for looping states).
struct AnimEvent {
    float time = 0;   // seconds into the state
    std::function<void(GameObject*)> action;
};

struct AnimState {
    std::string name;
    float length = 1;     // seconds at speed 1
    bool loop = false;
    float speed = 1;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;

    AnimState& Track(AnimProperty property, std::vector<AnimKeyframe> keys, const std::string& path = "") {
        tracks.push_back({path, property, std::move(keys)});
        return *this;
    }
    AnimState& Event(float time, std::function<void(GameObject*)> action) {
        events.push_back({time, std::move(action)});
        return *this;
    }
};

enum class AnimParamType { Float, Int, Bool, Trigger };

struct AnimCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;     // If also serves triggers
    float threshold = 0;
};

// From a state (empty: from any state other than the destination) to another, when every
// condition holds and, with an exit time, once the source has played that far (normalised).
// Triggers among the conditions are used up when the transition is taken.
struct AnimTransition {
    std::string from;
    std::string to;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;   // seconds of cross-fade (0: at once)
    float offset = 0;     // normalised start time in the destination

    AnimTransition& When(const std::string& param, AnimCondition::Mode mode = AnimCondition::Mode::If, float threshold = 0) {
        conditions.push_back({param, mode, threshold});
        return *this;
    }
    AnimTransition& ExitTime(float normalized) { hasExitTime = true; exitTime = normalized; return *this; }
    AnimTransition& Duration(float seconds) { duration = seconds; return *this; }
    AnimTransition& Offset(float normalized) { offset = normalized; return *this; }
};

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultValue = 0;   // bools and triggers: 0 or 1
};

// The shared definition of a state machine; templates build one and hand it to every copy.
class AnimatorController {
public:
    struct Layer {
        std::string name;
        std::vector<AnimState> states;
        std::vector<AnimTransition> transitions;
        std::string defaultState;   // empty: the first state
    };

    std::vector<Layer> layers;
    std::vector<AnimParameter> parameters;

    // Builders; the layer is made when missing.
    AnimState& AddState(const std::string& name, float length, bool loop, int layer = 0);
    AnimTransition& AddTransition(const std::string& from, const std::string& to, int layer = 0);
    void AddParameter(const std::string& name, AnimParamType type, float defaultValue = 0);
    void SetDefaultState(const std::string& name, int layer = 0);

    int FindState(int layer, const std::string& name) const;   // -1 when absent
    const AnimParameter* FindParameter(const std::string& name) const;

private:
    Layer& EnsureLayer(int layer);
};
