// Alerts: a title, a message and buttons above the game, on the root view controller's modal stack.
#ifndef ONETAP_PLATFORM_ALERTVIEW_H
#define ONETAP_PLATFORM_ALERTVIEW_H

#include <functional>
#include <string>
#include <vector>

/**
 * One alert. Button index 0 is the cancel button (Escape presses it; Enter too when it is the only
 * button), the others follow from 1.
 */
struct AlertSpec {
    std::string title;
    std::string message;
    std::string cancelButton;
    std::vector<std::string> otherButtons;
    int tag = 0;
    /** Called with the alert's tag and the pressed button's index, once the alert is gone (may be empty). */
    std::function<void(int tag, int buttonIndex)> clicked;
};

/**
 * Shows the alert on the main thread: at once when called there, else from the main loop. Logged and
 * dropped when there is no root view controller.
 */
void showAlert(const AlertSpec& spec);

#endif
