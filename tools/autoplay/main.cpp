// onetap-autoplay: runs one game headless, the way a player would, and reports what a player and a
// reviewer would see.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "games/pin/AALevels.h"
#include "games/pin/HelloWorld_AA.h"
#include "platform/AppController.h"
#include "platform/CommandLineGame.h"
#include "platform/DesktopLifecycle.h"
#include "platform/DesktopServices.h"
#include "platform/MainThreadQueue.h"
#include "platform/PlatformServices.h"
#include "render/CCSDLRenderDevice.h"
#include "shell/AppDelegate.h"
#include "shell/GameOverLayer.h"
#include "shell/GameRegistry.h"
#include "shell/GameSkeleton.h"
#include "shell/GameTables.h"
#include "shell/HelperHooks.h"
#include "shell/Settings.h"
#include "tools/autoplay/AutoplayDataDir.h"
#include "tools/autoplay/AutoplayObserver.h"
#include "tools/autoplay/AutoplayOptions.h"
#include "tools/autoplay/AutoplayReport.h"
#include "tools/autoplay/AutoplayTouches.h"
#include "tools/autoplay/AutoplayTree.h"

USING_NS_CC;

namespace {

const double s_configWaitLimit = 65; // seconds: past the HTTP client's own time-outs

bool saveShot(CCSDLRenderDevice* device, const std::string& file) {
    std::vector<unsigned char> rgba;
    if (!device->readWindowPixels(rgba) || rgba.empty()) {
        std::fprintf(stderr, "autoplay: no frame to read for %s\n", file.c_str());
        return false;
    }
    CCImage image;
    if (!image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()), CCImage::kFmtRawData,
                                 device->getWindowWidth(), device->getWindowHeight()) ||
        !image.saveToFile(file.c_str(), true)) {
        std::fprintf(stderr, "autoplay: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

double peakRssMegabytes() {
    struct rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

/** The class of the running scene's topmost layer ("GameStart", "HelloWorld_AA", ...). */
std::string runningSceneName() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCArray* children = scene ? scene->getChildren() : NULL;
    if (!children || children->count() == 0)
        return scene ? "CCScene" : "";
    return autoplayClassName(children->objectAtIndex(0));
}

/**
 * Store pages are checked as on the desktop, but a headless run never starts the desktop's browser:
 * the page is only logged (the summary's platform list has each openURL).
 */
void installHeadlessUrlOpener() {
    PlatformServices::instance().setUrlOpener(
        std::make_shared<DesktopUrlOpener>(currentSettings().storeWebHost, [](const std::string& page) {
            CCLOG("autoplay: not opened in a headless run: %s", page.c_str());
            return true;
        }));
}

/** The pin game running at the end, if it is the running scene's game. */
HelloWorld_AA* runningPinGame() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCArray* children = scene ? scene->getChildren() : NULL;
    return children && children->count() > 0 ? dynamic_cast<HelloWorld_AA*>(children->objectAtIndex(0))
                                             : NULL;
}

/** Holds the first frame until the configuration reply has been handled (or the wait limit passes). */
void waitForConfig() {
    const auto started = std::chrono::steady_clock::now();
    while (AppDelegate::isConfigRequestPending()) {
        if (std::chrono::steady_clock::now() - started > std::chrono::duration<double>(s_configWaitLimit)) {
            std::fprintf(stderr, "onetap-autoplay: no configuration reply after %.0f s; going on\n",
                         s_configWaitLimit);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Delivers a finished reply (the HTTP client's timer) without advancing any game.
        CCDirector::sharedDirector()->getScheduler()->update(0);
    }
}

/** Sends the life-cycle events of the interruptions that start or end before this frame. */
class Interruptions {
public:
    Interruptions(const std::vector<ScheduledInterruption>& list, double dt) {
        for (const ScheduledInterruption& interruption : list) {
            const int frames = static_cast<int>(interruption.seconds / dt + 0.999);
            m_events.push_back({interruption.frame, interruption.background, true});
            m_events.push_back({interruption.frame + frames, interruption.background, false});
        }
    }

    void beforeFrame(int frame) {
        for (const Event& event : m_events) {
            if (event.frame != frame)
                continue;
            if (event.starts) {
                dispatchLifecycleEvent(LifecycleEvent::WillResignActive);
                if (event.background)
                    dispatchLifecycleEvent(LifecycleEvent::DidEnterBackground);
            } else {
                if (event.background)
                    dispatchLifecycleEvent(LifecycleEvent::WillEnterForeground);
                dispatchLifecycleEvent(LifecycleEvent::DidBecomeActive);
            }
        }
    }

private:
    struct Event {
        int frame;
        bool background;
        bool starts;
    };
    std::vector<Event> m_events;
};

/** Monotonic nanoseconds, comparable across the processes of one machine. */
long long monotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

/** CPU time this thread has used, in milliseconds: a frame's cost whatever else the machine runs. */
double threadCpuMilliseconds() {
    timespec used;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

/** When a benchmark started this process at ONETAP_BENCH_START_NS: the milliseconds since; else -1. */
double millisecondsSinceBenchStart() {
    const char* start = std::getenv("ONETAP_BENCH_START_NS");
    if (!start || !*start)
        return -1;
    return static_cast<double>(monotonicNanoseconds() - std::atoll(start)) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    AutoplayOptions options;
    std::string error;
    bool taken = parseAutoplayOptions(argc, argv, options, error);
    if (taken && options.hasLevel) {
        error = commandLineLevelRefusal(options.game);
        taken = error.empty();
    }
    if (!taken) {
        if (!error.empty())
            std::fprintf(stderr, "onetap-autoplay: %s\n", error.c_str());
        std::fputs(g_autoplayUsage, stderr);
        return error.empty() ? 0 : 2;
    }

    // Saved data goes to the given dir or a folder of the run's own (gone when main returns), never to
    // the player's own.
    std::unique_ptr<AutoplayDataDir> ownDataDir;
    if (options.dataDir.empty())
        ownDataDir = std::make_unique<AutoplayDataDir>("onetap-autoplay");
    const std::string dataDir = ownDataDir ? ownDataDir->path() : options.dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "onetap-autoplay: cannot make a data dir\n");
        return 1;
    }
    setenv("ONETAP_DATA_DIR", dataDir.c_str(), 1);
    if (!options.language.empty())
        setenv("ONETAP_LANGUAGE", options.language.c_str(), 1);

    const unsigned int seed = options.hasSeed ? options.seed : static_cast<unsigned int>(std::time(NULL));
    srand(seed);
    if (options.hasSeed)
        setRandomSeedOverride(seed); // the games' own srand(time(0)) at init
    scriptRandomDraws(options.randomDraws);

    AppDelegate application;
    if (options.game != 0)
        openOnCommandLineGame("onetap-autoplay", options.game, options.level);
    AppController* controller = AppController::shared();
    AppController::LaunchOptions launch;
    launch.headless = true;
    launch.headlessWidth = options.windowWidth;
    launch.headlessHeight = options.windowHeight;
    if (options.hasNow) {
        const std::time_t now = options.now;
        launch.now = [now]() { return now; };
    }
    if (!controller->prepareLaunch(launch))
        return 1; // the launch said why in its own line
    installHeadlessUrlOpener();
    CCDirector* director = CCDirector::sharedDirector();
    // Director time follows the fixed dt, whatever the wall clock does.
    double clockSeconds = 0;
    director->setClock([&clockSeconds]() { return clockSeconds; });
    auto observer = std::make_unique<AutoplayObserver>(controller->viewController());
    application.applicationDidFinishLaunching();
    if (options.waitConfig)
        waitForConfig();

    const int refused = commandLineGameRefusal();
    if (refused) {
        observer.reset();
        controller->shutDownForExit();
        return refused;
    }

    AutoplayTouches touches(options, seed);
    if (const GameRecord* record = options.game != 0 ? findGame(options.game) : NULL)
        touches.setDragAim(record->monkeyDrag); // a game played by dragging aims as a careless player
    Interruptions interruptions(options.interruptions, options.dt);
    AutoplaySummary summary;
    summary.game = options.game;
    summary.frameMs.reserve(options.frames);
    summary.frameCpuMs.reserve(options.frames);
    int shotFailures = 0;
    // Answers to the callback URLs, filled on the main thread when the frame's queue is drained.
    auto urls = std::make_shared<std::vector<SeenUrl>>();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    for (int frame = 0; frame < options.frames; ++frame) {
        observer->setFrame(frame);
        interruptions.beforeFrame(frame);
        for (const ScheduledSize& resize : options.resizes) {
            if (resize.frame == frame)
                controller->window()->resizeWindow(resize.width, resize.height);
        }
        // A player's touches are handled within the frame they land in: their cost counts in it.
        auto started = std::chrono::steady_clock::now();
        const double cpuStarted = threadCpuMilliseconds();
        touches.beforeFrame(frame);
        // Keys go where the keyboard's go: into SDL's queue, handed on by this frame's event poll.
        for (const ScheduledKey& key : options.keys) {
            if (key.frame == frame)
                CCSDLRenderDevice::queueKeyPress(key.keyCode);
        }
        for (const ScheduledUrl& url : options.urls) {
            if (url.frame == frame) {
                const std::string address = url.url;
                controller->postCallbackUrl(address, [urls, frame, address](bool handled) {
                    urls->push_back(SeenUrl{frame, address, handled});
                });
            }
        }

        // What this frame's input set off locally (a picked photo made ready, ...) is in this frame. Its
        // main-thread part counts in the frame's CPU time; its wall time counts nowhere, since a window
        // never waits for the worker.
        const auto backgroundStarted = std::chrono::steady_clock::now();
        MainThreadQueue::instance().finishBackgroundWork();
        started += std::chrono::steady_clock::now() - backgroundStarted;
        if (!view->pollEvents()) // window events and the main-thread queue; false once asked to quit
            break;
        clockSeconds += options.dt;
        // Frame times count the frames the director draws: while a full-window overlay holds the game
        // its frame loop stands still, and those empty frames would pull the median towards zero.
        const bool drawing = director->isAnimating();
        director->runOneFrame(static_cast<float>(options.dt));
        ++summary.frames;
        if (drawing) {
            summary.frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                    .count());
            summary.frameCpuMs.push_back(threadCpuMilliseconds() - cpuStarted);
        }
        if (frame == 0)
            summary.launchMs = millisecondsSinceBenchStart();

        for (const ScheduledShot& shot : options.shots) {
            if (shot.frame == frame && !saveShot(controller->window(), shot.file))
                ++shotFailures;
        }
        for (const ScheduledShot& tree : options.trees) {
            if (tree.frame == frame && !writeNodeTree(director->getRunningScene(), tree.file))
                ++shotFailures;
        }
        observer->observeFrame();
        if (options.untilPanel && !observer->panels().empty())
            break;
    }

    summary.panels = observer->panels();
    summary.boxes = observer->boxes();
    summary.calls = observer->calls();
    summary.sounds = observer->sounds();
    summary.events = observer->events();
    summary.urls = *urls;
    const GameRecord* startGame = findStartScreenGame();
    const int bestGame = !summary.panels.empty()
                             ? summary.panels.back().gameId
                             : (options.game == 0 ? (startGame ? startGame->gameId : 0) : options.game);
    const char* bestKey = bestGame >= 0 && bestGame < kGameIdSlots ? g_maxLevelKeys[bestGame] : NULL;
    summary.hasBest = bestKey != NULL;
    summary.best = bestKey ? CCUserDefault::sharedUserDefault()->getIntegerForKey(bestKey, 0) : 0;
    summary.peakRssMb = peakRssMegabytes();
    summary.scene = runningSceneName();
    if (HelloWorld_AA* pinGame = runningPinGame()) {
        summary.hasLevel = true;
        summary.level = pinGame->getLevel();
    }
    summary.levels = aaLevelCount();
    summary.gameOvers = GameOverLayer::getGameOverCount();

    observer.reset();
    CCUserDefault::sharedUserDefault()->flush();
    controller->shutDownForExit();

    std::printf("%s\n", options.json ? autoplayJson(summary).c_str() : autoplayText(summary).c_str());
    std::fflush(stdout);
    return shotFailures > 0 ? 1 : 0;
}
