#pragma once
#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class World;

// Shared between a background job's worker thread and the routine waiting on it.
struct JobState {
    std::atomic<bool> done{false};
    long dueFrame = 0;  // where a world whose jobs land at fixed frames hands the result over
    bool finishesItself = false;  // its work only starts it, and it says when it is done
};

// A resumable routine: a C++20 coroutine run by the frame loop. It belongs to the component that
// started it and ends with it (or when its object is deactivated).
//
//   Routine Blink() {
//       while (true) { co_await WaitForSeconds(0.5f); ... }
//   }
//   StartCoroutine(Blink());
class Routine {
public:
    struct promise_type {
        enum class Wait { None, ScaledUntil, UnscaledUntil, NextFrame, Job };

        World* world = nullptr;
        Wait wait = Wait::None;
        double until = 0.0;
        long suspendedFrame = 0;
        std::shared_ptr<JobState> job;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Release(); }

    bool IsDone() const { return !handle || handle.done(); }
    Handle GetHandle() const { return handle; }

private:
    void Release() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Resumes after this many seconds of scaled time (and at least one frame later).
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Work done on a worker thread; the routine that awaits it resumes on the frame loop with the
// result. The work starts when it is awaited.
template <class T>
class BackgroundJob {
public:
    // Called with the result by work that finishes later on its own (a browser's fetch).
    using Finish = std::function<void(T result)>;

    explicit BackgroundJob(std::function<T()> work) : shared(std::make_shared<Shared>()), work(std::move(work)) {}
    // Work that is only started on the frame loop and hands its result to `finish` later.
    static BackgroundJob FinishedLater(std::function<void(Finish finish)> start) {
        BackgroundJob job([] { return T{}; });
        job.start = std::move(start);
        return job;
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    T await_resume() { return std::move(*shared->result); }

private:
    struct Shared : JobState {
        std::optional<T> result;
    };
    std::shared_ptr<Shared> shared;
    std::function<T()> work;
    std::function<void(Finish finish)> start;
};

template <class T>
BackgroundJob<T> RunInBackground(std::function<T()> work) {
    return BackgroundJob<T>(std::move(work));
}

// What BackgroundJob needs of the world, out of line: World.h includes this header, so this one
// cannot include World.h. The first hands the work to a worker thread; the second suspends the
// routine until the job's state says it is done.
void StartBackgroundJob(World& world, std::shared_ptr<JobState> state, std::function<void()> work);
void WaitForJob(Routine::Handle h, std::shared_ptr<JobState> state);

template <class T>
void BackgroundJob<T>::await_suspend(Routine::Handle h) {
    std::shared_ptr<Shared> state = shared;
    if (start) {
        state->finishesItself = true;
        StartBackgroundJob(*h.promise().world, state, [state, start = std::move(start)] {
            start([state](T result) {
                state->result.emplace(std::move(result));
                state->done.store(true, std::memory_order_release);
            });
        });
    } else {
        StartBackgroundJob(*h.promise().world, state,
                           [state, work = std::move(work)] { state->result.emplace(work()); });
    }
    WaitForJob(h, state);
}
