/*
 * Builds and looks up the definition that animators play: layers with their states and
 * transitions, plus the parameters. States are found by name, and the index returned is what an
 * animator stores as its current state.
 */
#include "engine/anim/AnimatorController.h"
#include <algorithm>

float AnimTrack::Sample(float time) const {
    // A track without keys still yields a value, and the animator writes that 0 to the property.
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Needs keys sorted by time. The checks above ensure a key on either side: between (0, 0) and
    // (2, 10), time 0.5 gives 2.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKeyframe& k) { return t < k.time; });
    const AnimKeyframe& b = *it;
    const AnimKeyframe& a = *(it - 1);
    float span = b.time - a.time;
    return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

AnimatorController::Layer& AnimatorController::EnsureLayer(int layer) {
    // A negative layer means the first. Asking for layer 2 of an empty controller makes layers 0
    // and 1 as well.
    if (layer < 0) layer = 0;
    while (static_cast<int>(layers.size()) <= layer) layers.push_back({"Layer " + std::to_string(layers.size()), {}, {}, ""});
    return layers[layer];
}

AnimState& AnimatorController::AddState(const std::string& name, float length, bool loop, int layer) {
    Layer& l = EnsureLayer(layer);
    AnimState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    l.states.push_back(std::move(s));
    // The reference lasts only until another state is added to this layer, as the vector may move
    // its elements.
    return l.states.back();
}

AnimTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to, int layer) {
    Layer& l = EnsureLayer(layer);
    AnimTransition t;
    t.from = from;
    t.to = to;
    l.transitions.push_back(std::move(t));
    return l.transitions.back();
}

void AnimatorController::AddParameter(const std::string& name, AnimParamType type, float defaultValue) {
    // Adding a name again updates the entry in place, so names stay unique.
    for (auto& p : parameters)
        if (p.name == name) {
            p.type = type;
            p.defaultValue = defaultValue;
            return;
        }
    parameters.push_back({name, type, defaultValue});
}

void AnimatorController::SetDefaultState(const std::string& name, int layer) { EnsureLayer(layer).defaultState = name; }

int AnimatorController::FindState(int layer, const std::string& name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[layer].states;
    // Names are not checked for duplicates when added; the earliest one is found.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (auto& p : parameters)
        if (p.name == name) return &p;
    return nullptr;
}
