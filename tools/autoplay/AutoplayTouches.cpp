/*
 * Delivers the touches for each frame: first the scripted list from the options, sorted once by
 * frame and walked with the m_next cursor, then three seeded monkeys that tap, drag and hold
 * fingers at random visible points, unless a drag aim callback picks a drag's ends. Scripted
 * touches go out only for the exact frame passed, and the cursor never moves back. Every touch
 * goes through send, which maps the kind to a touch phase, dispatches it and records that finger's
 * last point for scripted releases and cancels. Drags and held fingers carry their state across
 * frames in m_drag and m_fingers.
 */
#include "tools/autoplay/AutoplayTouches.h"

#include <algorithm>

#include "tools/touches/DesignTouches.h"

USING_NS_CC;
using onetap_touches::TouchPhase;

namespace {
const int s_maxMonkeyFingers = 3;
const int s_maxHoldFrames = 60;
const int s_minDragFrames = 5;
const int s_maxDragFrames = 30;
} // namespace

AutoplayTouches::AutoplayTouches(const AutoplayOptions& options, unsigned int seed)
    : m_script(options.touches), m_tapChance(options.monkey), m_dragChance(options.monkeyDrag),
      m_fingerChance(options.monkeyTouches), m_random(seed) {
    // stable_sort keeps command-line order within a frame, so a tap's press still precedes its
    // release.
    std::stable_sort(m_script.begin(), m_script.end(),
                     [](const ScheduledTouch& a, const ScheduledTouch& b) { return a.frame < b.frame; });
}

void AutoplayTouches::beforeFrame(int frame) {
    for (; m_next < m_script.size() && m_script[m_next].frame <= frame; ++m_next) {
        const ScheduledTouch& touch = m_script[m_next];
        // A touch due before this frame is passed over unsent; e.g. a touch for frame 0 is dropped
        // if the first call is for frame 1.
        if (touch.frame < frame)
            continue;
        CCPoint at(touch.x, touch.y);
        if (touch.atLastPoint && m_lastPoint.count(touch.id))
            at = m_lastPoint[touch.id];
        send(touch.kind, touch.id, at);
    }
    if (m_tapChance > 0 && m_unit(m_random) < m_tapChance)
        monkeyTap();
    if (m_dragChance > 0)
        monkeyDrag(frame);
    if (m_fingerChance > 0)
        monkeyFingers(frame);
}

void AutoplayTouches::send(ScheduledTouch::Kind kind, int id, const CCPoint& at) {
    // Indexed by Kind, so this order must match Press, Move, Release, Cancel.
    static const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                        TouchPhase::Cancelled};
    onetap_touches::sendDesignTouch(phases[kind], id, at.x, at.y);
    m_lastPoint[id] = at;
}

CCPoint AutoplayTouches::randomVisiblePoint() {
    CCDirector* director = CCDirector::sharedDirector();
    const CCPoint origin = director->getVisibleOrigin();
    const CCSize size = director->getVisibleSize();
    const float x = origin.x + static_cast<float>(m_unit(m_random)) * size.width;
    const float y = origin.y + static_cast<float>(m_unit(m_random)) * size.height;
    return ccp(x, y);
}

void AutoplayTouches::monkeyTap() {
    const CCPoint at = randomVisiblePoint();
    send(ScheduledTouch::Press, kMonkeyTapId, at);
    send(ScheduledTouch::Release, kMonkeyTapId, at);
}

void AutoplayTouches::monkeyDrag(int frame) {
    if (!m_drag.active) {
        if (m_unit(m_random) >= m_dragChance)
            return;
        m_drag.active = true;
        m_drag.startFrame = frame;
        // The drag lasts 5 plus up to 24 more frames: u = 0.5 gives 5 + 12 = 17, so a drag begun
        // at frame 100 ends at 117.
        m_drag.endFrame = frame + s_minDragFrames +
                          static_cast<int>(m_unit(m_random) * (s_maxDragFrames - s_minDragFrames));
        if (m_dragAim) {
            CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
            CCArray* children = scene ? scene->getChildren() : NULL;
            CCNode* game =
                children && children->count() > 0 ? static_cast<CCNode*>(children->objectAtIndex(0)) : NULL;
            const float choice = static_cast<float>(m_unit(m_random));
            const float target = static_cast<float>(m_unit(m_random));
            // When the aim callback refuses, no drag starts this frame, and the monkey may try
            // again on the next one.
            if (!m_dragAim(game, choice, target, m_drag.from, m_drag.to)) {
                m_drag.active = false;
                return;
            }
        } else {
            m_drag.from = randomVisiblePoint();
            m_drag.to = randomVisiblePoint();
        }
        send(ScheduledTouch::Press, kMonkeyDragId, m_drag.from);
        return;
    }
    // With start 100 and end 110, frame 105 moves to the midpoint, and the release at frame 110
    // lands on the target.
    const float share = static_cast<float>(frame - m_drag.startFrame) /
                        static_cast<float>(m_drag.endFrame - m_drag.startFrame);
    const CCPoint at = ccpLerp(m_drag.from, m_drag.to, std::min(1.0f, share));
    if (frame < m_drag.endFrame) {
        send(ScheduledTouch::Move, kMonkeyDragId, at);
    } else {
        send(ScheduledTouch::Release, kMonkeyDragId, at);
        m_drag.active = false;
    }
}

void AutoplayTouches::monkeyFingers(int frame) {
    for (size_t i = 0; i < m_fingers.size();) {
        if (m_fingers[i].releaseFrame <= frame) {
            send(ScheduledTouch::Release, m_fingers[i].id, m_fingers[i].at);
            m_fingers.erase(m_fingers.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    if (static_cast<int>(m_fingers.size()) >= s_maxMonkeyFingers || m_unit(m_random) >= m_fingerChance)
        return;
    int id = kFirstMonkeyFingerId;
    // Picks the lowest id from 101 that no held finger uses, so ids stay 101 to 103.
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [id](const HeldFinger& f) { return f.id == id; }))
        ++id;
    HeldFinger finger;
    finger.id = id;
    finger.at = randomVisiblePoint();
    // Held for 1 to 59 frames.
    finger.releaseFrame = frame + 1 + static_cast<int>(m_unit(m_random) * (s_maxHoldFrames - 1));
    send(ScheduledTouch::Press, finger.id, finger.at);
    m_fingers.push_back(finger);
}
