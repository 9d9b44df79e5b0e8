/*
 * Handles an object's path names, its active state down the hierarchy, and the adding of
 * components. An object is active in the hierarchy when its own flag is set and its parent is
 * active too; the result is cached and pushed down to children on a change.
 */
#include "Platform/Core/GameObject.h"

#include "Platform/Core/World.h"

namespace {
constexpr size_t kUsualComponentCount = 4;
}  // namespace

// Members are built in declaration order, so transform is constructed before ownerWorld is set and
// its constructor must not call world().
GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), transform(*this), ownerWorld(&world), typeIndex(&world.componentIndex) {}

GameObject::~GameObject() = default;

// Compares from the right: "A/B/C" checks C here, B on the parent and A on the grandparent, and
// ignores anything above. Running out of parents is a mismatch.
bool GameObject::MatchesPath(std::string_view path) const {
    const Transform* at = &transform;
    while (true) {
        const size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->gameObject.name != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        at = at->Parent();
    }
}

std::string GameObject::PathFromRoot() const {
    std::string path = name;
    for (const Transform* at = transform.Parent(); at; at = at->Parent()) path = at->gameObject.name + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (isActiveSelf == active) return;
    isActiveSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnHierarchyChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform.Parent();
    const bool nowActive = isActiveSelf && (!parent || parent->gameObject.activeInHierarchy());
    // Children depend on this object through this flag alone, so an unchanged flag ends the walk.
    // It is stored before the world is told, so hooks see the new state.
    if (nowActive == isActiveInHierarchy) return;
    isActiveInHierarchy = nowActive;
    ownerWorld->OnActivationChanged(*this, nowActive);
    // Children may have been added or removed by the hooks; walk a copy.
    const std::vector<Transform*> children = transform.Children();
    for (Transform* child : children) child->gameObject.RefreshActiveInHierarchy();
}

void GameObject::AddComponentInstance(std::shared_ptr<Component> component) {
    // Objects mostly carry a few components: one allocation instead of one per doubling.
    if (components.empty()) components.reserve(kUsualComponentCount);
    component->owner = this;
    // Taken before the move empties the pointer. The component has its owner and is in the list
    // before the world registers it, so searches of this object can already find it.
    Component& added = *component;
    components.push_back(std::move(component));
    ownerWorld->RegisterComponent(added);
}
