/*
 * Runs the game world: it owns the objects, servers, routines and delayed calls, and Step moves
 * them forward by one frame. Components enter through RegisterComponent, get Awake and OnEnable at
 * once or when the construction scope ends, then wait in pendingStart for Start before they tick.
 * Destroy marks and queues, and DestroyPending calls the hooks and frees near the end of the
 * frame. The lists of components hold raw pointers, so whatever frees a component must first take
 * it out of them. Scene changes come last in Step, once the frame's hooks have run.
 */
#include "Platform/Core/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

namespace {
bool RunsBefore(const Component* a, const Component* b) {
    if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
    return a->InstanceId() < b->InstanceId();
}

// Components nearly always arrive in run order already (creation order at the default priority),
// and checking is far cheaper than sorting. The order is total, so any sort gives the same result.
void SortInRunOrder(std::vector<Component*>& components) {
    if (!std::is_sorted(components.begin(), components.end(), RunsBefore))
        std::sort(components.begin(), components.end(), RunsBefore);
}
}  // namespace

World::World() = default;

World::~World() {
    // Objects go first: their OnDestroy may still talk to the servers.
    std::vector<GameObject*> roots;
    for (const auto& object : objects) {
        if (!object->transform.Parent()) roots.push_back(object.get());
    }
    DestroyNow(std::move(roots));
    // Routines go while the servers still exist, since destroying a suspended one runs the
    // destructors of its locals.
    routines.clear();
    // Servers go in reverse order of installation, so a later one can still use an earlier one
    // while it is destroyed. Its entry in serverById is cleared first, so FindServer doesn't hand
    // out a server that is going away.
    for (auto it = serviceOrder.rbegin(); it != serviceOrder.rend(); ++it) {
        serverById[services.at(*it).id] = nullptr;
        services.erase(*it);
    }
}

// --- Objects -------------------------------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    objects.push_back(std::move(object));
    if (parent) created.transform.SetParent(parent, false);
    return created;
}

GameObject& World::Instantiate(std::string_view templateName, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    // Holds back Awake and OnEnable until the parent, position and rotation below are set. When
    // Instantiate is called from a hook run by EndConstruction, they wait in that queue, even
    // after this call returns.
    ConstructionScope scope(*this);
    const TemplateRegistry::Builder* builder = templates.Find(templateName);
    GameObject* root = nullptr;
    if (builder) {
        root = &(*builder)(*this);
    } else {
        log.Error("Unknown template \"" + std::string(templateName) + "\"");
        root = &CreateGameObject(std::string(templateName));
    }
    if (parent) root->transform.SetParent(parent, false);
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
    return *root;
}

void World::Destroy(GameObject& target, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The Ref lets the object go earlier by another way; RunDelayedDestroys then drops the
        // entry. With time at 10 and a delay of 2, it falls due at 12.
        delayedDestroys.push_back({Ref<GameObject>(target), time.time + delaySeconds});
        return;
    }
    if (target.destroyPending) return;
    // The whole tree stops ticking now; it goes away at the end of the frame.
    std::vector<GameObject*> subtree;
    CollectSubtree(target, subtree);
    for (GameObject* object : subtree) {
        // The flag is set before Reindex because Searchable reads it; that takes the components
        // off the search lists now, while the objects stay in memory until DestroyPending.
        object->destroyPending = true;
        Reindex(*object);
    }
    pendingDestroy.push_back(&target);
}

void World::Destroy(Component& target) {
    if (target.destroyPending) return;
    target.destroyPending = true;
    componentsLeaving = true;
    target.SetEnabled(false);
}

void World::DontDestroyOnLoad(GameObject& target) {
    // Only roots survive as such; a child goes with its root.
    Transform* root = target.transform.Root();
    root->gameObject.survivesSceneLoads = true;
}

void World::RegisterComponent(Component& component) {
    if (Searchable(*component.owner)) componentIndex.Add(component);
    incoming.push_back(&component);
    pendingStart.push_back(&component);
    startsMayBeDue = true;
    // On an inactive object outside a construction nothing runs here: OnActivationChanged calls
    // Awake when the object becomes active. Both lists above take the component either way.
    if (constructionDepth > 0) {
        pendingAwake.push_back(&component);
    } else if (component.owner->activeInHierarchy()) {
        AwakeAndEnable(component);
    }
}

void World::Reindex(GameObject& object) {
    const bool searchable = Searchable(object);
    for (const auto& component : object.components) {
        if (searchable)
            componentIndex.Add(*component);
        else
            componentIndex.Remove(*component);
    }
}

void World::AwakeAndEnable(Component& component) {
    if (!component.awoken) {
        // Set before the hook, so a change of activation inside Awake can't lead to a second
        // Awake.
        component.awoken = true;
        startsMayBeDue = true;
        component.Awake();
    }
    // Read after Awake, which may have disabled the component, deactivated its object or destroyed
    // it.
    if (component.isEnabled && component.owner->activeInHierarchy() && !component.destroyPending) component.OnEnable();
}

void World::OnActivationChanged(GameObject& object, bool nowActive) {
    if (nowActive) startsMayBeDue = true;
    Reindex(object);
    if (!nowActive) {
        // Deactivation ends routines for good, even during a construction; activating the object
        // again doesn't bring them back.
        for (const auto& component : object.components) StopRoutines(*component);
    }
    if (constructionDepth > 0) return;  // hooks run when the construction ends
    // Copy: a hook may add components.
    std::vector<std::shared_ptr<Component>> components = object.components;
    for (const auto& component : components) {
        if (nowActive) {
            AwakeAndEnable(*component);
        } else if (component->awoken && component->isEnabled) {
            component->OnDisable();
        }
    }
}

void World::EndConstruction() {
    // Hooks may construct more objects; they join the queue. A construction that ends inside a hook
    // leaves them to the loop already running, which would otherwise enable its earlier entries twice.
    if (--constructionDepth > 0 || awakening) return;
    awakening = true;
    // By index, with the size read again on each round, because hooks add to pendingAwake and may
    // move its storage.
    for (size_t i = 0; i < pendingAwake.size(); ++i) {
        Component* component = pendingAwake[i];
        if (component->owner->activeInHierarchy() && !component->owner->destroyPending) AwakeAndEnable(*component);
    }
    pendingAwake.clear();
    awakening = false;
}

// --- Scenes --------------------------------------------------------------------------------------

void World::Launch(int firstScene) {
    if (scenes.Launch()) {
        // This scope ends before PerformSceneLoad, so active launch objects have had Awake and
        // OnEnable when the scene is built. The roots are marked as survivors first, or that load
        // would remove them.
        ConstructionScope scope(*this);
        scenes.Launch()(*this);
        for (const auto& object : objects) {
            if (!object->transform.Parent()) object->survivesSceneLoads = true;
        }
    }
    PerformSceneLoad(firstScene);
}

// Only notes the request, which Step carries out; a second call in the same frame replaces the
// first.
void World::LoadScene(int buildIndex) { pendingScene = buildIndex; }

void World::PerformSceneLoad(int buildIndex) {
    if (!scenes.Has(buildIndex)) {
        log.Error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    std::vector<GameObject*> leaving;
    for (const auto& object : objects) {
        if (!object->transform.Parent() && !object->survivesSceneLoads) leaving.push_back(object.get());
    }
    DestroyNow(std::move(leaving));
    activeScene = buildIndex;
    trace.Record("scene", {{"index", buildIndex}, {"name", scenes.Name(buildIndex)}});
    log.Info("Loaded scene " + std::to_string(buildIndex) + " (" + scenes.Name(buildIndex) + ")");
    ConstructionScope scope(*this);
    scenes.Get(buildIndex)(*this);
}

// --- Search --------------------------------------------------------------------------------------

GameObject* World::Find(std::string_view name) const {
    for (const auto& object : objects) {
        if (object->name == name && Searchable(*object)) return object.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects) {
        if (object->tag == tag && Searchable(*object)) return object.get();
    }
    return nullptr;
}

// --- Delayed calls and routines ------------------------------------------------------------------

void World::Invoke(Component& owner, std::string operation, float seconds) {
    // Due on the scaled clock, and the frame number keeps even a call with 0 seconds from running
    // before the next frame. The owner is stored twice: the Ref tells whether it still lives, the
    // raw key is compared by CancelInvoke and IsInvoking.
    delayedCalls.push_back({Ref<Component>(owner), &owner, std::move(operation), time.time + seconds, time.frameCount});
}

void World::CancelInvoke(const Component& owner, std::optional<std::string_view> operation) {
    std::erase_if(delayedCalls, [&](const DelayedCall& call) {
        return call.ownerKey == &owner && (!operation || call.operation == *operation);
    });
}

bool World::IsInvoking(const Component& owner, std::string_view operation) const {
    return std::any_of(delayedCalls.begin(), delayedCalls.end(), [&](const DelayedCall& call) {
        return call.ownerKey == &owner && call.operation == operation && call.owner;
    });
}

void World::StartRoutine(Component& owner, Routine routine) {
    if (routine.IsDone() || !owner.owner->activeInHierarchy()) return;
    Routine::Handle handle = routine.GetHandle();
    handle.promise().world = this;
    // Each slot has its own allocation, so it stays put when a routine begun inside resume makes
    // the vector grow.
    auto slot = std::make_unique<RoutineSlot>(RoutineSlot{Ref<Component>(owner), &owner, std::move(routine)});
    RoutineSlot& started = *slot;
    routines.push_back(std::move(slot));
    handle.resume();  // runs to its first wait, as a direct call would
    if (started.routine.IsDone()) started.stopped = true;
    if (!runningRoutines) RemoveStopped();
}

void World::StopRoutines(const Component& owner) {
    for (auto& slot : routines) {
        // Only marked: a routine may stop its own owner's routines, and a coroutine must not be
        // destroyed while it runs.
        if (slot->ownerKey == &owner) slot->stopped = true;
    }
}

void World::StartJob(std::shared_ptr<JobState> state, std::function<void()> work) {
    // Must come before state is moved into the lambda. A job begun on frame 100 is due on 101,
    // which JobDue uses when jobs land at fixed frames.
    state->dueFrame = time.frameCount + 1;
    const auto run = [state = std::move(state), work = std::move(work)] {
        work();
        // The release pairs with the acquire in JobDue, so a routine that sees done also sees what
        // work wrote. With finishesItself set, raising the flag is left to the job's own code.
        if (!state->finishesItself) state->done.store(true, std::memory_order_release);
    };
#ifdef __EMSCRIPTEN__
    // A page has no threads: the work runs here. What waits on the browser (a fetch) only starts
    // here and finishes between frames.
    run();
#else
    // Detached: the worker holds only the shared state, never the world.
    std::thread(run).detach();
#endif
}

void World::RemoveStopped() {
    std::erase_if(routines, [](const std::unique_ptr<RoutineSlot>& slot) { return slot->stopped; });
}

// --- The frame -----------------------------------------------------------------------------------

void World::Step(float realDelta) {
    time.Advance(realDelta);
    RunPhase(FramePhase::Input);
    RunStarts();
    RunTicks(updaters, &Component::Update);
    RunRoutines();
    RunDelayedCalls();
    RunPhase(FramePhase::Animation);
    RunTicks(lateUpdaters, &Component::LateUpdate);
    RunPhase(FramePhase::TriggerContacts);
    RunPhase(FramePhase::Particles);
    RunPhase(FramePhase::Audio);
    RunDelayedDestroys();
    DestroyPending();
    RunPhase(FramePhase::Commit);
    if (pendingScene) {
        const int next = *pendingScene;
        // Emptied before the load, so a LoadScene made by the new scene's own hooks is kept for
        // the next frame.
        pendingScene.reset();
        PerformSceneLoad(next);
    }
}

void World::RunPhase(FramePhase phase) {
    // By line number: a server installed by a step is stepped by its own line later in this phase.
    for (size_t line = 0; line < frameSchedule.size(); ++line) {
        if (frameSchedule[line].phase != phase) continue;
        // Asked inside the loop because a server's step may install another, which makes the
        // resolved list out of date.
        if (!scheduleResolved) ResolveSchedule();
        if (WorldServer* server = scheduledServers[line]) server->OnFramePhase(phase);
    }
}

void World::ResolveSchedule() {
    scheduledServers.clear();
    for (const ScheduledServer& line : frameSchedule) {
        const auto it = services.find(line.server);
        scheduledServers.push_back(it == services.end() ? nullptr : it->second.server);
    }
    scheduleResolved = true;
}

void World::MissingServer(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the name with malloc, so free has to release it. When status isn't
    // 0, the raw type name is logged instead.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                          std::free);
    log.Error(std::string("Server used before it was installed: ") + (status == 0 ? readable.get() : type.name()));
    std::abort();
}

bool World::Ticks(const Component& component) const {
    // Update waits for Start: a component created during Update is merged in time for LateUpdate,
    // but isn't called before RunStarts has started it, next frame at the earliest.
    return component.started && component.isEnabled && !component.destroyPending &&
           component.owner->activeInHierarchy() && !component.owner->destroyPending;
}

bool World::CanStart(const Component& component) {
    // Reads the flags itself, as Ticks does: every frame asks this of each component still waiting.
    return component.isEnabled && component.owner->activeInHierarchy() && component.awoken &&
           !component.destroyPending && !component.owner->destroyPending;
}

void World::RunStarts() {
    if (!startsMayBeDue) return;
    // A component created during this phase starts in the same phase.
    const auto canStart = [](const Component* component) { return CanStart(*component); };
    while (std::any_of(pendingStart.begin(), pendingStart.end(), canStart)) {
        std::vector<Component*> ready;
        std::vector<Component*> waiting;
        for (Component* component : pendingStart) (canStart(component) ? ready : waiting).push_back(component);
        // The ready ones leave pendingStart before a hook runs, so components created by Start
        // join a list that isn't being walked, and the next round of the loop takes them up.
        pendingStart = std::move(waiting);
        SortInRunOrder(ready);
        for (Component* component : ready) {
            if (component->started || component->destroyPending) continue;
            component->started = true;
            component->Start();
        }
    }
    // Cleared last, after a look through the list found nothing to start; flags raised by the
    // Start hooks have been answered by the extra rounds.
    startsMayBeDue = false;
}

void World::MergeIncoming() {
    if (incoming.empty()) return;
    SortInRunOrder(incoming);
    // The tickers are sorted already, so a linear merge with the sorted arrivals keeps them so.
    // With tickers at (5, 1) and (5, 4), as order and id, an arrival at (0, 7) goes first and one
    // at (5, 7) last.
    const auto mergeInto = [&](std::vector<Component*>& tickers, bool Component::*hasHook) {
        std::vector<Component*> merged;
        merged.reserve(tickers.size() + incoming.size());
        std::vector<Component*> arrivals;
        std::copy_if(incoming.begin(), incoming.end(), std::back_inserter(arrivals),
                     [&](const Component* c) { return c->*hasHook; });
        std::merge(tickers.begin(), tickers.end(), arrivals.begin(), arrivals.end(), std::back_inserter(merged),
                   RunsBefore);
        tickers = std::move(merged);
    };
    mergeInto(updaters, &Component::hasUpdate);
    mergeInto(lateUpdaters, &Component::hasLateUpdate);
    incoming.clear();
}

void World::RunTicks(const std::vector<Component*>& tickers, void (Component::*hook)()) {
    MergeIncoming();
    // Components a hook creates wait in the incoming list for the next phase to merge them.
    const size_t count = tickers.size();
    // The list doesn't change during the loop: new components go to incoming, and Destroy only
    // marks, which Ticks then sees.
    for (size_t i = 0; i < count; ++i) {
        Component* component = tickers[i];
        if (Ticks(*component)) (component->*hook)();
    }
}

bool World::JobDue(const JobState& job) const {
#ifdef __EMSCRIPTEN__
    // Waiting here would keep the page from ever finishing the job.
    return job.done.load(std::memory_order_acquire);
#endif
    // Without fixed frames the answer is whether the work is done now. With them, a job due on
    // frame 101 is refused on 100 and waited for on 101, however fast it was.
    if (!jobsLandAtFixedFrames) return job.done.load(std::memory_order_acquire);
    if (time.frameCount < job.dueFrame) return false;
    // A job's own time-out bounds the wait (a web request gives up after its time-out); this one
    // only keeps a job without one from stopping the loop for good.
    constexpr auto kLongestWait = std::chrono::seconds(60);
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    while (!job.done.load(std::memory_order_acquire)) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void World::RunRoutines() {
    // While this is set, StartRoutine and DestroyNow leave stopped slots in place, so the indexes
    // and slot references of the loop hold.
    runningRoutines = true;
    const size_t count = routines.size();  // routines started now wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = *routines[i];
        if (slot.stopped) continue;
        Component* owner = slot.owner.Get();
        // Losing the owner, or its object being inactive, ends the routine; a component that is
        // merely disabled keeps it running.
        if (!owner || owner->destroyPending || !owner->owner->activeInHierarchy() || owner->owner->destroyPending) {
            slot.stopped = true;
            continue;
        }
        const auto& promise = slot.routine.GetHandle().promise();
        // Not twice in one frame: with suspendedFrame at 40 the routine is passed over on frame 40
        // and can go on from 41.
        if (promise.suspendedFrame >= time.frameCount) continue;
        bool due = false;
        switch (promise.wait) {
            case Routine::promise_type::Wait::None:
            case Routine::promise_type::Wait::NextFrame: due = true; break;
            case Routine::promise_type::Wait::ScaledUntil: due = time.time >= promise.until; break;
            case Routine::promise_type::Wait::UnscaledUntil: due = time.unscaledTime >= promise.until; break;
            case Routine::promise_type::Wait::Job: due = JobDue(*promise.job); break;
        }
        if (!due) continue;
        slot.routine.GetHandle().resume();
        if (slot.routine.IsDone()) slot.stopped = true;
    }
    runningRoutines = false;
    RemoveStopped();
}

void World::RunDelayedCalls() {
    // Earliest first; calls scheduled now run on a later frame.
    std::vector<DelayedCall> due;
    // Due calls are moved out before the first one runs, because an operation may itself use
    // Invoke or CancelInvoke and so change delayedCalls.
    std::erase_if(delayedCalls, [&](DelayedCall& call) {
        if (call.scheduledFrame >= time.frameCount || call.dueTime > time.time) return false;
        due.push_back(std::move(call));
        return true;
    });
    // Stable, so calls due at the same moment keep the order they were made in: due times 2.0,
    // 1.5, 2.0 run as the second, the first, the third.
    std::stable_sort(due.begin(), due.end(),
                     [](const DelayedCall& a, const DelayedCall& b) { return a.dueTime < b.dueTime; });
    for (DelayedCall& call : due) {
        Component* owner = call.owner.Get();
        if (!owner || owner->owner->destroyPending) continue;
        owner->Call(call.operation);
    }
}

void World::RunDelayedDestroys() {
    std::erase_if(delayedDestroys, [&](const DelayedDestroy& entry) {
        GameObject* target = entry.target.Get();
        if (!target) return true;
        if (entry.dueTime > time.time) return false;
        // Called without a delay it only marks and queues, running no hook, so this list doesn't
        // change under erase_if.
        Destroy(*target);
        return true;
    });
}

void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& into) const {
    into.push_back(&root);
    for (Transform* child : root.transform.Children()) CollectSubtree(child->gameObject, into);
}

void World::DestroyPending() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy);
        DestroyNow(std::move(batch));
    }
    // Components destroyed on their own.
    if (!componentsLeaving) return;
    componentsLeaving = false;
    for (const auto& object : objects) {
        auto& list = object->components;
        for (const auto& component : list) {
            if (component->destroyPending && component->awoken) {
                // Cleared before the hook so OnDestroy isn't called a second time; a component
                // that never woke gets no OnDestroy.
                component->awoken = false;
                component->OnDestroy();
            }
        }
        if (std::any_of(list.begin(), list.end(), [](const auto& c) { return c->destroyPending; })) {
            for (const auto& component : list) {
                if (!component->destroyPending) continue;
                // The lists hold plain pointers, so they let go of the component before the erase
                // below may free it.
                StopRoutines(*component);
                CancelInvoke(*component);
                componentIndex.Remove(*component);
                std::erase(updaters, component.get());
                std::erase(lateUpdaters, component.get());
                std::erase(incoming, component.get());
                std::erase(pendingStart, component.get());
                std::erase(pendingAwake, component.get());
            }
            std::erase_if(list, [](const auto& c) { return c->destroyPending; });
        }
    }
}

void World::DestroyNow(std::vector<GameObject*> roots) {
    std::vector<GameObject*> doomed;
    for (GameObject* root : roots) {
        if (std::find(doomed.begin(), doomed.end(), root) == doomed.end()) CollectSubtree(*root, doomed);
    }
    if (doomed.empty()) return;
    // The whole batch is marked before the first hook, so a search made inside OnDestroy doesn't
    // find objects that are about to go.
    for (GameObject* object : doomed) {
        object->destroyPending = true;
        Reindex(*object);
    }
    for (GameObject* object : doomed) {
        const std::vector<std::shared_ptr<Component>> components = object->components;
        for (const auto& component : components) {
            component->destroyPending = true;
            if (!component->awoken) continue;
            if (component->isEnabled && object->activeInHierarchy()) component->OnDisable();
            component->awoken = false;
            component->OnDestroy();
        }
    }
    // Hooks above may have queued more of the same objects; those are handled now.
    std::erase_if(pendingDestroy,
                  [&](GameObject* o) { return std::find(doomed.begin(), doomed.end(), o) != doomed.end(); });
    const auto isDoomedComponent = [](Component* c) { return c->owner->destroyPending && c->destroyPending; };
    std::erase_if(updaters, isDoomedComponent);
    std::erase_if(lateUpdaters, isDoomedComponent);
    std::erase_if(incoming, isDoomedComponent);
    std::erase_if(pendingStart, isDoomedComponent);
    std::erase_if(pendingAwake, isDoomedComponent);
    for (auto& slot : routines) {
        // A stopped slot is passed over before ownerKey is read, since its component may have been
        // freed on its own earlier.
        if (!slot->stopped && slot->ownerKey->owner->destroyPending) slot->stopped = true;
    }
    if (!runningRoutines) RemoveStopped();
    // Reads the owner through the raw key, so it has to come before the objects are erased.
    std::erase_if(delayedCalls, [](const DelayedCall& call) { return call.ownerKey->owner->destroyPending; });
    // Detach from surviving parents, then let go of the objects.
    for (GameObject* object : doomed) {
        Reindex(*object);  // what the hooks above added
        Transform* parent = object->transform.parent;
        // Only a parent that stays needs its child list mended; a doomed one goes as well.
        if (parent && !parent->gameObject.destroyPending) std::erase(parent->children, &object->transform);
    }
    std::erase_if(objects, [](const std::shared_ptr<GameObject>& object) { return object->destroyPending; });
}
