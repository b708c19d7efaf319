// test_environment.cpp: every test runs without a display or an audio device, and on a device
// whose locale names no language (the game then shows English), whatever the machine's: a test
// of another device's language sets its own. Set before main so that any test that starts SDL
// gets the dummy drivers, whatever order the tests run in.
#include <cstdlib>

namespace {
const bool drivers_set = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LC_ALL", "C.UTF-8", 1);
    return true;
}();
}  // namespace
