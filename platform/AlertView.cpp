/*
 * Builds an alert panel from an AlertSpec and presents it on the root view controller's modal
 * stack, always through the main-thread queue. The cancel button comes first and the other buttons
 * follow, so a button's index is its place in that list. A press dismisses the panel before the
 * spec's clicked callback hears the tag and index.
 */
#include "platform/AlertView.h"

#include "cocos2d.h"

#include "platform/AppController.h"
#include "platform/MainThreadQueue.h"
#include "platform/OverlayPanel.h"
#include "platform/RootViewController.h"

USING_NS_CC;

namespace {

const ccColor4B s_alertColour = {250, 250, 252, 235};

void presentAlert(const AlertSpec& spec) {
    RootViewController* root = AppController::shared()->viewController();
    OverlayPanel* alert = root ? OverlayPanel::create(s_alertColour) : NULL;
    if (!alert) {
        CCLOG("alert \"%s\" not shown: no view", spec.title.c_str());
        return;
    }
    alert->setTag(spec.tag);
    alert->setTitle(spec.title);
    alert->addLine(spec.message);
    std::vector<std::string> buttons;
    buttons.push_back(spec.cancelButton);
    buttons.insert(buttons.end(), spec.otherButtons.begin(), spec.otherButtons.end());
    for (size_t index = 0; index < buttons.size(); ++index) {
        const int buttonIndex = static_cast<int>(index);
        const int tag = spec.tag;
        const auto clicked = spec.clicked;
        // The closure captures copies of the index, tag and callback, not spec, which is a
        // reference. The root is looked up again when the button is pressed.
        alert->addButton(buttons[index], [alert, buttonIndex, tag, clicked]() {
            if (RootViewController* current = AppController::shared()->viewController())
                current->dismissModal(alert);
            if (clicked)
                clicked(tag, buttonIndex);
        });
    }
    // Escape answers as the cancel button; Enter only an alert with no other choice.
    alert->setCancelButton(0);
    if (buttons.size() == 1)
        alert->setDefaultButton(0);
    root->presentModal(alert);
}

} // namespace

void showAlert(const AlertSpec& spec) {
    // spec is copied into the task, so the caller's spec may go away before the alert shows.
    MainThreadQueue::runOnMainThread([spec]() { presentAlert(spec); });
}
