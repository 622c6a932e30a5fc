// Internal to engine/actions: the one two-phase factory every action's create() goes through.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONCREATE_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONCREATE_H

#include "base/CCObject.h"

NS_CC_BEGIN

/** new, then init(action); autoreleased on success, deleted and NULL when init returns false. */
template <typename Action, typename Init> Action* ccCreateAction(Init init) {
    Action* action = new Action();
    if (!init(action)) {
        delete action;
        return NULL;
    }
    action->autorelease();
    return action;
}

NS_CC_END

#endif
