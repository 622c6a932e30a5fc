// onetap-autoplay: runs one game headless, the way a player would, and reports.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "cocos-ext.h"
#include "render/CCSDLRenderDevice.h"

#include "platform/AppController.h"
#include "shell/AppDelegate.h"
#include "tests/support/DesignTouches.h"
#include "tests/support/TempDir.h"
#include "tools/autoplay/AutoplayOptions.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/GameTables.h"
#include "shell/GameRegistry.h"

USING_NS_CC;

namespace {

struct PanelSeen {
    bool seen = false;
    int gameId = 0;
    bool failed = false;
    int score = 0;
};

void tapAt(float x, float y) {
    onetap_test::sendDesignTouch(onetap_test::TouchPhase::Began, 0, x, y);
    onetap_test::sendDesignTouch(onetap_test::TouchPhase::Ended, 0, x, y);
}

bool saveShot(CCSDLRenderDevice* device, const std::string& file) {
    std::vector<unsigned char> rgba;
    if (!device->readPixels(rgba) || rgba.empty()) {
        std::fprintf(stderr, "autoplay: no frame to read for %s\n", file.c_str());
        return false;
    }
    CCImage image;
    if (!image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()), CCImage::kFmtRawData,
                                 device->getFrameWidth(), device->getFrameHeight()) ||
        !image.saveToFile(file.c_str(), true)) {
        std::fprintf(stderr, "autoplay: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

/** The game the start button leads to (the pin game), or 0. */
int startScreenGameId() {
    const GameRecord* record = findStartScreenGame();
    return record ? record->gameId : 0;
}

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * (values.size() - 1) + 0.5));
    return values[index];
}

double peakRssMegabytes() {
    struct rusage usage;
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return usage.ru_maxrss / 1024.0; // kilobytes on Linux
}

} // namespace

int main(int argc, char** argv) {
    AutoplayOptions options;
    std::string error;
    if (!parseAutoplayOptions(argc, argv, options, error)) {
        if (!error.empty())
            std::fprintf(stderr, "onetap-autoplay: %s\n", error.c_str());
        std::fputs(g_autoplayUsage, stderr);
        return error.empty() ? 0 : 2;
    }

    // Saved data goes to the given dir or a temp dir, never to the player's own.
    const bool ownDataDir = options.dataDir.empty();
    const std::string dataDir = ownDataDir ? onetap_test::makeTempDir("onetap-autoplay") : options.dataDir;
    if (dataDir.empty()) {
        std::fprintf(stderr, "onetap-autoplay: cannot make a data dir\n");
        return 1;
    }
    setenv("ONETAP_DATA_DIR", dataDir.c_str(), 1);

    const unsigned int seed = options.hasSeed ? options.seed : static_cast<unsigned int>(std::time(NULL));
    srand(seed);
    if (options.hasSeed)
        setRandomSeedOverride(seed); // the games' own srand(time(0)) at init
    std::mt19937 monkeyRandom(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    AppDelegate application;
    AppController* controller = AppController::shared();
    AppController::LaunchOptions launch;
    launch.headless = true;
    if (!controller->prepareLaunch(launch)) {
        std::fprintf(stderr, "onetap-autoplay: no offscreen view\n");
        return 1;
    }
    CCDirector* director = CCDirector::sharedDirector();
    // Director time follows the fixed dt, whatever the wall clock does.
    double clockSeconds = 0;
    director->setClock([&clockSeconds]() { return clockSeconds; });
    application.applicationDidFinishLaunching();

    if (options.game != 0 && !startGameScene(options.game, options.level)) {
        std::fprintf(stderr, "onetap-autoplay: no game with id %d\n", options.game);
        director->purgeDirector();
        controller->shutDown();
        return 2;
    }

    std::vector<double> frameMs;
    frameMs.reserve(options.frames);
    PanelSeen panel;
    GameOverLayer* lastPanel = NULL;
    int shotFailures = 0;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    for (int frame = 0; frame < options.frames; ++frame) {
        for (const ScheduledTap& tap : options.taps) {
            if (tap.frame == frame)
                tapAt(tap.x, tap.y);
        }
        if (options.monkey > 0 && unit(monkeyRandom) < options.monkey) {
            const CCPoint origin = director->getVisibleOrigin();
            const CCSize size = director->getVisibleSize();
            const float x = origin.x + static_cast<float>(unit(monkeyRandom)) * size.width;
            const float y = origin.y + static_cast<float>(unit(monkeyRandom)) * size.height;
            tapAt(x, y);
        }

        const auto started = std::chrono::steady_clock::now();
        if (!view->pollEvents()) // window events and the main-thread queue; false once asked to quit
            break;
        clockSeconds += options.dt;
        director->runOneFrame(static_cast<float>(options.dt));
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());

        for (const ScheduledShot& shot : options.shots) {
            if (shot.frame == frame && !saveShot(controller->window(), shot.file))
                ++shotFailures;
        }
        // The latest panel counts: a replay from the panel starts a new game, which may end in another.
        GameOverLayer* current = GameOverLayer::findIn(director->getRunningScene());
        if (current && current != lastPanel) {
            panel.seen = true;
            panel.gameId = current->getGameId();
            panel.failed = current->isFailed();
            panel.score = current->getScore();
        }
        lastPanel = current;
    }

    const int framesRun = static_cast<int>(frameMs.size());
    const int bestGame = panel.seen ? panel.gameId : (options.game == 0 ? startScreenGameId() : options.game);
    const char* bestKey = bestGame >= 0 && bestGame < kGameIdSlots ? g_maxLevelKeys[bestGame] : NULL;
    const std::string best =
        bestKey ? std::to_string(CCUserDefault::sharedUserDefault()->getIntegerForKey(bestKey, 0)) : "null";

    char summary[512];
    std::snprintf(summary, sizeof(summary),
                  "{\"game\":%d,\"frames\":%d,\"panel\":%s,\"failed\":%s,\"score\":%s,\"best\":%s,"
                  "\"frame_ms\":{\"median\":%.3f,\"p99\":%.3f,\"max\":%.3f},\"peak_rss_mb\":%.1f}",
                  options.game, framesRun, panel.seen ? "true" : "false",
                  panel.seen ? (panel.failed ? "true" : "false") : "null",
                  panel.seen ? std::to_string(panel.score).c_str() : "null", best.c_str(),
                  percentile(frameMs, 0.5), percentile(frameMs, 0.99),
                  frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end()),
                  peakRssMegabytes());

    CCUserDefault::sharedUserDefault()->flush();
    extension::CCHttpClient::destroyInstance();
    director->purgeDirector();
    controller->shutDown();
    if (ownDataDir)
        onetap_test::removeTempDir(dataDir);

    if (options.json) {
        std::printf("%s\n", summary);
    } else {
        std::printf("game %d, %d frames: %s", options.game, framesRun,
                    panel.seen ? "result panel" : "no panel");
        if (panel.seen)
            std::printf(" (%s, score %d)", panel.failed ? "failed" : "won", panel.score);
        std::printf(", best %s, frame median %.3f ms, peak RSS %.1f MB\n", best.c_str(),
                    percentile(frameMs, 0.5), peakRssMegabytes());
    }
    std::fflush(stdout);
    return shotFailures > 0 ? 1 : 0;
}
