// The process entry of the desktop game: the one engine application, then the launch.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "cocos2d.h"

#include "platform/AppController.h"
#include "platform/CommandLineGame.h"
#include "platform/DesktopWindow.h"
#include "platform/MainThreadQueue.h"
#include "shell/AppDelegate.h"

USING_NS_CC;

// The one engine application of the run; constructed before main, which registers it as the
// engine's shared application.
static AppDelegate s_appDelegate;

namespace {

const char* const s_program = "onetap";
const char* const s_usage =
    "usage: onetap [--game ID [--level N]] [CALLBACK-URL]...\n"
    "  --game ID      opens the game of that id over the start screen (0: the start screen)\n"
    "  --level N      the pin game's level, with --game 12\n"
    "  CALLBACK-URL   scheme://... handed to the sharing client once the game runs\n"
    "  -h, --help     prints this usage\n"
    "exit codes: 0 played, 1 no display or the game cannot start, 2 a command line it does not take\n";

/** What the command line asks for. */
struct CommandLine {
    int gameId = 0;
    int level = 1;
    bool gameGiven = false;
    bool levelGiven = false;
    std::vector<std::string> callbackUrls;
};

/** A whole number, nothing else. */
bool readNumber(const std::string& text, int& value) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, parsed);
    if (text.empty() || read.ec != std::errc() || read.ptr != end)
        return false;
    value = parsed;
    return true;
}

/** Says why on stderr with the usage; the exit code of a command line the game does not take. */
int refuseCommandLine(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n%s", s_program, why.c_str(), s_usage);
    return kRefusedGameExitCode;
}

/**
 * Reads argv into commandLine: -1 when the game may go on, else the exit code (0 after the usage asked
 * for). Every option is checked here, before anything opens.
 */
int readCommandLine(int argc, char** argv, CommandLine& commandLine) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(s_usage, stdout);
            return 0;
        }
        if (argument == "--game" || argument == "--level") {
            const bool game = argument == "--game";
            bool& given = game ? commandLine.gameGiven : commandLine.levelGiven;
            if (given)
                return refuseCommandLine(argument + " is given twice");
            given = true;
            int& value = game ? commandLine.gameId : commandLine.level;
            if (i + 1 >= argc || !readNumber(argv[++i], value))
                return refuseCommandLine(argument + " takes a whole number");
            if (!game && value < 1)
                return refuseCommandLine("--level takes a whole number from 1");
            continue;
        }
        // NOTE: a URL's scheme starts with a letter, so nothing that starts with '-' is a callback URL.
        if (!argument.empty() && argument.front() == '-')
            return refuseCommandLine("unknown option " + argument);
        if (argument.find("://") == std::string::npos) {
            std::fprintf(stderr, "%s: %s ignored (only --game, --level and callback URLs are taken)\n",
                         s_program, argument.c_str());
            continue;
        }
        commandLine.callbackUrls.push_back(argument);
    }
    if (commandLine.levelGiven && !commandLine.gameGiven)
        return refuseCommandLine("--level needs --game");
    if (commandLine.levelGiven) {
        const std::string why = commandLineLevelRefusal(commandLine.gameId);
        if (!why.empty())
            return refuseCommandLine(why);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    // --game opens that game (0: the start screen) over the start screen, --level the pin game's level. A
    // callback URL (the desktop's URL handler starts the game that way) reaches the sharing client on the
    // first loop iteration, once the launch is done. Everything that can refuse the run does so before a
    // window opens: the command line (exit 2), the game it names, then the display (exit 1).
    CommandLine commandLine;
    const int refused = readCommandLine(argc, argv, commandLine);
    if (refused >= 0)
        return refused;
    if (commandLine.gameId != 0) {
        if (const int refusal =
                refuseCommandLineGameBeforeLaunch(s_program, commandLine.gameId, commandLine.level))
            return refusal;
    }
    if (!desktopDisplayNamed()) {
        std::fprintf(stderr, "%s: no display found (DISPLAY and WAYLAND_DISPLAY are not set); %s\n",
                     s_program, g_needsDesktopSession);
        return 1;
    }

    AppController* controller = AppController::shared();
    for (const std::string& url : commandLine.callbackUrls)
        controller->postCallbackUrl(url);
    int exitCode = 0;
    if (commandLine.gameId != 0) {
        openOnCommandLineGame(s_program, commandLine.gameId, commandLine.level);
        MainThreadQueue::instance().post([&exitCode]() {
            exitCode = commandLineGameRefusal();
            if (exitCode != 0)
                CCEGLView::sharedOpenGLView()->end();
        });
    }

    const bool ran = controller->didFinishLaunching(AppController::LaunchOptions());
    controller->shutDownForExit();
    return ran ? exitCode : 1;
}
