// asan.h: defines RIFTLINE_ASAN when the build runs under AddressSanitizer, for the few places
// that work with it (GCC and Clang tell it in different ways).
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define RIFTLINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RIFTLINE_ASAN 1
#endif
#endif
