// Environment every test program runs in, whether started by ctest or by hand:
// headless video, no audio device, a stand-in for the desktop's URL handler first on PATH (so a store
// link pressed in a test, or in a game a test starts, opens no browser), and no leak report: a test
// program keeps what its fixtures load (fonts, caches, level lists) for the whole program and never
// runs the application's exit. The exit itself is checked by the child runs of the application
// (ChildRun.h).
#include <cstdlib>
#include <string>

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* path = std::getenv("PATH");
        setenv("PATH", (std::string(ONETAP_TEST_DESKTOP_DIR ":") + (path ? path : "/usr/bin:/bin")).c_str(),
               1);
    }
} s_testEnvironment;
} // namespace
