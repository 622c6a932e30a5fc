// The process entry of the desktop game: the one engine application, then the launch.
#include <cstring>
#include <string>

#include "cocos2d.h"

#include "platform/AppController.h"
#include "shell/AppDelegate.h"
#include "platform/MainThreadQueue.h"

// The one engine application of the run; constructed before main, which registers it as the
// engine's shared application.
static AppDelegate s_appDelegate;

int main(int argc, char** argv) {
    // A callback URL given on the command line (the desktop's URL handler starts the game that way)
    // reaches the sharing client on the first loop iteration, once the launch is done.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.find("://") == std::string::npos) {
            CCLOG("launch: argument ignored (only callback URLs are taken)");
            continue;
        }
        AppController::shared()->postCallbackUrl(argument);
    }

    AppController* controller = AppController::shared();
    const bool ran = controller->didFinishLaunching(AppController::LaunchOptions());
    controller->shutDownForExit();
    return ran ? 0 : 1;
}
