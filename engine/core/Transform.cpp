/*
 * Maintains the object tree and the placement of each node in it. Setters store local values and
 * mark the node and its descendants dirty; world values are recomputed on the next read, parents
 * first, and then cached. This relies on a rule: below a dirty node nothing is clean. Ownership of
 * an object moves between a parent's child list and a scene's root list, and changing the parent
 * also updates the active state. Moves of watched transforms are collected in the world's state
 * until a reader takes them.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// One counter serves all transforms, so a version is never handed out twice; the first is 1,
// distinct from the initial 0.
uint64_t NextVersion() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Transform* Transform::parent() const { return parent_; }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &children_[static_cast<size_t>(index)]->transform();
}

// For "Arm/Hand" the first pass looks for "Arm" among the children, the second for "Hand" below
// it. The first child with a matching name is taken without backtracking, so a second "Arm" is not
// searched.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (current && !path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // `current` is still this object only when the path was empty, which counts as not found.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : gameObject().scene()->roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : gameObject().scene()->roots_;
    int from = GetSiblingIndex();
    // The index refers to the list after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    // Indices out of range go to the nearest end.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Transform::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : gameObject().scene()->roots_;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// The caller must hand the result to a new owner, or the object is destroyed with it. Until then
// it has neither parent nor scene.
std::unique_ptr<GameObject> Transform::Detach() {
    GameObject& self = gameObject();
    auto& siblings = parent_ ? parent_->children_ : self.rootScene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &self; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    self.rootScene_ = nullptr;
    return owned;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Setting the same parent again changes nothing, not even the sibling order.
    if (newParent == parent_) return;
    // IsChildOf also holds for the object itself, so this refuses self-parenting as well as
    // cycles.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent refused: '" + name() + "' cannot become a child of its own descendant '" +
                   newParent->name() + "'");
        return;
    }
    // Read before detaching, since the world values depend on the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    std::vector<GameObject*> wasActive;
    // Collected before the move, because the refresh under the new parent can change which objects
    // are active.
    World::CollectActive(gameObject(), wasActive);

    std::unique_ptr<GameObject> owned = Detach();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(owned));
        gameObject().RefreshActiveInHierarchy();
    } else {
        SceneManager::GetActiveScene().Adopt(std::move(owned));
    }

    // Solves for the local values that reproduce the old world placement. Under an unrotated
    // parent at x = 10 with scale 2, a world x of 14 becomes a local x of 2. The fields are
    // written directly, as the MarkDirty below covers both cases.
    if (worldPositionStays) {
        Transform* p = parent_;
        Quaternion parentRotation = p ? p->rotation() : Quaternion::identity();
        Vector3 parentScale = p ? p->lossyScale() : Vector3::one();
        localPosition_ = p ? p->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = Quaternion::Inverse(parentRotation) * worldRotation;
        // A parent scale of 0 cannot be undone; the local scale on that axis becomes 0 instead of
        // infinite or NaN.
        auto safeDivide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        localScale_ = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)};
    }
    MarkDirty();

    if (gameObject().activeInHierarchy()) {
        World::Activate(gameObject());
    } else if (!wasActive.empty()) {
        World::Deactivate(wasActive);
    }
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Stored at unit length, so repeated turns do not accumulate scaling error.
    localRotation_ = rotation.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: translation, rotation, then scale. An axis with
    // scale 0 yields 0.
    Vector3 unrotated = Quaternion::Inverse(worldRotation_) * (world - worldPosition_);
    auto safeDivide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDivide(unrotated.x, worldScale_.x), safeDivide(unrotated.y, worldScale_.y),
            safeDivide(unrotated.z, worldScale_.z)};
}

void Transform::Translate(Vector3 offset, Space space) {
    // A Self offset is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerAngles, Space space) {
    Quaternion turn = Quaternion::Euler(eulerAngles);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 direction = target - position();
    // A target closer than about 1e-6 gives no usable direction; the rotation is left alone.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::MarkDirty() {
    // A dirty node's descendants are dirty too (recomputing a child recomputes its parent first),
    // so the walk can stop there.
    if (worldDirty_) {
        version_ = NextVersion();
        return;
    }
    worldDirty_ = true;
    version_ = NextVersion();
    // Reached only when going from clean to dirty, so several changes between two reads give one
    // report.
    ReportToWatchers();
    for (const auto& child : children_) child->transform().MarkDirty();
}

void Transform::ReportToWatchers() {
    if (watchers_ > 0) World::state().movedWatched_.emplace_back(this);
}

std::vector<Ref<Transform>> Transform::TakeMovedWatched() {
    std::vector<Ref<Transform>> moved;
    // The swap empties the shared list, so each report is delivered once.
    moved.swap(World::state().movedWatched_);
    return moved;
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        // The parent must be current before its cached values are used; the recursion climbs until
        // it meets a clean ancestor or the root.
        parent_->UpdateWorld();
        worldPosition_ = parent_->worldPosition_ +
                         parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

}  // namespace engine
