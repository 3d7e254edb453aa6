#pragma once
#include <functional>
#include <string>
#include <vector>
#include "engine/GameObject.h"

// Walks an object and all its descendants, inactive ones included, parents first.
inline void ForEachInTree(GameObject* root, const std::function<void(GameObject*)>& fn) {
    if (!root) return;
    fn(root);
    // Copy: fn may reparent children.
    std::vector<Transform*> children = root->transform()->children();
    for (Transform* c : children) ForEachInTree(c->gameObject(), fn);
}

// Every object in the tree (root included) with exactly this name.
inline std::vector<GameObject*> FindAllNamed(GameObject* root, const std::string& name) {
    std::vector<GameObject*> out;
    ForEachInTree(root, [&](GameObject* g) {
        if (g->name == name) out.push_back(g);
    });
    return out;
}
