// The steps every game layer shares: the scene factory, the opening of init (random seed, visible
// area), the first-run hint counted in the user defaults, the touch registration of the targeted and
// several-touch games, and sprite, sound and score-label helpers. Each game derives directly from
// CCLayer and calls these helpers; the end of a game hands over to the result panel through
// GameOverLayer::showOn (shell/GameOverLayer.h).
//
// A game class is its rules: members carry their own initialisers (the factory does not zero-fill),
// and a game's init reads, in order:
//     if (!CCLayer::init()) return false;
//     openGameInit(gameId, m_gameId, m_origin, m_visibleSize, m_center);
//     ... its nodes ...
//     showHint();      // m_hintLayer = showFirstRunHint(this, hintKey("word"), 2); then its text on it
//     showBanner();
#ifndef ONETAP_SHELL_GAMESKELETON_H
#define ONETAP_SHELL_GAMESKELETON_H

#include <string>

#include "cocos2d.h"

// ---------------------------------------------------------------- random seed
/**
 * Seeds rand() at the start of a game: with time(0), or with the fixed seed a test or the autoplay
 * runner set through setRandomSeedOverride, so that a seeded run replays the same game.
 */
void seedRandom();
/** From now on seedRandom() seeds with this value. */
void setRandomSeedOverride(unsigned int seed);
/** seedRandom() goes back to time(0). */
void clearRandomSeedOverride();

// ---------------------------------------------------------------- scene factory
/**
 * Makes a game layer the way every game's factory does: construct, autorelease, then the game's own
 * virtual init with the given arguments (its result is ignored: init fails only when the engine
 * layer's init fails, and the layer is returned either way). Every member starts at zero by its own
 * initialiser.
 */
template <class Game, class... Args> Game* createGameLayer(Args... args) {
    Game* game = new Game();
    game->autorelease();
    game->init(args...);
    return game;
}

/** A new scene holding one game layer made by createGameLayer (added with no z order and no tag). */
template <class Game, class... Args> cocos2d::CCScene* createGameScene(Args... args) {
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(createGameLayer<Game>(args...));
    return scene;
}

// ---------------------------------------------------------------- opening of init
/**
 * The opening every game's init makes after the engine layer's init: seeds rand (seedRandom), stores
 * the game id, and reads the director's visible size and origin and the centre of the visible area.
 */
void openGameInit(int gameId, int& gameIdMember, cocos2d::CCPoint& origin, cocos2d::CCSize& visibleSize,
                  cocos2d::CCPoint& center);

// ---------------------------------------------------------------- first-run hint
/** Runs on which the hint shows, in every game but circle pong (3). */
constexpr int kHintRuns = 2;
/** z order of the hint overlay on the game layer (below the result panel's 100). */
constexpr int kHintZOrder = 20;

/** The hint counter key of the common rule: the hint word followed by "hintTimes100". */
std::string hintKey(const char* word);

/**
 * Shows the first-run hint when the counter under key is below threshold: a colour layer (black at
 * alpha 200 unless another colour is given) added to game at z order 20, and the counter + 1 stored at
 * once (show time, not flushed), so a run that ends before any touch still counts. Returns the overlay,
 * on which the game puts its own text, or NULL when the hint is not shown this run.
 */
cocos2d::CCLayerColor* showFirstRunHint(cocos2d::CCLayer* game, const std::string& key, int threshold,
                                        const cocos2d::ccColor4B& colour = cocos2d::ccc4(0, 0, 0, 200));

/**
 * The counter rule alone, for games whose hint is not an overlay: true when the counter under key is
 * below threshold, and then the counter + 1 is stored at once (not flushed).
 */
bool takeFirstRunHint(const std::string& key, int threshold);

/** Puts a localised hint text on the overlay: "Arial" at size, in colour, centred at position. */
cocos2d::CCLabelTTF* addHintText(cocos2d::CCLayerColor* hintLayer, const char* textKey, float size,
                                 const cocos2d::ccColor3B& colour, const cocos2d::CCPoint& position);

/** Removes the hint overlay from its parent and clears the pointer; nothing when it is NULL. */
void removeFirstRunHint(cocos2d::CCLayerColor*& hintLayer);

// ---------------------------------------------------------------- end of a game
/**
 * A game's own end call (its endGame, or the step that ends the game where it has none) calls this
 * first with its layer, so that a runner or a test hears the moment the game ended
 * (setGameEndListener, shell/HelperHooks.h). It changes nothing in the game.
 */
void markGameEnded(cocos2d::CCNode* game);

// ---------------------------------------------------------------- touch patterns
/** Single-touch games, in onEnter: a targeted delegate at priority 0 that swallows its touches. */
void addTargetedGameDelegate(cocos2d::CCTouchDelegate* game);
/** Several-touch games, in registerWithTouchDispatcher: a standard delegate at priority 0. */
void addStandardGameDelegate(cocos2d::CCTouchDelegate* game);
/**
 * onExit of most games: removes every touch delegate of the dispatcher (menus, widget groups and
 * boxes included), not only the game's own.
 */
void removeAllTouchDelegates();

// ---------------------------------------------------------------- sprites, sounds, score labels
/** A sprite of the image, or an empty sprite (logged) when the image cannot be loaded. */
cocos2d::CCSprite* makeGameSprite(const char* file);
/**
 * The red burst several games fire where something is hit ("particle-car-red-explode.plist"): added
 * to game at zOrder, stopped at once, opaque red from start to end, additive blending off, scale 0.5.
 * NULL when the file cannot be read (the engine logs it).
 */
cocos2d::CCParticleSystem* addHitExplosion(cocos2d::CCNode* game, int zOrder);
/** Moves the explosion to where and starts it again; nothing for NULL. */
void fireHitExplosion(cocos2d::CCParticleSystem* explosion, const cocos2d::CCPoint& where);

/**
 * Shows another image on a sprite (its texture and the whole image as its rect); a missing image is
 * logged and the sprite keeps its old one.
 */
void setGameSpriteImage(cocos2d::CCSprite* sprite, const char* file);
/** A nine-slice sprite of the image stretched to size (an empty node, logged, when it is missing). */
cocos2d::CCNode* makeStretchedSprite(const char* file, const cocos2d::CCSize& size);
/** Plays a sound effect once (and tells the effect listener, if one is set). */
void playGameEffect(const char* file);
/** Hears the file of every effect playGameEffect plays (tests count a game's sounds with it). */
typedef void (*GameEffectListener)(const char* file);
/** Sets the effect listener; NULL removes it. */
void setGameEffectListener(GameEffectListener listener);
/**
 * The character-map score label most games use: "num-hd.png", cells of 58 x 65 from the character
 * '0', showing "%d" of value. Without the image (logged) the label's cells are clear.
 */
cocos2d::CCLabelAtlas* makeNumberLabel(int value);
/**
 * The bitmap-font score label of the runner games: "stagelabel.fnt" showing "0" at scale 0.5. When the
 * engine cannot use the font (logged) an empty label without glyphs stands in.
 */
cocos2d::CCLabelBMFont* makeStageLabel();
/** Shows "%d" of value on any label (character-map, bitmap-font or TrueType). */
void setLabelNumber(cocos2d::CCLabelProtocol* label, int value);

#endif
