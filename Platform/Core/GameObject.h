#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/ComponentIndex.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Transform.h"

class World;

// A named thing in a scene: a transform and the components that give it behaviour.
class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0-31
    Transform transform;

    World& world() const { return *ownerWorld; }

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    // Takes effect at once: OnEnable/OnDisable run and routines of a deactivated object end.
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    // Its name, or names separated by "/" ending in its own: "Row3/Prize_Button" is a Prize_Button
    // whose parent is Row3.
    bool MatchesPath(std::string_view path) const;
    // The names from its root down to its own, separated by "/".
    std::string PathFromRoot() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (typeIndex->Is<T>(*component)) return ComponentIndex::Downcast<T>(component.get());
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (typeIndex->Is<T>(*component)) found.push_back(ComponentIndex::Downcast<T>(component.get()));
        }
        return found;
    }
    // Searches this object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform; t; t = t->Parent()) {
            if (T* match = t->gameObject.GetComponent<T>()) return match;
        }
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& Components() const { return components; }

    // Called by Transform when the parent changes: the active-in-hierarchy flag may change with it.
    void OnHierarchyChanged();

private:
    friend class World;
    void AddComponentInstance(std::shared_ptr<Component> component);
    void RefreshActiveInHierarchy();

    World* ownerWorld;
    ComponentIndex* typeIndex;  // the world's
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool survivesSceneLoads = false;
    std::vector<std::shared_ptr<Component>> components;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    component->typeId = ComponentTypes::Of<T>();
    component->hasUpdate = DeclaresUpdate<T>;
    component->hasLateUpdate = DeclaresLateUpdate<T>;
    T& result = *component;
    AddComponentInstance(std::move(component));
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* match = GetComponent<T>()) return match;
    for (const Transform* child : transform.Children()) {
        if (T* match = child->gameObject.GetComponentInChildren<T>(includeInactive)) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (T* match : GetComponents<T>()) found.push_back(match);
    for (const Transform* child : transform.Children()) {
        for (T* match : child->gameObject.GetComponentsInChildren<T>(includeInactive)) found.push_back(match);
    }
    return found;
}

// Component's searches of its own object, defined here where GameObject is complete.
template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
