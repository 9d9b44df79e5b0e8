#pragma once
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/ComponentIndex.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Routine.h"
#include "Platform/Core/Scenes.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/Trace.h"

class World;

// The engine-side steps of a frame, in the order they run around the game's own hooks.
enum class FramePhase {
    Input,  // before Start and Update
    Animation,  // after Update, routines and delayed calls
    TriggerContacts,  // after LateUpdate
    Particles,
    Audio,
    Commit,  // after end-of-frame destruction
};

// A subsystem behind a narrow interface (physics, animation, audio, input, ...). It lives as long
// as the world, across scene loads, and is stepped at the phases the frame schedule gives it.
class WorldServer {
public:
    virtual ~WorldServer() = default;
    virtual void OnFramePhase(FramePhase phase) {}
};

// One line of the frame schedule: at this phase, step this server. Lines of one phase run in
// their order in the table.
struct ScheduledServer {
    FramePhase phase;
    std::type_index server;
};
using FrameSchedule = std::vector<ScheduledServer>;

// Objects, scenes, the frame loop and the servers: the engine's one world.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time time;
    Random random;
    Log log;
    Trace trace;
    SceneRegistry scenes;
    TemplateRegistry templates;

    // --- Objects -------------------------------------------------------------------------------
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds a fresh tree from a template; nullptr-free: an unknown template logs an error and
    // yields an empty object of that name.
    GameObject& Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Takes effect at the end of the frame (or after delaySeconds of scaled time), with the children.
    void Destroy(GameObject& target, float delaySeconds = 0.0f);
    void Destroy(Component& target);
    void DontDestroyOnLoad(GameObject& target);
    const std::vector<std::shared_ptr<GameObject>>& Objects() const { return objects; }

    // Objects created inside a scope get Awake and OnEnable when the outermost scope ends, so a
    // builder can set fields and wire references first. Scene loads and Instantiate open one.
    class ConstructionScope {
    public:
        explicit ConstructionScope(World& w) : world(w) { ++world.constructionDepth; }
        ~ConstructionScope() { world.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        World& world;
    };

    // --- Scenes --------------------------------------------------------------------------------
    // Creates the launch objects, then loads the scene at once (the frame loop has not begun).
    void Launch(int firstScene);
    // Replaces every object not marked to survive, at the end of this frame.
    void LoadScene(int buildIndex);
    int ActiveSceneIndex() const { return activeScene; }

    // --- Search (active objects only, as a scene search does) ----------------------------------
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    // --- Servers -------------------------------------------------------------------------------
    // The world's one S. Servers are installed before the world runs (InstallPlatformServers);
    // asking for one that is not there is a programming error and stops the program.
    template <class S>
    S& Server();
    // Installs S, replacing an S already installed.
    template <class S, class... Args>
    S& InstallServer(Args&&... args);
    template <class S>
    S* FindServer() const;
    // Which server steps at which phase, in which order. A line whose server is not installed is
    // skipped.
    void SetFrameSchedule(FrameSchedule schedule) {
        frameSchedule = std::move(schedule);
        scheduleResolved = false;
    }

    // --- Delayed calls and routines ------------------------------------------------------------
    void Invoke(Component& owner, std::string operation, float seconds);
    void CancelInvoke(const Component& owner, std::optional<std::string_view> operation = std::nullopt);
    bool IsInvoking(const Component& owner, std::string_view operation) const;
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    void StartJob(std::shared_ptr<JobState> state, std::function<void()> work);
    // On (the default, and headless): a background job's result reaches its routine on the frame
    // after the job began, the loop waiting for the job there, so what happens at which frame never
    // depends on the machine's load. Off (windowed): a routine resumes on the first frame after its
    // job is done, and the loop never waits.
    void SetJobsLandAtFixedFrames(bool fixed) { jobsLandAtFixedFrames = fixed; }

    // --- The frame -----------------------------------------------------------------------------
    // One frame of the loop, without drawing: realDelta seconds of real time pass.
    void Step(float realDelta);
    void Quit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

private:
    friend class GameObject;
    friend class Component;

    struct DelayedCall {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string operation;
        double dueTime;
        long scheduledFrame;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double dueTime;
    };
    struct RoutineSlot {
        Ref<Component> owner;
        const Component* ownerKey;
        Routine routine;
        bool stopped = false;
    };
    struct ServiceSlot {
        std::shared_ptr<void> object;
        WorldServer* server;
        uint32_t id;  // its class's dense number
    };
    struct ServerFamily;

    void RegisterComponent(Component& component);
    // Lists the object's components for searches while a search would see it, and takes them off
    // the lists when it would not.
    void Reindex(GameObject& object);
    void AwakeAndEnable(Component& component);
    void OnActivationChanged(GameObject& object, bool nowActive);
    void EndConstruction();

    void RunPhase(FramePhase phase);
    // Which server each line of the frame schedule steps (nullptr: not installed), found again
    // after the schedule or the servers change rather than looked up by name every phase.
    void ResolveSchedule();
    [[noreturn]] void MissingServer(const std::type_info& type);
    // Starts the components that can, in run order; the rest wait for a frame when they can.
    void RunStarts();
    static bool CanStart(const Component& component);
    void MergeIncoming();
    // Calls the hook on every ticking component of the list, in update order.
    void RunTicks(const std::vector<Component*>& tickers, void (Component::*hook)());
    void RunRoutines();
    bool JobDue(const JobState& job) const;
    void RunDelayedCalls();
    void RunDelayedDestroys();
    void DestroyPending();
    void DestroyNow(std::vector<GameObject*> roots);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& into) const;
    void RemoveStopped();
    void PerformSceneLoad(int buildIndex);
    bool Ticks(const Component& component) const;
    // What a scene search sees: active objects that are not on their way out.
    static bool Searchable(const GameObject& object) {
        return object.activeInHierarchy() && !object.IsDestroyPending();
    }

    std::vector<std::shared_ptr<GameObject>> objects;
    mutable ComponentIndex componentIndex;  // a search learns which classes derive from which
    // Components whose class has the hook, sorted by (execution order, creation).
    std::vector<Component*> updaters;
    std::vector<Component*> lateUpdaters;
    std::vector<Component*> incoming;  // created since the last merge
    std::vector<Component*> pendingStart;
    // Set by whatever can make a waiting component startable (it arrives, wakes, is enabled or its
    // object activated); RunStarts looks through the waiting ones only then.
    bool startsMayBeDue = true;
    std::vector<Component*> pendingAwake;
    std::vector<GameObject*> pendingDestroy;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<DelayedCall> delayedCalls;
    std::vector<std::unique_ptr<RoutineSlot>> routines;
    std::unordered_map<std::type_index, ServiceSlot> services;
    std::vector<std::type_index> serviceOrder;
    std::vector<void*> serverById;  // by the class's dense number; nullptr: not installed
    FrameSchedule frameSchedule;
    std::vector<WorldServer*> scheduledServers;  // one a line of frameSchedule
    bool scheduleResolved = false;

    int constructionDepth = 0;
    int activeScene = -1;
    std::optional<int> pendingScene;
    bool quitRequested = false;
    bool runningRoutines = false;
    bool componentsLeaving = false;  // a component was destroyed on its own this frame
    bool awakening = false;  // EndConstruction is running the Awake/OnEnable queue
    bool jobsLandAtFixedFrames = true;
};

// --- Template definitions ----------------------------------------------------------------------

template <class T>
T* World::FindObjectOfType() const {
    return componentIndex.FindFirst<T>();
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    return componentIndex.FindAll<T>();
}

template <class S>
S& World::Server() {
    if (S* existing = FindServer<S>()) return *existing;
    MissingServer(typeid(S));
}

template <class S, class... Args>
S& World::InstallServer(Args&&... args) {
    auto object = std::make_shared<S>(std::forward<Args>(args)...);
    S& result = *object;
    WorldServer* server = nullptr;
    if constexpr (std::is_base_of_v<WorldServer, S>) server = object.get();
    const std::type_index key(typeid(S));
    if (!services.contains(key)) serviceOrder.push_back(key);
    const uint32_t id = DenseTypeIds<ServerFamily>::Of<S>();
    if (serverById.size() <= id) serverById.resize(id + 1, nullptr);
    serverById[id] = &result;
    services[key] = ServiceSlot{std::move(object), server, id};
    scheduleResolved = false;
    return result;
}

template <class S>
S* World::FindServer() const {
    const uint32_t id = DenseTypeIds<ServerFamily>::Of<S>();
    return id < serverById.size() ? static_cast<S*>(serverById[id]) : nullptr;
}

template <class T>
T* Component::FindObjectOfType() const {
    return world().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> Component::FindObjectsOfType() const {
    return world().FindObjectsOfType<T>();
}
