// The per-frame clock of the engine: update entries by priority, then selector timers.
#ifndef ONETAP_ENGINE_NODES_CCSCHEDULER_H
#define ONETAP_ENGINE_NODES_CCSCHEDULER_H

#include <list>
#include <map>
#include <vector>

#include "base/CCObject.h"
#include "base/CCTargetList.h"
#include "base/ccTypes.h"

NS_CC_BEGIN

class CCScheduler;

// kCCPrioritySystem (the action manager's update priority) is in base/ccTypes.h.
/** Lowest priority a game should use. */
static const int kCCPriorityNonSystemMin = INT_MIN + 1;

/**
 * One scheduled selector of one target. The first update only initialises the timer (its dt is
 * discarded); later updates accumulate dt in float and fire as described on CCScheduler.
 */
class CC_DLL CCTimer : public CCObject {
public:
    CCTimer();

    /** Timer firing every `seconds` forever, without delay. Autoreleased. */
    static CCTimer* timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds = 0.0f);
    bool initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds, unsigned int nRepeat,
                        float fDelay);

    float getInterval() const { return m_fInterval; }
    /** Only the interval changes; elapsed time, delay and repeat state are kept. */
    void setInterval(float fInterval) { m_fInterval = fInterval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
    CCObject* getTarget() const { return m_pTarget; }

    /** Advances the timer by one frame of dt; may call the selector and may unschedule itself. */
    void update(float dt);

private:
    CCObject* m_pTarget;           // not retained: the scheduler's target entry holds it
    float m_fElapsed;              // -1 until the first visit
    bool m_bRunForever;            // repeat == kCCRepeatForever
    bool m_bUseDelay;              // still in the delay phase
    unsigned int m_uTimesExecuted; // calls made since the first visit
    unsigned int m_uRepeat;        // extra calls after the first: repeat r gives r + 1 calls
    float m_fDelay;                // time before the first call
    float m_fInterval;             // time between calls
    SEL_SCHEDULE m_pfnSelector;    // the callback
    CCScheduler* m_pScheduler;     // owner that removes a finished timer; NULL for a loose timer

    friend class CCScheduler;
};

/**
 * Each step (update(dt)) runs, in this order:
 *  1. update entries: priority < 0 ascending, then priority 0, then > 0, each list in scheduling order
 *     among equal priorities; the action manager sits at kCCPrioritySystem so actions run first.
 *     The first call gets the full dt. An entry added while the walk stands on a list's last entry
 *     waits for the next step; one added earlier in the walk is called in this step.
 *  2. timers: targets in the order their timer entry was created, timers of a target in scheduling
 *     order; a timer added during the walk to the current target or a later one is visited in this step.
 *  3. update entries removed during the step are dropped (they are skipped until then).
 * Targets are retained while they have an update entry or any timer. Unscheduling from inside a
 * callback (even the running timer itself) is safe.
 */
class CC_DLL CCScheduler : public CCObject {
public:
    CCScheduler();
    virtual ~CCScheduler();

    float getTimeScale() const { return m_fTimeScale; }
    /** Multiplies every dt handed to updates and timers; 1 is real time. */
    void setTimeScale(float fTimeScale) { m_fTimeScale = fTimeScale; }

    /** One step with the frame's dt (called by the director). */
    virtual void update(float dt);

    /**
     * Schedules target->selector every `interval` seconds, `repeat` + 1 times (kCCRepeatForever = no end),
     * the first call after `delay`. If the target already has this selector only the interval changes.
     * `bPaused` applies when the target's timer entry is created; it is shared by all its timers.
     */
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, unsigned int repeat,
                          float delay, bool bPaused);
    /** Forever, no delay. */
    void scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval, bool bPaused);
    /**
     * Calls target->update(dt) every step at the given priority. Scheduling a target that already has an
     * entry (e.g. one unscheduled during this step) keeps its old priority and takes the new paused flag.
     */
    void scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused);

    /** Removes that timer; unknown selectors or targets are ignored. */
    void unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget);
    void unscheduleUpdateForTarget(const CCObject* pTarget);
    /** Removes every timer and the update entry of the target. */
    void unscheduleAllForTarget(CCObject* pTarget);
    /** Removes every timer and every update entry, the engine's own included. */
    void unscheduleAll();
    /** Removes every timer and the update entries with priority >= nMinPriority. */
    void unscheduleAllWithMinPriority(int nMinPriority);

    /** Pauses the target's timers and update entry (an unknown target is ignored). */
    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);
    bool isTargetPaused(CCObject* pTarget);
    /** Whether the target has this selector scheduled as a timer. */
    bool isScheduledForTarget(SEL_SCHEDULE pfnSelector, CCObject* pTarget);

private:
    struct UpdateEntry {
        CCObject* target;       // retained
        int priority;           // list position
        bool paused;            // skipped while true
        bool markedForDeletion; // skipped, dropped after the step
    };
    typedef std::list<UpdateEntry> UpdateList;
    struct UpdateLocation {
        UpdateList* list;
        UpdateList::iterator it;
    };

    struct TimerTarget {
        CCObject* target;             // retained; NULL once the entry is gone (swept later)
        bool paused;                  // shared by all timers of the target
        std::vector<CCTimer*> timers; // retained, in scheduling order
        int timerIndex;               // walk position, adjusted by removals
        CCTimer* currentTimer;        // the timer being called
        bool currentTimerSalvaged;    // currentTimer was removed while running: released after its call
    };

    void insertUpdate(UpdateList& list, CCObject* pTarget, int nPriority, bool bPaused, bool sortByPriority);
    void eraseUpdate(const CCObject* pTarget);
    TimerTarget* findTimerTarget(const CCObject* pTarget);
    void removeTimerAt(TimerTarget* element, int index);
    void dropTimerTarget(TimerTarget* element);
    void runTimers(TimerTarget* element, float dt);

    float m_fTimeScale;
    UpdateList m_updatesNegList; // priority < 0
    UpdateList m_updates0List;   // priority == 0
    UpdateList m_updatesPosList; // priority > 0
    std::map<const CCObject*, UpdateLocation> m_updateIndex;
    CCTargetList<TimerTarget> m_timerTargets; // creation order, by target
    TimerTarget* m_pCurrentTarget;            // timer target being walked
    bool m_bUpdateHashLocked;                 // inside a step: update removals are deferred
};

NS_CC_END

#endif
