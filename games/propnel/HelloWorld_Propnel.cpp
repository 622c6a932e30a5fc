#include "games/propnel/HelloWorld_Propnel.h"

#include <algorithm>

#include "games/propnel/PropnelResources.h"
#include "shell/Bridge.h"
#include "shell/GameOverLayer.h"
#include "shell/GameSkeleton.h"
#include "shell/GameTables.h"
#include "shell/Helpers.h"
#include "shell/Localization.h"

USING_NS_CC;

// ---------------------------------------------------------------- constants (design units, seconds)
static const float s_rowSpacing = 350;       // vertical distance between rows
static const float s_firstRowY = 700;        // height of the first row
static const float s_driftSpeed = 320;       // sideways speed of the flyer
static const float s_rowSpeed = 250;         // downward speed of rows, tree and land
static const float s_scoreLineY = 300;       // a row scores once its left crane is below this height
static const bool s_randomStartScore = true; // init gives the score a random start value

static const float s_firstGapWidth = 200;    // the first row's gap, centred on the screen
static const float s_gapWidth = 160;         // every later row's gap
static const float s_gapCentreMin = 100;     // later gaps are centred between these x
static const float s_gapCentreMax = 350;     //   (absolute design x)
static const float s_hammerOffset = 25;      // a hammer hangs this far outside its gap edge
static const float s_hammerSwing = 30;       // degrees either way
static const float s_sideMargin = 20;        // the flyer may not come this close to a side
static const float s_flyerHalfWidth = 15;    // the flyer's hit box: 30 wide ...
static const float s_flyerHeight = 72;       //   ... and 72 tall, standing on its point
static const float s_flyerHeightAbove = 210; // the flyer's point above the visible bottom
static const float s_removeBelow = 200;      // obstacles this far below the visible bottom go
static const float s_digitSpacing = 35;      // between the score's digits, units at the node
static const float s_fallSpeed = 500;        // the flyer's fall after the end
static const float s_endDelay = 0.3f;        // from the hit to the start of the fall
static const int s_flyerZOrder = 20;
static const int s_scoreZOrder = 100;

// The hammer head: the box from 76 to 121 below the pivot, 26 to its left and 27 to its right.
static const float s_headLeft = -26;
static const float s_headRight = 27;
static const float s_headTop = -76;
static const float s_headBottom = -121;

static const char* const s_hintWord = "swing_";

// ------------------------------------------------------------------------------------------------

CCScene* HelloWorld_Propnel::scene(int gameId, int /*level*/) {
    if (!ensureSwingFlyerLoaded()) {
        CCLOG("swing flyer: atlas or wheel animation not loaded; the game does not open");
        return NULL;
    }
    return createGameScene<HelloWorld_Propnel>(gameId);
}

CCSprite* HelloWorld_Propnel::spriteFromAtlas(const std::string& name) {
    const auto found = g_resInfos.find(name);
    if (!g_resTexture || found == g_resInfos.end() || !found->second) {
        CCLOG("swing flyer: atlas has no \"%s\"; an empty sprite stands in", name.c_str());
        return CCSprite::create();
    }
    const ResInfo& info = *found->second;
    return CCSprite::createWithTexture(g_resTexture, CCRect(info.m_x, info.m_y, info.m_width, info.m_height));
}

CCRect HelloWorld_Propnel::flyerBox() const {
    const CCPoint at = m_flyer ? m_flyer->getPosition() : CCPointZero;
    return CCRect(at.x - s_flyerHalfWidth, at.y, 2 * s_flyerHalfWidth, s_flyerHeight);
}

// ------------------------------------------------------------------------------------------------

bool HelloWorld_Propnel::init(int gameId) {
    if (!CCLayer::init())
        return false;
    openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);

    CCSprite* background = makeGameSprite(
        CCString::createWithFormat("tavrobg%d.png", (int)randomBetween(1, 2.99f))->getCString());
    background->setPosition(m_center);
    addChild(background, 0);

    addCloud("cloud1.png");
    addCloud("cloud2.png");
    addCloud("cloud3.png");

    m_flyer = CCSprite::create();
    CCSprite* wheel = CCSprite::create();
    wheel->setAnchorPoint(ccp(0.5f, 0));
    wheel->setPosition(ccp(0, -10));
    if (CCAnimation* spin = CCAnimationCache::sharedAnimationCache()->animationByName("wheelAnimation"))
        wheel->runAction(CCRepeatForever::create(CCAnimate::create(spin)));
    else
        CCLOG("swing flyer: no \"wheelAnimation\"; the wheel stands still");
    m_flyer->addChild(wheel);
    CCSprite* body = makeGameSprite("santa1.png");
    body->setAnchorPoint(ccp(0.5f, 0));
    body->setPosition(CCPointZero);
    body->setScale(0.2f);
    m_flyer->addChild(body, 0, 0); // added after the wheel, so drawn over it
    m_flyer->setPosition(ccp(m_center.x, m_origin.y + s_flyerHeightAbove));
    addChild(m_flyer, s_flyerZOrder);

    for (int i = 0; i < 5; ++i)
        addObstacleRow(s_firstRowY + s_rowSpacing * i);

    m_tree = spriteFromAtlas("tree");
    m_tree->setPosition(ccp(m_center.x, m_origin.y + 147));
    addChild(m_tree, 1);
    m_land = spriteFromAtlas("land");
    m_land->setPosition(ccp(m_center.x, m_origin.y + 111));
    addChild(m_land, 2);

    m_score = 0;
    m_readyTip = makeGameSprite("ready_tip.png");
    m_readyTip->setPosition(ccp(m_center.x, 180));
    m_readyTip->setScale(0.7f);
    addChild(m_readyTip, 2);
    m_readyTitle = makeGameSprite("ready_tile-hd.png");
    m_readyTitle->setPosition(ccp(m_center.x, 600));
    m_readyTitle->setScale(0.7f);
    addChild(m_readyTitle, 2);

    m_scoreNode = CCSprite::create();
    m_scoreNode->setPosition(ccp(m_center.x, m_origin.y + m_visibleSize.height - 100));
    addChild(m_scoreNode, s_scoreZOrder);
    updateScoreDigits();

    showHint();
    showBanner();

    // NOTE: the digits are not redrawn here, so the first score shown is this value plus 1.
    if (s_randomStartScore)
        m_score = (int)randomBetween(3, 10);
    return true;
}

void HelloWorld_Propnel::showHint() {
    m_hintLayer = showFirstRunHint(this, hintKey(s_hintWord), kHintRuns);
    if (!m_hintLayer)
        return;
    CCLabelTTF* text = CCLabelTTF::create(localizedString("propnelshint1"), "Arial", 35);
    text->setColor(ccc3(255, 0, 0));
    text->setPosition(ccp(m_center.x, m_origin.y + 300));
    m_hintLayer->addChild(text);
}

// ---------------------------------------------------------------- clouds

void HelloWorld_Propnel::addCloud(const char* file) {
    CCSprite* cloud = makeGameSprite(file);
    const float x = randomBetween(200, 500);
    const float y = randomBetween(300, 768);
    cloud->setPosition(ccp(x, y));
    addChild(cloud, 0);
    const float duration = (x + 300) / randomBetween(20, 50);
    cloud->runAction(CCSequence::create(
        CCMoveTo::create(duration, ccp(-300, y)),
        CCCallFuncN::create(this, callfuncN_selector(HelloWorld_Propnel::recycleCloud)), NULL));
}

void HelloWorld_Propnel::recycleCloud(CCNode* cloud) {
    const float y = randomBetween(300, 900);
    cloud->setPosition(ccp(500, y));
    cloud->runAction(CCSequence::create(
        CCMoveTo::create(700 / randomBetween(20, 50), ccp(-200, y)),
        CCCallFuncN::create(this, callfuncN_selector(HelloWorld_Propnel::recycleCloud)), NULL));
}

// ---------------------------------------------------------------- rows

void HelloWorld_Propnel::addObstacleRow(float rowY) {
    float gapCentre = randomBetween(s_gapCentreMin, s_gapCentreMax);
    float gapWidth = s_gapWidth;
    if (m_obstacles.empty()) {
        gapCentre = m_center.x;
        gapWidth = s_firstGapWidth;
    }
    const float leftEdge = gapCentre - gapWidth / 2;
    const float rightEdge = gapCentre + gapWidth / 2;

    struct Piece {
        const char* atlasName;
        int tag;
        CCPoint anchor;
        CCPoint position;
    };
    const Piece pieces[] = {
        {"crane", kPropnelLeftCrane, ccp(1, 0.5f), ccp(leftEdge, rowY)},
        {"hammer", kPropnelLeftHammer, ccp(0.5f, 1), ccp(leftEdge - s_hammerOffset, rowY)},
        {"crane", kPropnelRightCrane, ccp(0, 0.5f), ccp(rightEdge, rowY)},
        {"hammer", kPropnelRightHammer, ccp(0.5f, 1), ccp(rightEdge + s_hammerOffset, rowY)},
    };
    for (const Piece& piece : pieces) {
        CCSprite* sprite = spriteFromAtlas(piece.atlasName);
        sprite->setAnchorPoint(piece.anchor);
        sprite->setPosition(piece.position);
        sprite->setTag(piece.tag);
        addChild(sprite, 0);
        m_obstacles.push_back(sprite);
        if (piece.tag == kPropnelLeftHammer || piece.tag == kPropnelRightHammer)
            sprite->runAction(CCRepeatForever::create(CCSequence::create(
                CCRotateTo::create(0.4f, s_hammerSwing), CCRotateTo::create(0.8f, -s_hammerSwing),
                CCRotateTo::create(0.4f, 0), NULL)));
    }
}

void HelloWorld_Propnel::spawnRow(float) {
    // About one row spacing above the newest row: rows arrive every spacing / speed seconds.
    addObstacleRow(s_firstRowY + 4 * s_rowSpacing);
}

// ---------------------------------------------------------------- touch

void HelloWorld_Propnel::onEnter() {
    CCLayer::onEnter();
    addTargetedGameDelegate(this);
}

void HelloWorld_Propnel::onExit() {
    // Only this layer's own delegate: the panel's buttons and any box keep theirs.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool HelloWorld_Propnel::ccTouchBegan(CCTouch*, CCEvent*) {
    if (m_hintLayer) {
        removeFirstRunHint(m_hintLayer); // the tap does nothing else
        return false;
    }
    if (m_isOver)
        return false;
    if (!m_isStarted)
        startGame();
    m_movingRight = !m_movingRight;
    playGameEffect("flapSFX.mp3");
    return true;
}

void HelloWorld_Propnel::startGame() {
    m_isStarted = true;
    if (m_readyTip) {
        m_readyTip->removeFromParent();
        m_readyTip = NULL;
    }
    if (m_readyTitle) {
        m_readyTitle->removeFromParent();
        m_readyTitle = NULL;
    }
    scheduleUpdate();
    schedule(schedule_selector(HelloWorld_Propnel::spawnRow), s_rowSpacing / s_rowSpeed);
}

// ---------------------------------------------------------------- frame step

bool HelloWorld_Propnel::obstacleHits(CCSprite* obstacle, const CCRect& box) const {
    const CCPoint at = obstacle->getPosition();
    const CCSize size = obstacle->getContentSize();
    switch (obstacle->getTag()) {
    case kPropnelLeftCrane:
        return box.intersectsRect(CCRect(at.x - size.width, at.y - size.height / 2, size.width, size.height));
    case kPropnelRightCrane:
        return box.intersectsRect(CCRect(at.x, at.y - size.height / 2, size.width, size.height));
    case kPropnelLeftHammer:
    case kPropnelRightHammer: {
        // NOTE: only the corners of the swung head count; an edge across the box is no hit.
        const CCPoint corners[] = {
            ccp(at.x + s_headLeft, at.y + s_headTop), ccp(at.x + s_headRight, at.y + s_headTop),
            ccp(at.x + s_headRight, at.y + s_headBottom), ccp(at.x + s_headLeft, at.y + s_headBottom)};
        for (const CCPoint& corner : corners) {
            if (box.containsPoint(rotatePointAround(corner, at, -obstacle->getRotation())))
                return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void HelloWorld_Propnel::update(float dt) {
    if (m_isOver)
        return;

    const CCPoint flyerAt = m_flyer->getPosition();
    if (flyerAt.x <= m_origin.x + s_sideMargin ||
        flyerAt.x >= m_origin.x + m_visibleSize.width - s_sideMargin) {
        endGame();
        return;
    }

    const CCRect box = flyerBox();
    const size_t count = m_obstacles.size();
    for (size_t i = 0; i < count; ++i) {
        if (obstacleHits(m_obstacles[i], box)) {
            endGame();
            return;
        }
    }

    const float drift = s_driftSpeed * dt;
    m_flyer->setPositionX(flyerAt.x + (m_movingRight ? drift : -drift));

    const float fall = s_rowSpeed * dt;
    std::vector<CCSprite*> gone;
    for (CCSprite* obstacle : m_obstacles) {
        obstacle->setPositionY(obstacle->getPositionY() - fall);
        if (obstacle->getTag() == kPropnelLeftCrane && obstacle->getPositionY() < s_scoreLineY &&
            m_scoredCranes.insert(obstacle).second)
            addScore();
        if (obstacle->getPositionY() < m_origin.y - s_removeBelow)
            gone.push_back(obstacle);
    }
    for (CCSprite* obstacle : gone) {
        // Forgotten as scored too, so a new crane made at the same address scores in its turn.
        m_scoredCranes.erase(obstacle);
        m_obstacles.erase(std::find(m_obstacles.begin(), m_obstacles.end(), obstacle));
        obstacle->removeFromParent();
    }

    m_tree->setPositionY(m_tree->getPositionY() - fall);
    m_land->setPositionY(m_land->getPositionY() - fall);
}

// ---------------------------------------------------------------- score and end

void HelloWorld_Propnel::addScore() {
    playGameEffect("point.mp3");
    ++m_score;
    updateScoreDigits();
}

void HelloWorld_Propnel::updateScoreDigits() {
    m_scoreNode->removeAllChildren();
    int k = 0;
    for (int n = m_score; n != 0; n /= 10, ++k) {
        CCSprite* digit =
            spriteFromAtlas(CCString::createWithFormat("number_score_0%d", std::abs(n % 10))->getCString());
        digit->setPosition(ccp(-s_digitSpacing * k, 0));
        m_scoreNode->addChild(digit);
    }
}

void HelloWorld_Propnel::endGame() {
    markGameEnded(this);
    m_isOver = true;
    scheduleOnce(schedule_selector(HelloWorld_Propnel::delayedGameOver), s_endDelay);
    playGameEffect("die1.mp3");
    // The hammers freeze; the wheel, a child of the flyer, keeps spinning. Nothing is unscheduled:
    // the over flag stops the frame step, and rows still spawned stay above the screen.
    for (CCSprite* obstacle : m_obstacles)
        obstacle->stopAllActions();
    m_flyer->stopAllActions();
}

void HelloWorld_Propnel::delayedGameOver(float) {
    const CCPoint at = m_flyer->getPosition();
    const float duration = std::max(0.0f, at.y - m_origin.y) / s_fallSpeed;
    m_flyer->runAction(CCSequence::create(
        CCMoveTo::create(duration, ccp(at.x, m_origin.y)),
        CCCallFuncN::create(this, callfuncN_selector(HelloWorld_Propnel::showGameOver)), NULL));
}

void HelloWorld_Propnel::showGameOver(CCNode*) {
    m_scoreNode->setVisible(false);
    GameOverLayer::showOn(this, m_gameId, false, (float)m_score);
}
