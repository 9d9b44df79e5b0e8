#include "Platform/Core/GameObject.h"

#include "Platform/Core/World.h"

GameObject::GameObject(World& world, std::string objectName)
    : name(std::move(objectName)), transform(*this), ownerWorld(&world), typeIndex(&world.componentIndex) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (isActiveSelf == active) return;
    isActiveSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnHierarchyChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform.Parent();
    const bool nowActive = isActiveSelf && (!parent || parent->gameObject.activeInHierarchy());
    if (nowActive == isActiveInHierarchy) return;
    isActiveInHierarchy = nowActive;
    ownerWorld->OnActivationChanged(*this, nowActive);
    // Children may have been added or removed by the hooks; walk a copy.
    const std::vector<Transform*> children = transform.Children();
    for (Transform* child : children) child->gameObject.RefreshActiveInHierarchy();
}

void GameObject::AddComponentInstance(std::shared_ptr<Component> component) {
    component->owner = this;
    Component& added = *component;
    components.push_back(std::move(component));
    ownerWorld->RegisterComponent(added);
}
