// The runner's fingers: the touches the command line scripts and the seeded monkeys' taps, drags and
// held fingers, sent at design coordinates before each frame.
#ifndef ONETAP_TOOLS_AUTOPLAY_AUTOPLAYTOUCHES_H
#define ONETAP_TOOLS_AUTOPLAY_AUTOPLAYTOUCHES_H

#include <map>
#include <random>
#include <vector>

#include "cocos2d.h"
#include "shell/GameRegistry.h"
#include "tools/autoplay/AutoplayOptions.h"

class AutoplayTouches {
public:
    AutoplayTouches(const AutoplayOptions& options, unsigned int seed);

    /** Sends every touch due before frame: the scripted ones in the order given, then the monkeys'. */
    void beforeFrame(int frame);

    /** The drag monkey aims as this game's record says (a game played by dragging); NULL: any drag. */
    void setDragAim(GameMonkeyDrag aim) { m_dragAim = aim; }

    /** Finger ids the monkeys use, apart from any the command line names. */
    static const int kMonkeyTapId = 0;
    static const int kFirstMonkeyFingerId = 101; // up to three held fingers: 101, 102, 103
    static const int kMonkeyDragId = 110;

private:
    struct HeldFinger {
        int id = 0;
        int releaseFrame = 0;
        cocos2d::CCPoint at;
    };
    struct MonkeyDrag {
        bool active = false;
        int startFrame = 0;
        int endFrame = 0;
        cocos2d::CCPoint from;
        cocos2d::CCPoint to;
    };

    void send(ScheduledTouch::Kind kind, int id, const cocos2d::CCPoint& at);
    cocos2d::CCPoint randomVisiblePoint();
    void monkeyTap();
    void monkeyDrag(int frame);
    void monkeyFingers(int frame);

    std::vector<ScheduledTouch> m_script; // sorted by frame, stable
    size_t m_next = 0;                    // first scripted touch not yet sent
    double m_tapChance = 0;
    double m_dragChance = 0;
    double m_fingerChance = 0;
    std::mt19937 m_random;
    std::uniform_real_distribution<double> m_unit{0.0, 1.0};
    std::map<int, cocos2d::CCPoint> m_lastPoint; // where each finger was last
    std::vector<HeldFinger> m_fingers;           // the monkey's fingers that are down
    MonkeyDrag m_drag;
    GameMonkeyDrag m_dragAim = nullptr;
};

#endif
