// routine.h: timed routines as C++20 coroutines.
//   host::Routine Blink() { co_await host::wait_real(0.5); ... }
//   start(Blink());   // from a behaviour: runs at once up to its first wait
// A routine is owned by its behaviour's object and destroyed with it or with its scene. The frame
// loop resumes waiting routines once their clock has reached the deadline.
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "host/arena.h"
#include "host/coro.h"

namespace host {

struct Clock;

enum class WaitClock { none, game, real, frame };

class Routine {
public:
    struct promise_type {
        const Clock* clock = nullptr;
        WaitClock waiting = WaitClock::none;
        double deadline = 0;
        // The frame in which the current wait began: a wait never ends in that same frame, so
        // wait_game(0) yields to the next frame like any other wait.
        uint64_t armed_frame = 0;
        std::exception_ptr error;

        // Routine frames are kept with the objects they belong to (see arena.h).
        static void* operator new(std::size_t size) { return arena::allocate(size, 16); }
        static void operator delete(void* frame, std::size_t size) noexcept { arena::free(frame, size, 16); }

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) reset(), handle_ = std::exchange(o.handle_, {});
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    WaitClock clock_kind;
    double seconds;  // how long to wait; with `until`, the clock reading to wait for
    bool until = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time: stands still while the time scale is 0.
inline WaitAwaiter wait_game(double seconds) {
    return {WaitClock::game, seconds};
}
// Waits `seconds` of real time: runs through a pause.
inline WaitAwaiter wait_real(double seconds) {
    return {WaitClock::real, seconds};
}
// Waits until real time reaches `real_time` (a reading of Clock::real_time). A routine that keeps
// its own schedule waits for each due time this way, so that the frame in which a wait happens to
// end does not push every later step back. A time already past still yields to the next frame.
inline WaitAwaiter wait_real_until(double real_time) {
    return {WaitClock::real, real_time, true};
}
// Waits until the next frame's routine phase.
inline WaitAwaiter next_frame() {
    return {WaitClock::frame, 0};
}

}  // namespace host
