#pragma once
#include <map>
#include <memory>
#include <string>
#include "engine/Math.h"

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_ = 0, float w_ = 0) : x(x_), y(y_), z(z_), w(w_) {}
    bool operator==(const Vector4& o) const = default;
};

// Named shader values of a renderer or interface element: floats ("_Saturation"), colours
// ("_Color", "_OutlineColor"), vectors ("_EmissiveColor") and matrices. A material has only the
// values its maker declared; setting an undeclared value adds it.
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}
    static std::shared_ptr<Material> Create(const std::string& name) { return std::make_shared<Material>(name); }

    std::string name;

    bool HasProperty(const std::string& property) const;

    float GetFloat(const std::string& property) const;          // 0 when absent
    void SetFloat(const std::string& property, float value);
    Color GetColor(const std::string& property) const;          // white when absent
    void SetColor(const std::string& property, const Color& value);
    Vector4 GetVector(const std::string& property) const;       // zero when absent
    void SetVector(const std::string& property, const Vector4& value);
    Matrix4x4 GetMatrix(const std::string& property) const;     // identity when absent
    void SetMatrix(const std::string& property, const Matrix4x4& value);

    // "_Color" (white when absent): drawing tints by it.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, Matrix4x4>& matrices() const { return matrices_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, Matrix4x4> matrices_;
};
