// test_environment.cpp: every test runs without a display or an audio device. Set before main so
// that any test that starts SDL gets the dummy drivers, whatever order the tests run in.
#include <cstdlib>

namespace {
const bool drivers_set = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
