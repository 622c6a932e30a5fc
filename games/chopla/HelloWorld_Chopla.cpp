/*
 * Runs one round of the tree chopping game on a layer. init builds the scenery, the gauge and ten
 * trunk pieces. The first claimed tap calls startGame, which removes the hint and the tap markers
 * and schedules update to drain the gauge. Each later tap in ccTouchBegan places the chopper,
 * tests the bottom piece's tag against its side, and then scores, grows a piece on top, swings and
 * chops the bottom piece, after which the rest drop one slot. Every ending goes through endGame,
 * which sets m_isOver and shows the game over panel after a delay.
 */
#include "games/chopla/HelloWorld_Chopla.h"

#include "shell/Bridge.h"
#include "shell/GameAnimations.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_trunkPieceHeight = 186;
static const float s_trunkWidth = 232;
static const int s_startPieces = 10;
static const int s_plainPiecesAtFoot = 3; // the lowest pieces of a new trunk carry no branch
static const float s_chopperY = 70;
static const float s_chopperLeftX = 200;
static const float s_chopperRightX = 600;
static const float s_chopperScale = 0.75f;
static const CCSize s_stillChopperSize(180, 220); // the stand-in when the idle frame is missing
// Starting at 50 and draining 10 per second, an idle player runs out after 5 seconds; each chop
// buys back 0.15 seconds.
static const float s_gaugeStart = 50;
static const float s_gaugeDrain = 10;     // units per second; 100 units fill the bar
static const float s_gaugePerChop = 1.5f; // no upper bound
// A chopped piece travels 600 units sideways while turning to 150 degrees over 0.3 seconds, and is
// then removed.
static const float s_flightDistance = 600;
static const float s_flightTurn = 150;
static const float s_flightTime = 0.3f;
static const float s_dropTime = 0.1f;
// The pause between endGame and the game over panel.
static const float s_endDelay = 0.5f;
static const char* const s_idleFrame = "hanzoidle01.png";
static const char* const s_attackAnimation = "attack";
static const char* const s_hintWord = "chopla";

CCScene* HelloWorld_Chopla::scene(int gameId, int /*level*/) {
    return createGameScene<HelloWorld_Chopla>(gameId);
}

// r picks index r - 1: r of 1 or 2 gives left-branch images, 3 or 4 plain ones, 5 or 6
// right-branch ones, which matches kind = (r + 1) / 2 in makeTrunkPiece.
const char* HelloWorld_Chopla::pieceImageFor(int r, int season) {
    static const char* const summer[] = {"wood_left.png",     "wood_left_2.png", "wood_middle.png",
                                         "wood_middle_2.png", "wood_right.png",  "wood_right_2.png"};
    static const char* const winter[] = {"wood_left_snow.png",  "wood_left_2_snow.png",
                                         "wood_middle.png",     "wood_middle_2.png",
                                         "wood_right_snow.png", "wood_right_2_snow.png"};
    // An r outside 1..6 falls back to 3, a plain piece, which keeps the index within 0..5.
    if (r < 1 || r > 6)
        r = 3;
    return season == kWinter ? winter[r - 1] : summer[r - 1];
}

// ---------------------------------------------------------------- building the scene

bool HelloWorld_Chopla::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
    const float centerX = m_center.x;
    const float top = m_origin.y + m_visibleSize.height;

    // Truncating a value between 1 and 2.9 gives either kSummer (1) or kWinter (2).
    m_season = (int)randomBetween(1, 2.9f);
    m_character = makeCharacter();

    CCSprite* background = makeGameSprite(m_season == kWinter ? "background_winter.jpg" : "background.png");
    background->setPosition(ccp(centerX, m_origin.y + m_visibleSize.height / 2));
    addChild(background, 0);

    CCSprite* grass = makeGameSprite("grass_front_layer.png");
    grass->setPosition(ccp(centerX, m_origin.y + grass->getContentSize().height / 2));
    addChild(grass, 1);

    CCSprite* treeFoot = makeGameSprite("tree_foot.png");
    treeFoot->setPosition(ccp(centerX, 150));
    addChild(treeFoot, 0);

    m_tapLeft = makeGameSprite("tap_left.png");
    m_tapLeft->setPosition(ccp(centerX - 300, 400));
    addChild(m_tapLeft, 0);
    m_tapRight = makeGameSprite("tap_right.png");
    m_tapRight->setPosition(ccp(centerX + 300, 400));
    addChild(m_tapRight, 0);

    m_character->setPosition(ccp(s_chopperLeftX, s_chopperY));
    m_character->setScale(s_chopperScale);
    m_character->setAnchorPoint(ccp(0.5f, 0));
    addChild(m_character, 10);

    // The bottom slot sits 130 units up, plus half the tree foot's height.
    m_trunkBaseY = 130 + treeFoot->getContentSize().height / 2;

    CCSprite* gauge = makeGameSprite("gauge.png");
    gauge->setPosition(ccp(centerX, top - 150));
    addChild(gauge, 2);
    m_gaugeFill = makeGameSprite("inside_gauge.png");
    m_gaugeFill->setFlipX(true);
    // Anchored at its corner so that scaling in X shortens it towards that corner; the 0.5 below
    // matches the starting 50 of 100 units, and update keeps the scale at gauge / 100.
    m_gaugeFill->setAnchorPoint(CCPointZero);
    m_gaugeFill->setPosition(ccp(20, 20));
    gauge->addChild(m_gaugeFill);
    m_gaugeFill->setScaleX(0.5f);

    m_score = 0;
    m_lastKind = kPlain;
    m_canAttack = true;
    m_timeGauge = s_gaugeStart;
    m_hintLayer = NULL;
    showHint();

    m_scoreLabel = CCLabelBMFont::create("0", "stagelabel.fnt");
    setLabelNumber(m_scoreLabel, m_score);
    m_scoreLabel->setPosition(ccp(centerX, top - 250));
    m_scoreLabel->setScale(0.5f);
    addChild(m_scoreLabel, 10);

    // Fills slots 0..9 from m_trunkBaseY upwards; the three lowest are forced plain by
    // makeTrunkPiece.
    for (int i = 0; i < s_startPieces; ++i)
        makeTrunkPiece();

    showBanner();
    return true;
}

CCSprite* HelloWorld_Chopla::makeCharacter() {
    // If the idle frame is not in the cache, an empty sprite drawn by showStillStandIn at 180 by
    // 220 takes its place and the miss is reported, so play can go on.
    if (CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(s_idleFrame))
        return CCSprite::createWithSpriteFrameName(s_idleFrame);
    reportMissingFromCache("sprite frame", s_idleFrame);
    CCSprite* still = CCSprite::create();
    showStillStandIn(still, s_stillChopperSize);
    return still;
}

void HelloWorld_Chopla::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), kHintRuns);
    // A NULL result means no hint layer was shown, so no text is added.
    if (!m_hintLayer)
        return;
    CCLabelTTF* text = CCLabelTTF::create(localizedString("choplahint1"), "Arial", 50);
    text->setColor(ccc3(255, 0, 0));
    text->setPosition(ccp(m_center.x, m_origin.y + 700));
    m_hintLayer->addChild(text);
}

// ---------------------------------------------------------------- the trunk

void HelloWorld_Chopla::makeTrunkPiece() {
    // A branch on one side is never followed directly by one on the other side.
    int r;
    // Truncation gives 1..4 (left or plain) after a left branch, 3..6 (plain or right) after a
    // right branch, and 1..6 otherwise; for example r = 5 gives kind (5 + 1) / 2 = 3,
    // kBranchRight.
    if (m_lastKind == kBranchLeft)
        r = (int)randomBetween(1.1f, 4.9f);
    else if (m_lastKind == kBranchRight)
        r = (int)randomBetween(3.1f, 6.9f);
    else
        r = (int)randomBetween(1.1f, 6.9f);
    // This only takes effect while init builds the first three pieces; afterwards the trunk holds
    // ten pieces, and eleven at most during a chop.
    if ((int)m_trunkPieces.size() < s_plainPiecesAtFoot)
        r = 3;

    const int kind = (r + 1) / 2;
    m_lastKind = kind;
    // y comes from the count before the push. During a chop there are ten pieces, so the new piece
    // goes to m_trunkBaseY + 1860, and the drop that follows brings it to slot nine.
    const float y = m_trunkPieces.size() * s_trunkPieceHeight + m_trunkBaseY;

    CCSprite* piece = makeGameSprite(pieceImageFor(r, m_season));
    // The tag carries the kind, which branchMeetsChopper and chopBottomPiece read back.
    piece->setTag(kind);
    // A branch piece's edge on the trunk side lines up with the trunk; the branch reaches outwards.
    if (kind == kBranchLeft) {
        piece->setAnchorPoint(ccp(1, 0));
        piece->setPosition(ccp(m_center.x + s_trunkWidth / 2, y));
    } else if (kind == kBranchRight) {
        piece->setAnchorPoint(ccp(0, 0));
        piece->setPosition(ccp(m_center.x - s_trunkWidth / 2, y));
    } else {
        piece->setAnchorPoint(ccp(0.5f, 0));
        piece->setPosition(ccp(m_center.x, y));
    }
    addChild(piece, 0);
    m_trunkPieces.push_back(piece);
}

bool HelloWorld_Chopla::branchMeetsChopper(int kind) const {
    // Plain pieces never match, and neither does kNoSide, so nothing can hit the chopper before
    // the first tap.
    return (kind == kBranchLeft && m_side == kLeft) || (kind == kBranchRight && m_side == kRight);
}

// ---------------------------------------------------------------- play

void HelloWorld_Chopla::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
}

void HelloWorld_Chopla::onExit() {
    // Only this layer's own delegate: the panel's buttons and any box keep theirs.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

void HelloWorld_Chopla::startGame() {
    removeFirstRunHint(m_hintLayer);
    m_isStarted = true;
    scheduleUpdate();
    if (m_tapLeft)
        m_tapLeft->removeFromParent();
    if (m_tapRight)
        m_tapRight->removeFromParent();
    m_tapLeft = m_tapRight = NULL;
}

void HelloWorld_Chopla::update(float dt) {
    m_timeGauge -= s_gaugeDrain * dt;
    m_gaugeFill->setScaleX(m_timeGauge / 100);
    if (m_timeGauge <= 0)
        endGame();
}

bool HelloWorld_Chopla::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // Returning false leaves the touch unclaimed, so its moved and ended phases are not delivered
    // to this layer.
    if (m_isOver)
        return false;
    if (!m_isStarted)
        startGame();

    // A tap exactly on the centre line counts as the right half.
    if (touch->getLocation().x < m_center.x) {
        m_side = kLeft;
        m_character->setPosition(ccp(s_chopperLeftX, s_chopperY));
        m_character->setFlipX(false);
    } else {
        m_side = kRight;
        m_character->setPosition(ccp(s_chopperRightX, s_chopperY));
        m_character->setFlipX(true);
    }

    // The test runs after the chopper has moved, so stepping to the side of a low branch loses
    // before anything is chopped.
    if (branchMeetsChopper(m_trunkPieces.front()->getTag())) {
        endGame(); // stepped into a branch: nothing is chopped
        return false;
    }

    playGameEffect("tap_1.mp3");
    ++m_score;
    setLabelNumber(m_scoreLabel, m_score);
    m_timeGauge += s_gaugePerChop;
    // The new piece is made before the chop so that its height is based on ten pieces and the drop
    // lands it in the top slot.
    makeTrunkPiece();
    playAttack();
    chopBottomPiece();

    // After the chop the former second piece is at the bottom; if its branch faces the chopper the
    // game ends, but the touch is still claimed.
    if (branchMeetsChopper(m_trunkPieces.front()->getTag()))
        endGame(); // the piece that dropped brought a branch down; the chop has counted
    return true;
}

void HelloWorld_Chopla::chopBottomPiece() {
    CCSprite* piece = m_trunkPieces.front();
    const int kind = piece->getTag();
    // It flies off away from the chopper (a branch piece is only ever chopped from its bare side).
    const bool toLeft = kind == kBranchLeft || (kind == kPlain && m_side == kRight);
    // For example, a plain piece chopped from the right flies left by 600 units and turns to +150
    // degrees.
    const float dx = toLeft ? -s_flightDistance : s_flightDistance;
    const CCPoint from = piece->getPosition();
    piece->runAction(CCSpawn::create(
        CCSequence::create(CCMoveTo::create(s_flightTime, ccp(from.x + dx, from.y)),
                           CCCallFuncN::create(this, callfuncN_selector(HelloWorld_Chopla::removeNode)),
                           NULL),
        CCRotateTo::create(s_flightTime, toLeft ? s_flightTurn : -s_flightTurn), NULL));
    // The piece leaves the list at once but stays a child until removeNode runs at the end of its
    // flight; the new front is the next bottom.
    m_trunkPieces.erase(m_trunkPieces.begin());

    // NOTE: moves stack, so a drop started while the last one still runs adds to it: under quick taps
    // every piece still ends on its slot.
    for (CCSprite* rest : m_trunkPieces)
        rest->runAction(CCMoveBy::create(s_dropTime, ccp(0, -s_trunkPieceHeight)));
}

void HelloWorld_Chopla::playAttack() {
    if (!m_canAttack)
        return; // a chop in the middle of the swing does not restart it
    CCAnimation* attack = CCAnimationCache::sharedAnimationCache()->animationByName(s_attackAnimation);
    if (!attack) {
        reportMissingFromCache("animation", s_attackAnimation); // the chopper chops without a swing
        return;
    }
    // Stays false until onAttackDone runs when the animation finishes; stopAllActions affects only
    // the chopper's own actions.
    m_canAttack = false;
    m_character->stopAllActions();
    m_character->runAction(CCSequence::create(
        CCAnimate::create(attack),
        CCCallFuncN::create(this, callfuncN_selector(HelloWorld_Chopla::onAttackDone)), NULL));
}

void HelloWorld_Chopla::onAttackDone(CCNode*) {
    m_canAttack = true;
}

// Called at the end of a chopped piece's flight; passing true also stops the node's actions.
void HelloWorld_Chopla::removeNode(CCNode* node) {
    removeChild(node, true);
}

// ---------------------------------------------------------------- the end

void HelloWorld_Chopla::endGame() {
    // m_isOver makes later taps go unclaimed, and unscheduling stops the drain, so update cannot
    // reach endGame again.
    markGameEnded(this);
    playGameEffect("die1.mp3");
    m_isOver = true;
    unscheduleUpdate();
    // The panel follows 0.5 seconds later through delayedGameOver.
    scheduleOnce(schedule_selector(HelloWorld_Chopla::delayedGameOver), s_endDelay);
}

void HelloWorld_Chopla::delayedGameOver(float) {
    showGameOver(NULL);
}

void HelloWorld_Chopla::showGameOver(CCObject*) {
    GameOverLayer::showOn(this, kChoplaGameId, false, (float)m_score);
}
