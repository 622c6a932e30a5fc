#include "shell/GameSkeleton.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "SimpleAudioEngine.h"
#include "cocos-ext.h"
#include "shell/Config.h"
#include "shell/HelperHooks.h"
#include "shell/Localization.h"

USING_NS_CC;

namespace {
bool s_hasSeedOverride = false;                 // a test or the autoplay runner fixed the seed
unsigned int s_seedOverride = 0;                // the seed used while s_hasSeedOverride
constexpr size_t s_hintKeySize = 100;           // the counter key is formatted into a buffer of this size
GameEffectListener s_effectListener = nullptr;  // hears every effect a game plays
const char* const s_numberImage = "num-hd.png"; // the character map of the score labels: '0' to '9'
constexpr unsigned int s_numberCellWidth = 58;
constexpr unsigned int s_numberCellHeight = 65;
constexpr unsigned int s_numberCells = 10;
const char* const s_stageFont = "stagelabel.fnt";
std::function<void(CCNode*)> s_gameEndListener; // hears the end call of every game
} // namespace

// ------------------------------------------------------------------------------------------------

void seedRandom() {
    // While the override is set it wins, so the same seed gives the same rand() sequence and the
    // same game. Otherwise the current second seeds it, so two games opened in the same second
    // draw alike.
    srand(s_hasSeedOverride ? s_seedOverride : static_cast<unsigned int>(time(0)));
}

void setRandomSeedOverride(unsigned int seed) {
    s_hasSeedOverride = true;
    s_seedOverride = seed;
}

void clearRandomSeedOverride() {
    s_hasSeedOverride = false;
}

// ------------------------------------------------------------------------------------------------

void openGameInit(int gameId, int& gameIdMember, CCPoint& origin, CCSize& visibleSize, CCPoint& center) {
    seedRandom();
    gameIdMember = gameId;
    CCDirector* director = CCDirector::sharedDirector();
    visibleSize = director->getVisibleSize();
    origin = director->getVisibleOrigin();
    // The centre is the middle of the visible rectangle, not of the design size: origin (0, 0) and
    // a 640 x 960 visible size give (320, 480).
    center = ccp(origin.x + visibleSize.width / 2, origin.y + visibleSize.height / 2);
}

// ------------------------------------------------------------------------------------------------

std::string hintKey(const char* word) {
    char key[s_hintKeySize];
    // A NULL word counts as empty, and snprintf cuts the key to 99 characters plus the terminator.
    snprintf(key, sizeof(key), "%s%s", word ? word : "", g_keyHintTimes);
    return key;
}

bool takeFirstRunHint(const std::string& key, int threshold) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // A key never stored reads as 0. With threshold 2 the counter goes from 0 to 1, then from 1 to
    // 2, on the first two runs, and the third run returns false. A threshold of 0 or less never
    // shows the hint.
    const int shown = defaults->getIntegerForKey(key.c_str());
    if (shown >= threshold)
        return false;
    // NOTE: counted when shown, before the player touches anything; the store is not flushed here.
    defaults->setIntegerForKey(key.c_str(), shown + 1);
    return true;
}

CCLayerColor* showFirstRunHint(CCLayer* game, const std::string& key, int threshold,
                               const ccColor4B& colour) {
    // When the hint is not due, the game layer is left untouched and NULL comes back, which
    // removeFirstRunHint accepts.
    if (!takeFirstRunHint(key, threshold))
        return NULL;
    CCLayerColor* hint = CCLayerColor::create(colour);
    game->addChild(hint, kHintZOrder);
    return hint;
}

CCLabelTTF* addHintText(CCLayerColor* hintLayer, const char* textKey, float size, const ccColor3B& colour,
                        const CCPoint& position) {
    CCLabelTTF* text = CCLabelTTF::create(localizedString(textKey), "Arial", size);
    text->setColor(colour);
    text->setPosition(position);
    hintLayer->addChild(text);
    return text;
}

void removeFirstRunHint(CCLayerColor*& hintLayer) {
    if (!hintLayer)
        return;
    hintLayer->removeFromParent();
    // Clearing the caller's pointer makes a second call do nothing.
    hintLayer = NULL;
}

// ------------------------------------------------------------------------------------------------

void markGameEnded(CCNode* game) {
    // With no listener set, the call does nothing.
    if (s_gameEndListener)
        s_gameEndListener(game);
}

void setGameEndListener(std::function<void(CCNode* game)> listener) {
    // An empty std::function tests false in markGameEnded, so passing one removes the listener.
    s_gameEndListener = std::move(listener);
}

// ------------------------------------------------------------------------------------------------

void addTargetedGameDelegate(CCTouchDelegate* game) {
    // Priority 0 with swallowing on: a touch the game claims in its began handler goes to no other
    // targeted delegate.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(game, 0, true);
}

void addStandardGameDelegate(CCTouchDelegate* game) {
    CCDirector::sharedDirector()->getTouchDispatcher()->addStandardDelegate(game, 0);
}

void removeAllTouchDelegates() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeAllDelegates();
}

// ------------------------------------------------------------------------------------------------

CCSprite* makeGameSprite(const char* file) {
    CCSprite* sprite = CCSprite::create(file);
    if (!sprite) {
        CCLOG("game: image %s missing; an empty sprite stands in", file);
        sprite = CCSprite::create();
    }
    return sprite;
}

CCParticleSystem* addHitExplosion(CCNode* game, int zOrder) {
    CCParticleSystem* explosion = CCParticleSystemQuad::create("particle-car-red-explode.plist");
    if (!explosion)
        return NULL;
    // The system is stopped right after creation, so nothing bursts until fireHitExplosion
    // restarts it at the hit point.
    explosion->stopSystem();
    explosion->setStartColor(ccc4f(1, 0, 0, 1));
    explosion->setEndColor(ccc4f(1, 0, 0, 1));
    explosion->setBlendAdditive(false);
    explosion->setScale(0.5f);
    game->addChild(explosion, zOrder);
    return explosion;
}

void fireHitExplosion(CCParticleSystem* explosion, const CCPoint& where) {
    if (!explosion)
        return;
    explosion->setPosition(where);
    // resetSystem restarts emission at the new position. Firing again before a burst ends starts
    // it over.
    explosion->resetSystem();
}

void setGameSpriteImage(CCSprite* sprite, const char* file) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        CCLOG("game: image %s missing; the sprite keeps its image", file);
        return;
    }
    sprite->setTexture(texture);
    // The rect is reset to the whole new image so the new texture is not cut to the old rect's
    // size; a 100 x 50 image gets rect (0, 0, 100, 50).
    sprite->setTextureRect(CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

CCNode* makeStretchedSprite(const char* file, const CCSize& size) {
    extension::CCScale9Sprite* sprite = extension::CCScale9Sprite::create(file);
    if (!sprite) {
        CCLOG("game: image %s missing; an empty node stands in", file);
        // The return type is CCNode so that this plain node can stand in for the nine-slice
        // sprite.
        return CCNode::create();
    }
    sprite->setPreferredSize(size);
    return sprite;
}

void playGameEffect(const char* file) {
    // The listener hears the file before the engine is asked to play it.
    if (s_effectListener)
        s_effectListener(file);
    CocosDenshion::SimpleAudioEngine::sharedEngine()->playEffect(file);
}

void setGameEffectListener(GameEffectListener listener) {
    s_effectListener = listener;
}

CCLabelAtlas* makeNumberLabel(int value) {
    // The autoreleased string stays valid through this call. With '0' as the first character,
    // digit d is drawn from cell d, so 42 uses cells 4 and 2.
    const char* text = CCString::createWithFormat("%d", value)->getCString();
    CCLabelAtlas* label =
        CCLabelAtlas::create(text, s_numberImage, s_numberCellWidth, s_numberCellHeight, '0');
    if (label)
        return label;
    // Cells of a clear image stand in, so the label counts and lays out as ever but shows nothing.
    CCLOG("game: image %s missing; the score shows nothing", s_numberImage);
    const unsigned int width = s_numberCellWidth * s_numberCells;
    // Four zero bytes per RGBA8888 pixel across all ten cells: 58 x 10 = 580 by 65 pixels, or
    // 150800 bytes, fully transparent.
    const std::vector<unsigned char> clear(width * s_numberCellHeight * 4, 0);
    CCTexture2D* blank = new CCTexture2D();
    blank->initWithData(clear.data(), kCCTexture2DPixelFormat_RGBA8888, width, s_numberCellHeight,
                        CCSize(width, s_numberCellHeight));
    // Both the texture and the label are autoreleased, matching the label that
    // CCLabelAtlas::create returns above, so callers treat either result alike.
    blank->autorelease();
    label = new CCLabelAtlas();
    label->initWithString(text, blank, s_numberCellWidth, s_numberCellHeight, '0');
    label->autorelease();
    return label;
}

CCLabelBMFont* makeStageLabel() {
    CCLabelBMFont* label = CCLabelBMFont::create("0", s_stageFont);
    if (!label) {
        CCLOG("game: font %s cannot be used; the score shows nothing", s_stageFont);
        label = CCLabelBMFont::create();
    }
    label->setScale(0.5f);
    return label;
}

void setLabelNumber(CCLabelProtocol* label, int value) {
    if (label)
        label->setString(CCString::createWithFormat("%d", value)->getCString());
}
