// The climber's rows: making the parts with their motions, the eight row patterns, placing rows above
// each other and the batches that speed them up and bring them closer.
#include <algorithm>

#include "games/climber/Dungeon.h"
#include "games/climber/HelloWorld.h"
#include "shell/GameSkeleton.h"

USING_NS_CC;
USING_NS_CC_EXT;

// ---------------------------------------------------------------- row values (design units, seconds)
static const char* s_stickImage = "tavrostick2.png"; // image of every bar
static const float s_barThickness = 40;              // thickness of the 640-long bars
static const float s_barLength = 640;
static const float s_spinnerThickness = 25;
static const float s_spinnerLength = 220; // a whole spinning bar; also the width of a row's opening
// Base speed of patterns 1 to 8: pattern 1's in points per second (sliding), the others' in degrees per
// second (turning).
static const float s_patternSpeeds[] = {350, 150, 300, 90, 180, 120, 50, 240};
static const int s_patternCount = 8;
static const float s_doorTravel = 110;     // a half-door's slide: open at x = -/+430, closed at -/+320
static const float s_doorOpenX = 430;      // where the row puts a half-door (and a fixed bar)
static const float s_pivotX = 130;         // the turning parts' pivots, 20 points outside the opening
static const float s_markerScale = 0.2f;   // the pivot markers' scale
static const int s_markerZOrder = 2;       // pivot markers above the bars
static const float s_firstRowHeight = 800; // the first row, above the visible origin
static const float s_batchSpacing = 300;   // added below the first row of every later batch
static const double s_speedStep = 0.1;     // each batch's raise of the speed factor
static const float s_fullSpeedAbove = 0.95f;
static const float s_rowGapStep = 50; // each batch's cut of the row gap
static const float s_rowGapFloor = 500;

// Raised and lowered by every batch; each game's init sets them again.
static float s_speedFactor = 0.4f;
static float s_rowGap = 750;

namespace {
/** One part of a pattern: its type, its x in the row and its start angle in degrees. */
struct PartPlacement {
    int type;
    float x;
    float angle;
};

const float L = -s_doorOpenX; // the fixed bars and the half-doors
const float R = s_doorOpenX;
const float PL = -s_pivotX; // the turning parts' pivots
const float PR = s_pivotX;

// The eight patterns, parts in creation order.
// NOTE: the crossed pairs of patterns 4 to 6 get their 90 degrees when they are made, so their turn
// starts from there; turning a part after its turn has started would be undone by the turn's first step.
const std::vector<PartPlacement> s_patterns[s_patternCount] = {
    {{kPipeLeftDoor, L, 0}, {kPipeRightDoor, R, 0}},
    {{kPipeFixed, L, 0}, {kPipeSpinClockwise, PL, 0}, {kPipeFixed, R, 0}, {kPipeSpinCounter, PR, 0}},
    {{kPipeFixed, L, 0}, {kPipeSpinCounter, PL, 0}, {kPipeFixed, R, 0}, {kPipeSpinClockwise, PR, 0}},
    {{kPipeFixed, L, 0},
     {kPipeSpinClockwise, PL, 0},
     {kPipeSpinClockwise, PL, 45},
     {kPipeFixed, R, 0},
     {kPipeSpinCounter, PR, 0},
     {kPipeSpinCounter, PR, 90}},
    {{kPipeFixed, L, 0},
     {kPipeSpinCounter, PL, 0},
     {kPipeSpinCounter, PL, 90},
     {kPipeFixed, R, 0},
     {kPipeSpinClockwise, PR, 0},
     {kPipeSpinClockwise, PR, 90}},
    {{kPipeFixed, L, 0},
     {kPipeSpinClockwise, PL, 0},
     {kPipeSpinCounter, PL, 30},
     {kPipeFixed, R, 0},
     {kPipeSpinCounter, PR, 0},
     {kPipeSpinClockwise, PR, 90}},
    {{kPipeFixed, L, 0},
     {kPipeArmClockwise, PL, 0},
     {kPipeArmClockwise, PL, 120},
     {kPipeArmClockwise, PL, 240},
     {kPipeFixed, R, 0},
     {kPipeArmCounter, PR, 0},
     {kPipeArmCounter, PR, 120},
     {kPipeArmCounter, PR, 240}},
    {{kPipeFixed, L, 0},
     {kPipeArmCounter, PL, 0},
     {kPipeArmCounter, PL, 120},
     {kPipeArmCounter, PL, 240},
     {kPipeFixed, R, 0},
     {kPipeArmClockwise, PR, 0},
     {kPipeArmClockwise, PR, 120},
     {kPipeArmClockwise, PR, 240}},
};

CCSize barSize(int type) {
    switch (type) {
    case kPipeFixed:
    case kPipeLeftDoor:
    case kPipeRightDoor:
        return CCSize(s_barLength, s_barThickness);
    case kPipeSpinClockwise:
    case kPipeSpinCounter:
        return CCSize(s_spinnerLength, s_spinnerThickness);
    default:
        return CCSize(s_spinnerLength / 2, s_spinnerThickness);
    }
}

/** The door's slide out to its closed end and back, for ever. */
CCAction* doorMotion(float closedX, float y, float speed) {
    const float legTime = s_doorTravel / speed;
    const float openX = closedX < 0 ? closedX - s_doorTravel : closedX + s_doorTravel;
    return CCRepeatForever::create(CCSequence::create(CCMoveTo::create(legTime, ccp(closedX, y)),
                                                      CCMoveTo::create(legTime, ccp(openX, y)), NULL));
}

/** A full turn, for ever: clockwise (as the engine counts rotation) for a positive sense. */
CCAction* turnMotion(float degreesPerSecond, float sense) {
    return CCRepeatForever::create(CCRotateBy::create(360 / degreesPerSecond, 360 * sense));
}
} // namespace

// ------------------------------------------------------------------------------------------------

void HelloWorld::resetRowTuning(float speedFactor, float rowGap) {
    s_speedFactor = speedFactor;
    s_rowGap = rowGap;
}

float HelloWorld::getSpeedFactor() {
    return s_speedFactor;
}

float HelloWorld::getRowGap() {
    return s_rowGap;
}

DungeonPipe* HelloWorld::createPipe(int type, float speedClass, float angle) {
    const CCSize size = barSize(type);
    DungeonPipe* pipe = DungeonPipe::create(type, size.width, size.height);

    CCScale9Sprite* bar = makeStretchedImage(s_stickImage, size);
    bar->setPosition(CCPointZero);
    if (type == kPipeArmClockwise)
        bar->setAnchorPoint(ccp(0, 0.5f));
    else if (type == kPipeArmCounter)
        bar->setAnchorPoint(ccp(1, 0.5f));
    pipe->addChild(bar, 0, type);
    pipe->setRotation(angle);

    const int speedIndex = std::clamp((int)speedClass, 1, s_patternCount) - 1;
    const float speed = s_patternSpeeds[speedIndex] * s_speedFactor; // points or degrees per second
    // NOTE: a move takes its start when it first runs, on the next frame, after the row placed the part.
    const float y0 = pipe->getPositionY();
    switch (type) {
    case kPipeLeftDoor:
        pipe->runAction(doorMotion(-(s_doorOpenX - s_doorTravel), y0, speed));
        break;
    case kPipeRightDoor:
        pipe->runAction(doorMotion(s_doorOpenX - s_doorTravel, y0, speed));
        break;
    case kPipeSpinClockwise:
    case kPipeArmClockwise:
        pipe->runAction(turnMotion(speed, 1));
        break;
    case kPipeSpinCounter:
    case kPipeArmCounter:
        pipe->runAction(turnMotion(speed, -1));
        break;
    default:
        break;
    }
    return pipe;
}

Dungeon* HelloWorld::buildDungeon(int pattern) {
    Dungeon* row = Dungeon::create();
    if (pattern < 1 || pattern > s_patternCount) {
        CCLOG("climber: no row pattern %d; an empty row stands in", pattern);
        return row;
    }
    for (const PartPlacement& placement : s_patterns[pattern - 1]) {
        DungeonPipe* pipe = createPipe(placement.type, (float)pattern, placement.angle);
        pipe->setPosition(ccp(placement.x, 0));
        row->addPipe(pipe);
    }
    if (pattern != 1) {
        for (float x : {-s_pivotX, s_pivotX}) {
            CCSprite* marker = makeGameSprite("graycircle.png");
            marker->setPosition(ccp(x, 0));
            marker->setScale(s_markerScale);
            row->addChild(marker, s_markerZOrder);
        }
    }
    return row;
}

void HelloWorld::addDungeon(int pattern) {
    float y = m_origin.y + s_firstRowHeight;
    if (!m_rows.empty()) {
        y = m_rows.back()->getPositionY() + s_rowGap;
        if (m_rows.size() % s_patternCount == 0)
            y += s_batchSpacing;
    }
    Dungeon* row = buildDungeon(pattern);
    row->setPosition(ccp(m_center.x, y));
    m_rowLayer->addChild(row);
    m_rows.push_back(row);
}

void HelloWorld::spawnDungeons() {
    s_speedFactor = (float)(s_speedFactor + s_speedStep);
    if (s_speedFactor > s_fullSpeedAbove)
        s_speedFactor = 1;
    s_rowGap -= s_rowGapStep;
    if (s_rowGap < s_rowGapFloor - 1)
        s_rowGap = s_rowGapFloor;

    int patterns[s_patternCount];
    for (int i = 0; i < s_patternCount; ++i)
        patterns[i] = i + 1;
    std::shuffle(patterns, patterns + s_patternCount, m_rowShuffle);
    for (int pattern : patterns)
        addDungeon(pattern);
}
