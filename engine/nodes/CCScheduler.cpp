/*
 * Runs per-frame callbacks in two forms. Update entries call a target's update(dt) once per step,
 * and timers call a selector after an interval or a delay, forever or for a set number of repeats.
 * Update entries sit in three lists (negative priorities sorted, priority 0 in scheduling order,
 * positive sorted) that are indexed by target. Each timer target holds its own CCTimers.
 * update(dt) runs the update entries, then every timer target, then erases the update entries
 * unscheduled meanwhile; removals during a step are deferred or guarded so that the entry or timer
 * being called outlives its call.
 */
#include "nodes/CCScheduler.h"

#include <algorithm>

NS_CC_BEGIN

// ---------------------------------------------------------------------------------------------------
// CCTimer

CCTimer::CCTimer()
    : m_pTarget(NULL), m_fElapsed(-1), m_bRunForever(false), m_bUseDelay(false), m_uTimesExecuted(0),
      m_uRepeat(0), m_fDelay(0.0f), m_fInterval(0.0f), m_pfnSelector(NULL), m_pScheduler(NULL) {}

CCTimer* CCTimer::timerWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds) {
    CCTimer* pTimer = new CCTimer();
    pTimer->initWithTarget(pTarget, pfnSelector, fSeconds, kCCRepeatForever, 0.0f);
    pTimer->autorelease();
    return pTimer;
}

bool CCTimer::initWithTarget(CCObject* pTarget, SEL_SCHEDULE pfnSelector, float fSeconds,
                             unsigned int nRepeat, float fDelay) {
    m_pTarget = pTarget;
    m_pfnSelector = pfnSelector;
    // -1 marks a timer not yet visited; the next update() only starts the count.
    m_fElapsed = -1;
    // NOTE: a negative interval behaves like 0 (the engine only asserts on it in debug builds).
    m_fInterval = fSeconds < 0 ? 0.0f : fSeconds;
    m_fDelay = fDelay;
    // Only a positive delay enables the delay phase; with zero or a negative delay the first call
    // waits one interval instead.
    m_bUseDelay = fDelay > 0.0f;
    m_uRepeat = nRepeat;
    // Example: repeat 2 gives three calls, since update() unschedules once more than m_uRepeat
    // calls have run.
    m_bRunForever = nRepeat == kCCRepeatForever;
    m_uTimesExecuted = 0;
    return true;
}

void CCTimer::update(float dt) {
    if (m_fElapsed == -1) {
        // First visit: only start counting; this frame's dt is discarded.
        m_fElapsed = 0;
        m_uTimesExecuted = 0;
        return;
    }
    m_fElapsed += dt;
    // Example: with interval 0.5 and frames of 0.2 s, elapsed goes 0.2, 0.4, 0.6, so the selector
    // gets 0.6 and the count restarts from 0.
    if (m_bRunForever && !m_bUseDelay) {
        if (m_fElapsed >= m_fInterval) {
            if (m_pTarget && m_pfnSelector) {
                (m_pTarget->*m_pfnSelector)(m_fElapsed);
            }
            m_fElapsed = 0; // the excess is dropped
        }
        return;
    }
    // A forever timer with a delay comes here only until its delay call, then takes the short path
    // above.
    if (m_bUseDelay) {
        // Example: with delay 1.0 and elapsed 1.1, the call gets 1.1 and 0.1 carries toward the
        // first interval.
        if (m_fElapsed >= m_fDelay) {
            if (m_pTarget && m_pfnSelector) {
                (m_pTarget->*m_pfnSelector)(m_fElapsed);
            }
            m_fElapsed -= m_fDelay; // the excess is kept
            m_uTimesExecuted += 1;
            m_bUseDelay = false;
        }
    } else if (m_fElapsed >= m_fInterval) {
        if (m_pTarget && m_pfnSelector) {
            (m_pTarget->*m_pfnSelector)(m_fElapsed);
        }
        m_fElapsed = 0;
        m_uTimesExecuted += 1;
    }
    // The count passes m_uRepeat only on a call, so the unschedule happens in the same update() as
    // the last call.
    if (!m_bRunForever && m_uTimesExecuted > m_uRepeat) {
        // The scheduler keeps this timer alive until update() returns (it is the current timer).
        if (m_pScheduler) {
            m_pScheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// CCScheduler

CCScheduler::CCScheduler() : m_fTimeScale(1.0f), m_pCurrentTarget(NULL), m_bUpdateHashLocked(false) {}

// Removes all timers and every update entry at or above kCCPrioritySystem.
CCScheduler::~CCScheduler() {
    unscheduleAll();
}

void CCScheduler::insertUpdate(UpdateList& list, CCObject* pTarget, int nPriority, bool bPaused,
                               bool sortByPriority) {
    UpdateEntry entry = {pTarget, nPriority, bPaused, false};
    UpdateList::iterator pos = list.end();
    if (sortByPriority) {
        // Before the first entry with a higher priority: equal priorities keep scheduling order.
        pos = std::find_if(list.begin(), list.end(),
                           [nPriority](const UpdateEntry& e) { return e.priority > nPriority; });
    }
    // The index records the entry's list and position, so lookup, pause and erase never search the
    // lists; eraseUpdate balances the retain below.
    UpdateList::iterator it = list.insert(pos, entry);
    UpdateLocation location = {&list, it};
    m_updateIndex[pTarget] = location;
    pTarget->retain();
}

void CCScheduler::scheduleUpdateForTarget(CCObject* pTarget, int nPriority, bool bPaused) {
    if (!pTarget) {
        return;
    }
    std::map<const CCObject*, UpdateLocation>::iterator found = m_updateIndex.find(pTarget);
    if (found != m_updateIndex.end()) {
        // Already scheduled (possibly unscheduled during this step): revive it, keep its priority.
        UpdateEntry& entry = *found->second.it;
        if (!entry.markedForDeletion) {
            CCLOG("CCScheduler: target %p already has an update entry", (void*)pTarget);
        }
        // The new nPriority is ignored, so an entry unscheduled and rescheduled within one step
        // keeps its old priority; outside a step the unschedule erases it and the new priority
        // applies.
        entry.markedForDeletion = false;
        entry.paused = bPaused;
        return;
    }
    // update() walks the negative list, then priority 0, then the positive list.
    if (nPriority == 0) {
        insertUpdate(m_updates0List, pTarget, nPriority, bPaused, false);
    } else if (nPriority < 0) {
        insertUpdate(m_updatesNegList, pTarget, nPriority, bPaused, true);
    } else {
        insertUpdate(m_updatesPosList, pTarget, nPriority, bPaused, true);
    }
}

void CCScheduler::eraseUpdate(const CCObject* pTarget) {
    std::map<const CCObject*, UpdateLocation>::iterator found = m_updateIndex.find(pTarget);
    if (found == m_updateIndex.end()) {
        return;
    }
    // The target is read before the erase and released last, so if the release destroys it,
    // neither list nor index still refers to it.
    CCObject* target = found->second.it->target;
    found->second.list->erase(found->second.it);
    m_updateIndex.erase(found);
    target->release();
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* pTarget) {
    if (!pTarget) {
        return;
    }
    std::map<const CCObject*, UpdateLocation>::iterator found = m_updateIndex.find(pTarget);
    if (found == m_updateIndex.end()) {
        return;
    }
    // During update() the loop holds iterators to this entry and the next, so it is only marked,
    // skipped for the rest of the step and erased in step 3.
    if (m_bUpdateHashLocked) {
        found->second.it->markedForDeletion = true;
    } else {
        eraseUpdate(pTarget);
    }
}

CCScheduler::TimerTarget* CCScheduler::findTimerTarget(const CCObject* pTarget) {
    return m_timerTargets.find(pTarget);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval,
                                   bool bPaused) {
    scheduleSelector(pfnSelector, pTarget, fInterval, kCCRepeatForever, 0.0f, bPaused);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget, float fInterval,
                                   unsigned int repeat, float delay, bool bPaused) {
    if (!pfnSelector || !pTarget) {
        CCLOG("CCScheduler: scheduleSelector needs a selector and a target");
        return;
    }
    TimerTarget* element = findTimerTarget(pTarget);
    if (!element) {
        element = new TimerTarget();
        element->target = pTarget;
        element->paused = bPaused;
        element->timerIndex = 0;
        element->currentTimer = NULL;
        element->currentTimerSalvaged = false;
        pTarget->retain();
        m_timerTargets.add(element);
    } else if (element->paused != bPaused) {
        CCLOG("CCScheduler: paused flag of an existing timer entry is kept");
    }
    // A match returns before a new timer is made, so a target has at most one timer per selector.
    for (CCTimer* timer : element->timers) {
        if (timer->getSelector() == pfnSelector) {
            // Re-scheduling only changes the interval.
            timer->setInterval(fInterval < 0 ? 0.0f : fInterval);
            return;
        }
    }
    CCTimer* timer = new CCTimer();
    timer->initWithTarget(pTarget, pfnSelector, fInterval, repeat, delay);
    timer->m_pScheduler = this;
    element->timers.push_back(timer); // the new timer's single reference belongs to the list
}

void CCScheduler::removeTimerAt(TimerTarget* element, int index) {
    CCTimer* timer = element->timers[index];
    // Only the first removal of the running timer takes the extra retain; runTimers releases it
    // after update() returns.
    if (timer == element->currentTimer && !element->currentTimerSalvaged) {
        // Keep the running timer alive until its call returns.
        timer->retain();
        element->currentTimerSalvaged = true;
    }
    element->timers.erase(element->timers.begin() + index);
    timer->release();
    // Keeps runTimers' walk in step, since later timers shift down by one. Example: the timer at
    // index 2 removing itself sets timerIndex to 1, and the loop's increment then visits the timer
    // that moved into slot 2.
    if (element->timerIndex >= index) {
        element->timerIndex -= 1;
    }
    // An emptied entry that runTimers is walking is left for runTimers to drop after its loop.
    if (element->timers.empty() && element != m_pCurrentTarget) {
        dropTimerTarget(element);
    }
}

void CCScheduler::runTimers(TimerTarget* element, float dt) {
    m_pCurrentTarget = element;
    if (!element->paused) {
        // The size is re-read each pass because a call may add or remove this target's timers.
        for (element->timerIndex = 0; element->timerIndex < (int)element->timers.size();
             ++element->timerIndex) {
            element->currentTimer = element->timers[element->timerIndex];
            element->currentTimerSalvaged = false;
            element->currentTimer->update(dt);
            if (element->currentTimerSalvaged) {
                element->currentTimer->release();
            }
            element->currentTimer = NULL;
        }
    }
    m_pCurrentTarget = NULL;
    if (element->timers.empty()) {
        dropTimerTarget(element);
    }
}

void CCScheduler::dropTimerTarget(TimerTarget* element) {
    if (!element->target) {
        return;
    }
    for (CCTimer* timer : element->timers) {
        timer->release();
    }
    element->timers.clear();
    m_timerTargets.drop(element)->release();
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE pfnSelector, CCObject* pTarget) {
    if (!pfnSelector || !pTarget) {
        return;
    }
    TimerTarget* element = findTimerTarget(pTarget);
    if (!element) {
        return;
    }
    for (size_t i = 0; i < element->timers.size(); ++i) {
        if (element->timers[i]->getSelector() == pfnSelector) {
            removeTimerAt(element, (int)i);
            return;
        }
    }
}

void CCScheduler::unscheduleAllForTarget(CCObject* pTarget) {
    if (!pTarget) {
        return;
    }
    TimerTarget* element = findTimerTarget(pTarget);
    if (element) {
        // Re-checked each pass because removing the last timer can drop the entry.
        while (findTimerTarget(pTarget) == element && !element->timers.empty()) {
            removeTimerAt(element, (int)element->timers.size() - 1);
        }
    }
    unscheduleUpdateForTarget(pTarget);
}

void CCScheduler::unscheduleAll() {
    unscheduleAllWithMinPriority(kCCPrioritySystem);
}

void CCScheduler::unscheduleAllWithMinPriority(int nMinPriority) {
    // Timers carry no priority, so every target's timers go, whatever nMinPriority is.
    for (CCObject* target : m_timerTargets.targets()) {
        TimerTarget* element = findTimerTarget(target);
        while (element && findTimerTarget(target) == element && !element->timers.empty()) {
            removeTimerAt(element, (int)element->timers.size() - 1);
        }
    }
    // Targets are collected first because unscheduling outside a step erases from the lists being
    // walked.
    std::vector<const CCObject*> updateTargets;
    for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
        for (const UpdateEntry& entry : *list) {
            if (entry.priority >= nMinPriority) {
                updateTargets.push_back(entry.target);
            }
        }
    }
    for (const CCObject* target : updateTargets) {
        unscheduleUpdateForTarget(target);
    }
}

void CCScheduler::pauseTarget(CCObject* pTarget) {
    if (!pTarget) {
        return;
    }
    // Both the timer entry and the update entry are paused; a target with neither is unaffected,
    // and a later schedule uses the paused flag given then.
    if (TimerTarget* element = findTimerTarget(pTarget)) {
        element->paused = true;
    }
    std::map<const CCObject*, UpdateLocation>::iterator found = m_updateIndex.find(pTarget);
    if (found != m_updateIndex.end()) {
        found->second.it->paused = true;
    }
}

void CCScheduler::resumeTarget(CCObject* pTarget) {
    if (!pTarget) {
        return;
    }
    if (TimerTarget* element = findTimerTarget(pTarget)) {
        element->paused = false;
    }
    std::map<const CCObject*, UpdateLocation>::iterator found = m_updateIndex.find(pTarget);
    if (found != m_updateIndex.end()) {
        found->second.it->paused = false;
    }
}

// The timer entry's flag wins when both exist; a target with no entry reads as not paused.
bool CCScheduler::isTargetPaused(CCObject* pTarget) {
    if (TimerTarget* element = findTimerTarget(pTarget)) {
        return element->paused;
    }
    std::map<const CCObject*, UpdateLocation>::iterator found = m_updateIndex.find(pTarget);
    if (found != m_updateIndex.end()) {
        return found->second.it->paused;
    }
    return false;
}

bool CCScheduler::isScheduledForTarget(SEL_SCHEDULE pfnSelector, CCObject* pTarget) {
    TimerTarget* element = findTimerTarget(pTarget);
    if (!element) {
        return false;
    }
    for (CCTimer* timer : element->timers) {
        if (timer->getSelector() == pfnSelector) {
            return true;
        }
    }
    return false;
}

void CCScheduler::update(float dt) {
    m_bUpdateHashLocked = true;
    // Example: a time scale of 0.5 turns a 0.016 s frame into 0.008 s for update entries and
    // timers alike.
    if (m_fTimeScale != 1.0f) {
        dt *= m_fTimeScale;
    }

    // 1. Update entries. The next entry is fetched before the current one is called.
    for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
        UpdateList::iterator it = list->begin();
        while (it != list->end()) {
            UpdateList::iterator next = std::next(it);
            // Marked entries stay listed until step 3: one unscheduled earlier in this step is
            // skipped, and one revived by scheduleUpdateForTarget runs again.
            if (!it->paused && !it->markedForDeletion) {
                it->target->update(dt);
            }
            it = next;
        }
    }

    // 2. Timers. Targets added during the walk are visited too.
    m_timerTargets.walk([this, dt](TimerTarget* element) { runTimers(element, dt); });

    // 3. Drop the update entries removed during the step.
    std::vector<const CCObject*> deleted;
    for (UpdateList* list : {&m_updatesNegList, &m_updates0List, &m_updatesPosList}) {
        for (const UpdateEntry& entry : *list) {
            if (entry.markedForDeletion) {
                deleted.push_back(entry.target);
            }
        }
    }
    for (const CCObject* target : deleted) {
        eraseUpdate(target);
    }
    // Unlocked only after step 3; an entry unscheduled by a release during step 3 is only marked
    // and is erased in the next step.
    m_bUpdateHashLocked = false;
}

NS_CC_END
