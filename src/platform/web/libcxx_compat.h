// libcxx_compat.h (web): what the browser toolchain's C++ library (libc++ 13) lacks of C++20 and
// the game uses: std::bit_cast and std::to_chars for float (shortest text that reads back the same
// value). Included before every source of the browser build (web.cmake); the desktop never sees it.
#pragma once

#ifdef __cplusplus
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <version>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
inline to_chars_result to_chars(char* first, char* last, float value) {
    char buf[48];
    int n = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        n = snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (strtof(buf, nullptr) == value) break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    memcpy(first, buf, static_cast<size_t>(n));
    return {first + n, errc()};
}
#endif

}  // namespace std
#endif
