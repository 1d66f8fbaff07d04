/*
 * Computes world poses by walking up the parent chain and keeps the results until something in
 * that chain changes. Setters turn world values into local ones and then call Moved, which drops
 * the cached values and renews the version of the whole subtree. Reparenting keeps both ends of
 * the link, parent_ and children_, in step and then tells the owning object.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"

namespace jb {

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order: ancestors first, then position, rotation and scale. An
// axis scaled to almost zero cannot be inverted and gives 0 instead of infinity.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = localRotation_.inverse() * (p - localPosition_);
    auto inv = [](float s) { return std::fabs(s) > 1e-8f ? 1.f / s : 0.f; };
    return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(v) : v;
}

namespace {
thread_local uint64_t lastVersion = 0;
}

Transform::Transform(GameObject& owner) : owner_(owner), version_(++lastVersion) {}

// Must follow each write to a local value or to parent_. It walks the subtree even when nothing is
// cached, because the versions have to change too.
void Transform::Moved() {
    // Children cache through their own chain, so every one below goes too.
    cached_ = 0;
    version_ = ++lastVersion;
    for (Transform* c : children_) c->Moved();
}

Vector3 Transform::position() const {
    if (!(cached_ & kPosition)) {
        position_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        cached_ |= kPosition;
    }
    return position_;
}

void Transform::setPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Moved();
}

Quaternion Transform::rotation() const {
    if (!(cached_ & kRotation)) {
        rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        cached_ |= kRotation;
    }
    return rotation_;
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Transform::setRotation(Quaternion world) {
    localRotation_ = parent_ ? parent_->rotation().inverse() * world : world;
    Moved();
}

Vector3 Transform::lossyScale() const {
    if (!(cached_ & kScale)) {
        lossyScale_ = parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
        cached_ |= kScale;
    }
    return lossyScale_;
}

void Transform::Rotate(float xDeg, float yDeg, float zDeg) {
    localRotation_ = localRotation_ * Quaternion::Euler(xDeg, yDeg, zDeg);
    Moved();
}

// The columns are the images of the unit x and y axes. A half turn about y gives ax = (-1, 0) and
// ay = (0, 1), so the determinant is -1 and the map reads as mirrored.
Affine2D Transform::worldAffine() const {
    if (!(cached_ & kAffine)) {
        Vector3 o = TransformPoint({0, 0, 0});
        Vector3 x = TransformVector({1, 0, 0});
        Vector3 y = TransformVector({0, 1, 0});
        affine_.t = {o.x, o.y};
        affine_.ax = {x.x, x.y};
        affine_.ay = {y.x, y.y};
        cached_ |= kAffine;
    }
    return affine_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before the link changes, as afterwards it would come from the
    // new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Moved();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent of scale 2 becomes local 3; under a parent scale near zero
        // the world value is used undivided.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        Moved();
    }
    owner_.HierarchyChanged();
}

// Children keep their local values, which now count as world values. The list is emptied first, so
// HierarchyChanged runs with no child still listed here.
void Transform::DetachChildren() {
    std::vector<Transform*> kids;
    kids.swap(children_);
    for (Transform* c : kids) {
        c->parent_ = nullptr;
        c->Moved();
        c->owner_.HierarchyChanged();
    }
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->owner_.name() == childName) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace jb
