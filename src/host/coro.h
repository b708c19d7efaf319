// coro.h: the one place that reaches the C++ coroutine machinery.
// g++ 12 and clang 14 with libstdc++ ship <coroutine>; libc++ 13 (the browser toolchain) only has
// <experimental/coroutine>. Everything else in the game uses host::coro::* and never includes either.
#pragma once

#if __has_include(<coroutine>) && !defined(RIFTLINE_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace host::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace host::coro
#else
#include <cstddef>
#include <experimental/coroutine>
namespace host::coro {
// libc++ 13 resumes and destroys only through non-const handles, where C++20 allows const ones
// (the engine destroys routines it finds through const references): the same handle with the
// const forms.
template <class P = void>
class coroutine_handle : public std::experimental::coroutine_handle<P> {
    using Base = std::experimental::coroutine_handle<P>;

public:
    constexpr coroutine_handle() noexcept = default;
    constexpr coroutine_handle(std::nullptr_t) noexcept : Base(nullptr) {}
    constexpr coroutine_handle(Base h) noexcept : Base(h) {}
    template <class Q = P>
    static coroutine_handle from_promise(Q& promise) {
        return Base::from_promise(promise);
    }
    static coroutine_handle from_address(void* address) noexcept { return Base::from_address(address); }
    void resume() const { Base(*this).resume(); }
    void destroy() const { Base(*this).destroy(); }
    void operator()() const { resume(); }
};
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace host::coro
#endif
