/*
 * Fills the component registry with the engine's own types, so that data files can create them and
 * set their members by name. Each Add makes one type entry, and the Field and Enum calls on the
 * builder it returns append to that entry's field list. A member not listed here can't be found by
 * FindField.
 */
#include "platform/looks/register_looks.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/registry.h"
#include "platform/scene/tile_layer.h"
#include "platform/ui/register_ui.h"

namespace jb {
namespace {

// Takes the builder by reference and deduces T from it, so the shared fields land in the entry of
// the concrete collider, ahead of those the caller adds afterwards.
template <class T>
void ColliderFields(TypeBuilder<T>& b) {
    b.Field("isTrigger", &T::isTrigger)
        .Field("offset", &T::offset)
        .Field("friction", &T::friction)
        .Field("bounciness", &T::bounciness)
        .Field("density", &T::density);
}

void RegisterPhysicsComponents(ComponentRegistry& r) {
    // The position of an enum name is its stored value: "Dynamic" is 0, "Kinematic" 1 and "Static"
    // 2. The list must therefore keep the order of the enum's values.
    r.Add<Rigidbody2D>("Rigidbody2D")
        .Enum("bodyType", &Rigidbody2D::bodyType, {"Dynamic", "Kinematic", "Static"})
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("constraints", &Rigidbody2D::constraints)
        .Field("bullet", &Rigidbody2D::bullet);
    // The builder refers to a ComponentType the registry holds by unique_ptr, so it stays usable
    // while other types are added.
    auto box = r.Add<BoxCollider2D>("BoxCollider2D");
    ColliderFields(box);
    box.Field("size", &BoxCollider2D::size);
    auto circle = r.Add<CircleCollider2D>("CircleCollider2D");
    ColliderFields(circle);
    circle.Field("radius", &CircleCollider2D::radius);
    auto capsule = r.Add<CapsuleCollider2D>("CapsuleCollider2D");
    ColliderFields(capsule);
    capsule.Field("size", &CapsuleCollider2D::size)
        .Enum("direction", &CapsuleCollider2D::direction, {"Vertical", "Horizontal"});
    auto poly = r.Add<PolygonCollider2D>("PolygonCollider2D");
    ColliderFields(poly);
    poly.Field("points", &PolygonCollider2D::points);
    r.Add<HingeJoint2D>("HingeJoint2D")
        .Field("connectedBody", &HingeJoint2D::connectedBody)
        .Field("anchor", &HingeJoint2D::anchor)
        .Field("connectedAnchor", &HingeJoint2D::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor)
        .Field("enableCollision", &HingeJoint2D::enableCollision);
}

}  // namespace

void RegisterPlatformComponents(ComponentRegistry& r) {
    RegisterPhysicsComponents(r);
    r.Add<TileLayer>("TileLayer")
        .Field("width", &TileLayer::width)
        .Field("height", &TileLayer::height)
        .Field("tiles", &TileLayer::tiles)
        .Field("tileset", &TileLayer::tileset)
        .Field("tileSize", &TileLayer::tileSize)
        .Field("order", &TileLayer::order);
    // Names share one map, so a type registered here under a name used above would replace the
    // earlier entry.
    RegisterLooksComponents(r);
    RegisterUiComponents(r);
}

}  // namespace jb
