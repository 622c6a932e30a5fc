// Runs the actions of every node: stepped once per frame, first thing in the scheduler step.
#ifndef ONETAP_ENGINE_ACTIONS_CCACTIONMANAGER_H
#define ONETAP_ENGINE_ACTIONS_CCACTIONMANAGER_H

#include <map>
#include <vector>

#include "base/CCObject.h"
#include "base/CCTargetList.h"

NS_CC_BEGIN

class CCAction;
class CCNode;
class CCSet;

/**
 * Keeps, per target node, its running actions in run order. Each update walks the targets in the order
 * their action list was created; every action is stepped with dt, and one that is done afterwards is
 * stopped and removed in the same walk. Actions added during the walk to the current target or a later
 * one are stepped in that walk. Targets and actions are retained while listed; removing actions
 * (even the running one, or all of its target's) from inside an action callback is safe.
 */
class CC_DLL CCActionManager : public CCObject {
public:
    CCActionManager();
    ~CCActionManager();

    /**
     * Adds the action to the target's list and starts it at once (startWithTarget). `paused` applies when
     * the target's list is created. Adding an action already running on that target is ignored.
     */
    void addAction(CCAction* pAction, CCNode* pTarget, bool paused);
    /** Removes every action of every target (without calling stop()). */
    void removeAllActions();
    /** Removes the target's actions without calling stop(). */
    void removeAllActionsFromTarget(CCObject* pTarget);
    /** Removes that action (found through its original target) without calling stop(). */
    void removeAction(CCAction* pAction);
    /** Removes the target's first action with that tag, in run order. */
    void removeActionByTag(unsigned int tag, CCObject* pTarget);
    /** The target's first action with that tag in run order, or NULL. */
    CCAction* getActionByTag(unsigned int tag, CCObject* pTarget);
    /** Actions in the target's list (finished ones are already gone). */
    unsigned int numberOfRunningActionsInTarget(CCObject* pTarget);

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    /** Pauses every target that is not paused; returns them (autoreleased set). */
    CCSet* pauseAllRunningActions();
    /** Resumes each target of the set. */
    void resumeTargets(CCSet* targetsToResume);

    /** One walk over all actions (scheduled by the director at kCCPrioritySystem). */
    virtual void update(float dt);

private:
    struct TargetEntry {
        CCObject* target;               // retained; NULL once dropped (swept after the walk)
        std::vector<CCAction*> actions; // retained, run order
        int actionIndex;                // walk position, adjusted by removals
        CCAction* currentAction;        // the action being stepped
        bool currentActionSalvaged;     // currentAction was removed while stepping: released afterwards
        bool paused;                    // skipped while true
    };

    TargetEntry* findEntry(const CCObject* pTarget);
    void removeActionAt(TargetEntry* entry, int index);
    void dropEntry(TargetEntry* entry);
    void stepEntry(TargetEntry* entry, float dt);

    CCTargetList<TargetEntry> m_targets; // creation order, by target
    TargetEntry* m_pCurrentTarget;       // entry being walked
};

NS_CC_END

#endif
