// Environment every test program runs in, whether started by ctest or by hand:
// headless video, no audio device, and no leak report: a test program keeps what its fixtures
// load (fonts, caches, level lists) for the whole program and never runs the application's exit.
// The exit itself is checked by the child runs of the application (ChildRun.h).
#include <cstdlib>

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} s_testEnvironment;
} // namespace
