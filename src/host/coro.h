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
#include <experimental/coroutine>
namespace host::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace host::coro
#endif
