/*
 * Keeps the process-wide list of living colliders that queries walk. Both constructors go through
 * Register, the destructor takes the pointer out again, and the list stores plain pointers without
 * owning them.
 */
#include "engine/physics/Collider2D.h"
#include <algorithm>
#include "engine/GameObject.h"

namespace {
std::vector<Collider2D*>& ColliderRegistry() {
    // Never freed: components may outlive static destruction at exit.
    static auto* all = new std::vector<Collider2D*>();
    return *all;
}
unsigned long long nextSerial = 1;
}  // namespace

Collider2D::Collider2D() { Register(); }

// A copy draws its own serial instead of taking the other's, so the two never tie when sorted.
Collider2D::Collider2D(const Collider2D& other) : Behaviour(other), offset(other.offset), isTrigger(other.isTrigger) {
    Register();
}

Collider2D::~Collider2D() {
    auto& all = ColliderRegistry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Collider2D::Register() {
    serial_ = nextSerial++;
    ColliderRegistry().push_back(this);
}

const std::vector<Collider2D*>& Collider2D::All() { return ColliderRegistry(); }

int Collider2D::layer() const { return gameObject() ? gameObject()->layer : 0; }

bool Collider2D::IsQueryable() const {
    GameObject* go = gameObject();
    return go && enabled() && go->activeInHierarchy() && !go->IsDestroyPending() && !IsDestroyPending();
}

Vector2 Collider2D::WorldCenter() const {
    Transform* t = transform();
    // Without a transform, the local offset stands as the world position.
    return t ? Vector2(t->TransformPoint(Vector3(offset))) : offset;
}
