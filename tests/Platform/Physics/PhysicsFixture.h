/*
 * Provides the scene helpers and contact recorder shared by the physics tests. Box, TriggerBox,
 * Ground and Runner build objects in the fixture's world, each with a ContactRecorder attached,
 * and Recorder and Feet read the results back. Since gtest constructs a new fixture for every
 * test, scenes, layer switches and log lines do not carry over.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Core.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CharacterController.h"
#include "Platform/Physics/PhysicsWorld.h"
#include "Platform/Physics/SphereCollider.h"
#include "tests/Support/PlatformWorld.h"

// Writes down every contact its object receives, and can act on one the way game code does.
class ContactRecorder : public Component {
public:
    std::vector<std::string> triggers;  // names of the other colliders' objects
    std::vector<ControllerColliderHit> hits;
    // Both callbacks start out empty and are tested before use, so a test sets only the one it
    // needs.
    std::function<void(Collider&)> onTrigger;
    std::function<void(const ControllerColliderHit&)> onHit;

    void OnTriggerEnter(Collider& other) override {
        // The name is stored as a string of its own, so it can still be read after the other
        // object is destroyed.
        triggers.push_back(other.gameObject().name);
        if (onTrigger) onTrigger(other);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        // The contact is stored before the callback runs, so it is on record even when the
        // callback destroys the object that was hit.
        hits.push_back(hit);
        if (onHit) onHit(hit);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    PhysicsWorld& physics() { return world.Server<PhysicsWorld>(); }

    GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
        GameObject& object = world.CreateGameObject(name);
        object.transform.localPosition = position;
        object.layer = layer;
        object.AddComponent<BoxCollider>().size = size;
        object.AddComponent<ContactRecorder>();
        return object;
    }
    GameObject& TriggerBox(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
        GameObject& object = Box(name, position, size, layer);
        // The recorder from Box stays attached, so a trigger's own contacts can be read too.
        object.GetComponent<BoxCollider>()->isTrigger = true;
        return object;
    }
    // Flat ground whose top is at y = 0.
    GameObject& Ground() { return Box("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 400.0f}); }

    // A runner-sized capsule standing with its feet at the given point.
    CharacterController& Runner(const Vector3& feet, int layer = 0) {
        GameObject& object = world.CreateGameObject("Runner");
        object.tag = "Player";
        object.layer = layer;
        object.transform.localPosition = feet;
        CharacterController& controller = object.AddComponent<CharacterController>();
        // Raising the centre puts the object's origin at the feet, which is what Feet relies on.
        // Radius and height keep the component's defaults, and the distances in the tests depend
        // on them.
        controller.center = {0.0f, 1.0f, 0.0f};
        object.AddComponent<ContactRecorder>();
        return controller;
    }

    // The object must carry a recorder, as those from Box and Runner do, because the pointer is
    // not tested. With several recorders on one object this returns just one.
    static ContactRecorder& Recorder(GameObject& object) { return *object.GetComponent<ContactRecorder>(); }
    static ContactRecorder& Recorder(Component& component) { return Recorder(component.gameObject()); }
    static Vector3 Feet(const CharacterController& controller) { return controller.gameObject().transform.Position(); }

    PlatformWorld world;
};
