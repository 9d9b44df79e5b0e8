/*
 * Turns each co_await into a wait record on the routine's promise: the kind of wait, a deadline
 * and the frame it began on. The promise's world must be set before the first await, since the
 * clock is read through it.
 */
#include "Platform/Core/Routine.h"

#include "Platform/Core/World.h"

namespace {
void Suspend(Routine::Handle h, Routine::promise_type::Wait wait, double until) {
    auto& promise = h.promise();
    promise.wait = wait;
    promise.until = until;
    promise.suspendedFrame = promise.world->time.frameCount;
    promise.job.reset();
}
}  // namespace

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is absolute: waiting 0.5 seconds at time 10 stores 10.5.
    Suspend(h, Routine::promise_type::Wait::ScaledUntil, h.promise().world->time.time + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, Routine::promise_type::Wait::UnscaledUntil, h.promise().world->time.unscaledTime + seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, Routine::promise_type::Wait::NextFrame, 0.0); }

void WaitForJob(Routine::Handle h, std::shared_ptr<JobState> state) {
    // Suspend clears the promise's job, so the new state is stored after it.
    Suspend(h, Routine::promise_type::Wait::Job, 0.0);
    h.promise().job = std::move(state);
}

void StartBackgroundJob(World& world, std::shared_ptr<JobState> state, std::function<void()> work) {
    world.StartJob(std::move(state), std::move(work));
}
