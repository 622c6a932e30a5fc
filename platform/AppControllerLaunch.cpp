// The application delegate's launch sequence, its life-cycle answers and its callback URLs.
#include "platform/AppController.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "render/CCSDLRenderDevice.h"
#include "text/CCTextRasterizer.h"
#include "SimpleAudioEngine.h"

#include "shell/Config.h"
#include "shell/GameRegistry.h"
#include "games/GameList.h"
#include "platform/DesktopBridge.h"
#include "platform/DesktopLifecycle.h"
#include "platform/DesktopServices.h"
#include "platform/DesktopWindow.h"
#include "platform/GameKitHelper.h"
#include "platform/LogSink.h"
#include "platform/MainThreadQueue.h"
#include "platform/PlatformServices.h"
#include "platform/ResourceCheck.h"
#include "platform/RootViewController.h"
#include "platform/StoreLinks.h"
#include "shell/Settings.h"
#include "platform/WorkHours.h"

USING_NS_CC;

namespace {

const char* const s_windowTitle = "onetap";

// Holds the configured store id for the whole run (g_appStoreId points into it).
std::string s_storeId;

// The settings' store id becomes the system's own store id; anything but decimal digits is refused,
// since it goes into store links.
void applyStoreId(const Settings& settings) {
    if (settings.storeId.empty())
        return;
    if (!isDecimalDigits(settings.storeId)) {
        CCLOG("settings: store id is not decimal digits; placeholder store id kept");
        return;
    }
    s_storeId = settings.storeId;
    g_appStoreId = s_storeId.c_str();
}

// Keeps every shared library loaded so far in the process until it ends. The GL driver and other
// libraries SDL loads at run time keep process-wide tables (Mesa's dispatch names, say) reachable only
// from their own data; unloading them at exit would gain nothing and leave that memory to the leak
// checker as lost.
void keepLoadedLibrariesUntilExit() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* list) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(list)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

// ------------------------------------------------------------------------------------------------ launch

bool AppController::didFinishLaunching(const LaunchOptions& options) {
    if (!prepareLaunch(options))
        return false;
    CCApplication* application = CCApplication::sharedApplication();
    if (!application) {
        CCLOG("launch: no engine application to run");
        return false;
    }
    application->run();
    return true;
}

bool AppController::prepareLaunch(const LaunchOptions& options) {
    // The log sink comes first, so that no line of the launch can show a secret.
    const Settings settings = currentSettings();
    installLogSink(settings.secrets());
    applyStoreId(settings);
    if (!launchResourcesPresent())
        return false;

    // 1-2. The window and the game's GL view (the device sets the view's frame to its drawable size).
    if (!m_window && options.headless) {
        const bool sized = options.headlessWidth > 0 && options.headlessHeight > 0;
        m_window = openOffscreenView(sized ? WindowSize{options.headlessWidth, options.headlessHeight}
                                           : defaultOffscreenSize());
    } else if (!m_window) {
        m_window = openGameWindow(s_windowTitle);
    }
    if (!m_window)
        return false;
    CCRenderDevice::setCurrent(m_window);

    // 3-4. The root view controller carries the view and draws its overlays above the game.
    if (!m_viewController)
        m_viewController = new RootViewController();
    m_viewController->attachToDirector();

    // The view's event pump, then the work of every loop iteration.
    CCSDLRenderDevice* device = m_window;
    CCEGLView::sharedOpenGLView()->setEventPoller([this, device]() {
        bool running = true;
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!device->handleEvent(event))
                running = false;
            if (event.type == SDL_WINDOWEVENT)
                dispatchLifecycleEvent(lifecycleEventForWindowEvent(event.window.event));
            if (event.type == SDL_DROPFILE && event.drop.file) {
                PlatformServices::instance().photoPicker().fileDropped(event.drop.file);
                SDL_free(event.drop.file);
            }
        }
        runLoopIteration();
        return running;
    });

    // 5-8. The platform services, then advertising and sharing (a status bar does not exist on the
    // desktop). The game service helper reads its availability afresh.
    installDesktopServices(settings);
    installDesktopBridge();
    setUpAdvertising(settings);
    setUpSharing(settings);
    GameKitHelper::sharedGameKitHelper()->init();
    // Every game joins the registry before the engine runs (the launch runs their launch steps).
    registerAllGames();

    // 9. The work-hours flag, before the engine runs and so before the configuration request.
    const std::time_t now = options.now ? options.now() : std::time(NULL);
    g_isWorkTime = workTimeFlagAt(now);
    return true;
}

void AppController::runLoopIteration() {
    MainThreadQueue::instance().drain();
    if (m_viewController)
        m_viewController->refreshTouchGuard();
}

void AppController::shutDown() {
    CCEGLView::sharedOpenGLView()->setEventPoller(CCEGLView::EventPoller());
    // The photo work and the analyses end first, at once: the photo work is called off (what it would
    // still show or say is dropped, a half-written "test.png" removed) and the requests abandoned. The
    // services let go of their views (banner, overlays) while the root view controller is there.
    m_photoStop->store(true);
    waitForPickedPhotos();
    abandonFaceAnalyses();
    m_photoStop = std::make_shared<PhotoStop>(false);
    PlatformServices::instance().resetToDefaults();
    delete m_viewController;
    m_viewController = nullptr;
    delete m_window; // also stops being the current render device
    m_window = nullptr;
}

void AppController::shutDownForExit() {
    applicationWillTerminate();
    // The HTTP worker stops first (replies not handled yet are dropped), then the last scene leaves
    // the stage and each game frees what its launch step made.
    extension::CCHttpClient::destroyInstance();
    CCDirector::sharedDirector()->purgeDirector();
    runGameExitSteps();
    // The engine's caches let go of their textures while the view that made them is still open.
    CCLabelBMFont::purgeCachedData();
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    keepLoadedLibrariesUntilExit();
    shutDown();
    CocosDenshion::SimpleAudioEngine::end(); // sounds freed, the audio device closed
    ccCloseFonts();
    SDL_Quit();
}

// ------------------------------------------------------------------------------------------------ life cycle

void AppController::applicationWillResignActive() {
    CCDirector::sharedDirector()->pause();
}

void AppController::applicationDidBecomeActive() {
    PlatformServices::instance().sharingClient().applicationDidBecomeActive();
    CCDirector::sharedDirector()->resume();
}

void AppController::applicationDidEnterBackground() {
    if (CCApplication* application = CCApplication::sharedApplication())
        application->applicationDidEnterBackground();
}

void AppController::applicationWillEnterForeground() {
    if (CCApplication* application = CCApplication::sharedApplication())
        application->applicationWillEnterForeground();
}

bool AppController::handleOpenURL(const std::string& url) {
    return PlatformServices::instance().sharingClient().handleOpenURL(url);
}

void AppController::postCallbackUrl(const std::string& url, std::function<void(bool)> handled) {
    MainThreadQueue::instance().post([this, url, handled]() {
        const bool recognised = handleOpenURL(url);
        if (!recognised)
            CCLOG("launch: callback URL not recognised");
        if (handled)
            handled(recognised);
    });
}
