/*
 * Keeps, for each target, a list of retained actions and steps them all on update. addAction
 * creates a target's entry on first use, and every removal goes through removeActionAt. An entry
 * whose last action goes is dropped through dropEntry, releasing its target. Removals made while
 * an action is stepping are safe because of three things shared with stepEntry: m_pCurrentTarget,
 * the entry's actionIndex, and the salvage flag. An emptied entry that is being walked is kept
 * until its walk ends, then dropped by stepEntry.
 */
#include "actions/CCActionManager.h"

#include "actions/CCAction.h"
#include "base/CCSet.h"
#include "nodes/CCNode.h"

NS_CC_BEGIN

CCActionManager::CCActionManager() : m_pCurrentTarget(NULL) {}

CCActionManager::~CCActionManager() {
    // Dropping every entry releases every retained target and action; stop() is not called on any
    // of them.
    removeAllActions();
}

CCActionManager::TargetEntry* CCActionManager::findEntry(const CCObject* pTarget) {
    return m_targets.find(pTarget);
}

void CCActionManager::addAction(CCAction* pAction, CCNode* pTarget, bool paused) {
    if (!pAction || !pTarget) {
        CCLOG("CCActionManager::addAction: action and target must not be NULL");
        return;
    }
    // The first action for a target creates its entry, so `paused` only counts at that moment;
    // later calls keep the entry's existing paused state.
    TargetEntry* entry = findEntry(pTarget);
    if (!entry) {
        entry = new TargetEntry();
        entry->target = pTarget;
        entry->actionIndex = 0;
        entry->currentAction = NULL;
        entry->currentActionSalvaged = false;
        entry->paused = paused;
        // The target stays retained for as long as its entry is listed; dropEntry releases it.
        pTarget->retain();
        m_targets.add(entry);
    }
    // A duplicate is detected by pointer before it is retained or started, so a repeated add has
    // no effect at all.
    for (CCAction* action : entry->actions) {
        if (action == pAction) {
            CCLOG("CCActionManager::addAction: this action is already running on the target");
            return;
        }
    }
    pAction->retain();
    entry->actions.push_back(pAction);
    // The action is started as soon as it is added. If this happens during update, for this target
    // or a later one, the walk steps it in the same frame.
    pAction->startWithTarget(pTarget);
}

void CCActionManager::removeActionAt(TargetEntry* entry, int index) {
    CCAction* action = entry->actions[index];
    // The extra retain is taken only once per step, even if the same action is removed again in
    // the same step. stepEntry undoes it after step() returns.
    if (action == entry->currentAction && !entry->currentActionSalvaged) {
        // Keep the action being stepped alive until its step returns.
        action->retain();
        entry->currentActionSalvaged = true;
    }
    entry->actions.erase(entry->actions.begin() + index);
    action->release();
    // Shifting actionIndex back keeps the walk in step after an erase at or before the current
    // position. Example: actions [A,B,C], stepping B at index 1, B removes A. actionIndex becomes
    // 0, the list is [B,C], and the loop's ++ lands on C at index 1.
    if (entry->actionIndex >= index) {
        entry->actionIndex -= 1;
    }
    // An entry emptied while it is being walked is not dropped here; stepEntry drops it once its
    // walk ends.
    if (entry->actions.empty() && entry != m_pCurrentTarget) {
        dropEntry(entry);
    }
}

void CCActionManager::dropEntry(TargetEntry* entry) {
    // A dropped entry has a NULL target, so this makes a second drop of the same entry return at
    // once.
    if (!entry->target) {
        return;
    }
    for (CCAction* action : entry->actions) {
        action->release();
    }
    entry->actions.clear();
    // The target's retain taken in addAction is given back here.
    m_targets.drop(entry)->release();
}

void CCActionManager::removeAllActions() {
    for (CCObject* target : m_targets.targets()) {
        removeAllActionsFromTarget(target);
    }
}

void CCActionManager::removeAllActionsFromTarget(CCObject* pTarget) {
    if (!pTarget) {
        return;
    }
    TargetEntry* entry = findEntry(pTarget);
    // The loop removes from the back and checks the entry again on every pass. That way it stops
    // as soon as removeActionAt has dropped the entry, and never touches it afterwards.
    while (entry && findEntry(pTarget) == entry && !entry->actions.empty()) {
        removeActionAt(entry, (int)entry->actions.size() - 1);
    }
}

void CCActionManager::removeAction(CCAction* pAction) {
    if (!pAction) {
        return;
    }
    // The entry is looked up by the action's original target, so an action that is not in that
    // target's list is left alone.
    TargetEntry* entry = findEntry(pAction->getOriginalTarget());
    if (!entry) {
        return;
    }
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] == pAction) {
            removeActionAt(entry, (int)i);
            return;
        }
    }
}

void CCActionManager::removeActionByTag(unsigned int tag, CCObject* pTarget) {
    TargetEntry* entry = findEntry(pTarget);
    if (!entry) {
        return;
    }
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        // Only the first match in run order is removed, even if several actions share the tag.
        if (entry->actions[i]->getTag() == (int)tag) {
            removeActionAt(entry, (int)i);
            return;
        }
    }
}

CCAction* CCActionManager::getActionByTag(unsigned int tag, CCObject* pTarget) {
    TargetEntry* entry = findEntry(pTarget);
    if (!entry) {
        return NULL;
    }
    for (CCAction* action : entry->actions) {
        if (action->getTag() == (int)tag) {
            return action;
        }
    }
    return NULL;
}

unsigned int CCActionManager::numberOfRunningActionsInTarget(CCObject* pTarget) {
    TargetEntry* entry = findEntry(pTarget);
    return entry ? (unsigned int)entry->actions.size() : 0;
}

void CCActionManager::pauseTarget(CCObject* pTarget) {
    if (TargetEntry* entry = findEntry(pTarget)) {
        entry->paused = true;
    }
}

void CCActionManager::resumeTarget(CCObject* pTarget) {
    if (TargetEntry* entry = findEntry(pTarget)) {
        entry->paused = false;
    }
}

CCSet* CCActionManager::pauseAllRunningActions() {
    CCSet* paused = CCSet::create();
    for (CCObject* target : m_targets.targets()) {
        TargetEntry* entry = m_targets.find(target);
        // Only targets that were running are added to the set. Passing that set to resumeTargets
        // therefore leaves already-paused targets paused.
        if (!entry->paused) {
            entry->paused = true;
            paused->addObject(target);
        }
    }
    return paused;
}

void CCActionManager::resumeTargets(CCSet* targetsToResume) {
    if (!targetsToResume) {
        return;
    }
    for (CCSetIterator it = targetsToResume->begin(); it != targetsToResume->end(); ++it) {
        resumeTarget(*it);
    }
}

void CCActionManager::update(float dt) {
    // Targets that get their first action during the walk are stepped too.
    m_targets.walk([this, dt](TargetEntry* entry) { stepEntry(entry, dt); });
}

void CCActionManager::stepEntry(TargetEntry* entry, float dt) {
    // The previous current target is saved and restored, so m_pCurrentTarget is correct again
    // after this entry's walk.
    TargetEntry* previousTarget = m_pCurrentTarget;
    m_pCurrentTarget = entry;
    if (!entry->paused) {
        // The loop index lives in the entry so that removeActionAt can shift it while an action is
        // stepping.
        for (entry->actionIndex = 0; entry->actionIndex < (int)entry->actions.size(); ++entry->actionIndex) {
            CCAction* action = entry->actions[entry->actionIndex];
            entry->currentAction = action;
            entry->currentActionSalvaged = false;
            action->step(dt);
            // The salvage flag means removeActionAt took an extra retain for this action;
            // releasing it here may free the action.
            if (entry->currentActionSalvaged) {
                // Removed during its own step: its last reference was ours.
                entry->currentAction = NULL;
                action->release();
            } else if (action->isDone()) {
                action->stop();
                // currentAction is cleared before removeAction so that removeActionAt does not
                // take a salvage retain. Here nothing would release that retain.
                entry->currentAction = NULL;
                removeAction(action);
            }
            entry->currentAction = NULL;
            if (!entry->target) {
                break;
            }
        }
    }
    m_pCurrentTarget = previousTarget;
    // An entry emptied during its walk, or a paused entry with no actions, is dropped now that it
    // is no longer current.
    if (entry->target && entry->actions.empty()) {
        dropEntry(entry);
    }
}

NS_CC_END
