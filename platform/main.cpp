// The process entry of the desktop game: the one engine application, then the launch.
#include <charconv>
#include <cstdio>
#include <string>

#include "cocos2d.h"

#include "platform/AppController.h"
#include "platform/CommandLineGame.h"
#include "shell/AppDelegate.h"
#include "platform/MainThreadQueue.h"

USING_NS_CC;

// The one engine application of the run; constructed before main, which registers it as the
// engine's shared application.
static AppDelegate s_appDelegate;

namespace {

const char* const s_usage = "usage: onetap [--game ID [--level N]] [CALLBACK-URL]...\n";

/** A whole number from minimum to maximum, nothing else. */
bool readNumber(const std::string& text, int minimum, int maximum, int& value) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, parsed);
    if (text.empty() || read.ec != std::errc() || read.ptr != end || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // --game opens that game (0: the start screen) over the start screen, --level the pin game's level. A
    // callback URL (the desktop's URL handler starts the game that way) reaches the sharing client on the
    // first loop iteration, once the launch is done.
    int gameId = 0;
    int level = 1;
    bool gameGiven = false;
    bool levelGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--game" || argument == "--level") {
            const bool game = argument == "--game";
            if (i + 1 >= argc ||
                !readNumber(argv[++i], game ? 0 : 1, game ? 99 : 1000000, game ? gameId : level)) {
                std::fprintf(stderr, "onetap: %s takes a whole number\n%s", argument.c_str(), s_usage);
                return kRefusedGameExitCode;
            }
            (game ? gameGiven : levelGiven) = true;
            continue;
        }
        if (argument.find("://") == std::string::npos) {
            CCLOG("launch: argument ignored (only --game, --level and callback URLs are taken)");
            continue;
        }
        AppController::shared()->postCallbackUrl(argument);
    }
    if (levelGiven && !gameGiven) {
        std::fprintf(stderr, "onetap: --level needs --game\n%s", s_usage);
        return kRefusedGameExitCode;
    }

    int exitCode = 0;
    if (gameId != 0) {
        openOnCommandLineGame("onetap", gameId, level);
        MainThreadQueue::instance().post([&exitCode]() {
            exitCode = commandLineGameRefusal();
            if (exitCode != 0)
                CCEGLView::sharedOpenGLView()->end();
        });
    }

    AppController* controller = AppController::shared();
    const bool ran = controller->didFinishLaunching(AppController::LaunchOptions());
    controller->shutDownForExit();
    return ran ? exitCode : 1;
}
