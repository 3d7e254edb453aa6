/*
 * Holds named values in four maps by type and answers a read of an absent name with a neutral
 * default. Colours and vectors share their names: each getter falls back to the other map, and
 * each setter first looks for the name there, so a name is never in both.
 */
#include "engine/render/Material.h"

bool Material::HasProperty(const std::string& p) const {
    return floats_.count(p) || colors_.count(p) || vectors_.count(p) || matrices_.count(p);
}

float Material::GetFloat(const std::string& p) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(const std::string& p, float v) { floats_[p] = v; }

Color Material::GetColor(const std::string& p) const {
    auto it = colors_.find(p);
    if (it != colors_.end()) return it->second;
    // A colour may also have been written as a vector.
    auto v = vectors_.find(p);
    if (v != vectors_.end()) return {v->second.x, v->second.y, v->second.z, v->second.w};
    return Color::white();
}
void Material::SetColor(const std::string& p, const Color& c) {
    // Overwrites the vector in place and keeps it a vector. A second entry in colors_ would stay
    // hidden from GetVector, which looks in vectors_ first and would go on returning the old
    // value.
    if (auto v = vectors_.find(p); v != vectors_.end()) { v->second = {c.r, c.g, c.b, c.a}; return; }
    colors_[p] = c;
}

Vector4 Material::GetVector(const std::string& p) const {
    auto it = vectors_.find(p);
    if (it != vectors_.end()) return it->second;
    auto c = colors_.find(p);
    if (c != colors_.end()) return {c->second.r, c->second.g, c->second.b, c->second.a};
    return {};
}
void Material::SetVector(const std::string& p, const Vector4& v) {
    if (auto c = colors_.find(p); c != colors_.end()) { c->second = {v.x, v.y, v.z, v.w}; return; }
    vectors_[p] = v;
}

Matrix4x4 Material::GetMatrix(const std::string& p) const {
    auto it = matrices_.find(p);
    return it == matrices_.end() ? Matrix4x4::Identity() : it->second;
}

void Material::SetMatrix(const std::string& p, const Matrix4x4& value) { matrices_[p] = value; }
