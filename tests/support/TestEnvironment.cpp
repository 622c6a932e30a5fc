// Environment every test program runs in, whether started by ctest or by hand:
// headless video, no audio device, and no leak report for the system libraries
// (Mesa, fontconfig, SDL_ttf keep caches alive until exit).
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
