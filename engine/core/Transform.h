#pragma once
// Placement of a GameObject: parent, ordered children (which it owns), and local and world
// position, rotation and scale. World values are cached and recomputed after any change above.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform* parent() const;
    /// Re-parents (null: to the scene root). With worldPositionStays the world placement is kept,
    /// otherwise the local one. Re-parenting under a descendant of itself is refused and logged.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Null when out of range.
    Transform* GetChild(int index) const;
    /// A direct child by name, or a path of names separated by "/"; null when missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 angles) { SetLocalRotation(Quaternion::Euler(angles)); }

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 angles) { SetRotation(Quaternion::Euler(angles)); }
    /// World scale, exact while no ancestor combines rotation with non-uniform scale.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    void Translate(Vector3 offset, Space space = Space::Self);
    void Rotate(Vector3 eulerAngles, Space space = Space::Self);
    /// Turns so that forward points at `target`.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    /// Changes whenever the world placement changes (its own or an ancestor's), so a reader such as
    /// the physics world can skip objects that did not move.
    uint64_t version() const {
        if (worldDirty_) UpdateWorld();
        return version_;
    }

    /// Asks that a move of this transform (its own or an ancestor's) be reported through
    /// TakeMovedWatched, so that a reader of thousands of still objects (the physics world's
    /// static colliders) need not look at each of them. Calls nest; Unwatch ends one.
    void Watch() { ++watchers_; }
    void Unwatch() { --watchers_; }
    /// The watched transforms that moved or whose object changed layer since the last call, in
    /// the order of the changes (a transform may appear more than once).
    static std::vector<Ref<Transform>> TakeMovedWatched();

    /// The owned children, in order (used by the engine's tree walks).
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

private:
    friend class GameObject;
    friend class Scene;
    friend class World;
    friend class Object;

    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();

    mutable bool worldDirty_ = true;
    // A clean transform going dirty is reported when watched; a dirty one was reported already.
    uint16_t watchers_ = 0;
    mutable uint64_t version_ = 0;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;

    void MarkDirty();
    void ReportToWatchers();
    void UpdateWorld() const;
    /// Removes this object's ownership from its parent or scene and returns it.
    std::unique_ptr<GameObject> Detach();
};

}  // namespace engine

#include "engine/core/GameObject.h"
