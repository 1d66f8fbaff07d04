#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Rotations are 3D so that a half turn about the vertical axis mirrors the
// object, its children and its colliders, as 2D side-scrollers flip a sprite.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace jb {

class GameObject;

// A 2D affine map: world = m * local + t, columns (ax, ay).
struct Affine2D {
    Vector2 ax{1, 0}, ay{0, 1}, t{0, 0};
    Vector2 Apply(Vector2 p) const { return ax * p.x + ay * p.y + t; }
    Vector2 ApplyVector(Vector2 v) const { return ax * v.x + ay * v.y; }
    float Determinant() const { return ax.x * ay.y - ax.y * ay.x; }
    bool Mirrored() const { return Determinant() < 0; }
};

class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        Moved();
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) {
        localRotation_ = q;
        Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        Moved();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void setPosition(Vector3 world);
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    // Rotate by Euler angles in local space (applied after the current rotation).
    void Rotate(float xDeg, float yDeg, float zDeg);
    void Translate(Vector3 delta) { setPosition(position() + delta); }

    Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
    Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 TransformVector(Vector3 local) const;  // rotation and scale
    Affine2D worldAffine() const;

    // Changes whenever the world pose may have changed (unique across transforms).
    uint64_t version() const { return version_; }

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Every child becomes a root where it is (SetParent(nullptr, false) on each, at once).
    void DetachChildren();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    Transform* Find(const std::string& childName) const;  // direct children by name
    Transform* root();

private:
    // World values are kept until this transform or one above it changes;
    // each is computed exactly as without the cache, so nothing rounds
    // differently.
    enum Cached : unsigned char { kPosition = 1, kRotation = 2, kScale = 4, kAffine = 8 };
    void Moved();

    GameObject& owner_;
    mutable unsigned char cached_ = 0;
    uint64_t version_;
    mutable Vector3 position_, lossyScale_;
    mutable Quaternion rotation_;
    mutable Affine2D affine_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace jb
