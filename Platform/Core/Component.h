#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Platform/Core/ComponentType.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Operations.h"
#include "Platform/Core/Ref.h"

class Collider;
struct ControllerColliderHit;
class GameObject;
class Log;
class Random;
class Routine;
class Transform;
class World;
struct Time;

// Whether T, or a class between it and Component, declares the hook. Taking the member's address
// (rather than asking whether it can be taken) makes a hook the caller cannot reach a compile error
// instead of a hook that silently never runs.
template <class T>
constexpr bool DeclaresUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool DeclaresLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

// Behaviour attached to a game object. The world calls the hooks; game classes override them.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool enable);
    bool isActiveAndEnabled() const;
    bool HasStarted() const { return started; }

    // Lower runs first in the start and update phases; equal priorities keep creation order.
    virtual int ExecutionOrder() const { return 0; }
    // The class's public operations by name, for delayed calls, buttons and animation events.
    virtual const OperationTable* GetOperations() const { return nullptr; }
    bool Call(std::string_view operation, const OperationArgument& argument = {});

    // Hooks, in the order the world calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}

    // Conveniences that forward to the world, read the way game code is written.
    Time& time() const;
    Random& random() const;
    Log& log() const;
    void Invoke(std::string operation, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();
    GameObject& Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    void Destroy(GameObject& target, float delaySeconds = 0.0f);
    void Destroy(Component& target);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

private:
    friend class World;
    friend class GameObject;
    friend class ComponentIndex;
    GameObject* owner = nullptr;  // the object owns its components
    ComponentTypeId typeId = 0;  // of the class it was made as
    bool indexed = false;  // listed in the world's component index
    // Whether its class declares the hook; the world walks only those in each tick phase.
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
};
