// The face-age game (game id 25): the player picks a photo from the pictures or takes one with the
// camera; while the face analysis works a waiting display covers the screen, then every face found gets
// a box, its estimated age and a gender icon. No score, no time limit, no result panel: the player picks
// further photos, shares a screenshot, rates the game or goes back.
//
// The platform hands the photo over to this layer (the running scene's child with tag 10) and writes
// the face results and flags of shell/FaceResults.h on the main thread; the game polls them once a
// second.
#ifndef ONETAP_GAMES_HOWOLD_HELLOWORLD_HOWOLD_H
#define ONETAP_GAMES_HOWOLD_HELLOWORLD_HOWOLD_H

#include "cocos2d.h"
#include "cocos-ext.h"
#include "shell/PickedPhotoTarget.h"

struct MyFaceResult;

/** The buttons, by tag. */
enum HowoldButton {
    kHowoldPickPhotoButton = 1,
    kHowoldTakePhotoButton = 2,
    kHowoldShareButton = 3,
    kHowoldRateButton = 4,
    kHowoldBackButton = 5,
};

class HelloWorld_Howold : public cocos2d::CCLayer, public PickedPhotoTarget {
public:
    HelloWorld_Howold() = default;
    virtual ~HelloWorld_Howold() = default;

    /** A scene with a new game, the layer tagged 10 so that the photo hand-over finds it. */
    static cocos2d::CCScene* scene(int gameId);

    using cocos2d::CCLayer::init;
    /**
     * The screen (backgrounds, title, five buttons, the photo holder, the gender icons, the hidden
     * waiting display), the once-a-second poll, and g_currentGameId set to 25 so that a picked photo
     * comes here. The three face flags start at 0: nothing left from an earlier visit reaches this one.
     */
    virtual bool init(int gameId);

    // ---- PickedPhotoTarget
    int pickedPhotoGameId() const override { return kFaceAgeGameId; }
    /** A photo was picked and its analysis started: the waiting display comes up, the icons go. */
    void showWaiting() override;

    /**
     * The buttons act on the press, and only while the waiting display is hidden: the photo buttons
     * (after a rate or share prompt when one is due), share, rate and back.
     */
    void onButton(cocos2d::CCObject* sender, cocos2d::ui::TouchEventType type);
    void onMessageBoxOk(cocos2d::CCObject* sender);
    void onMessageBoxCancel(cocos2d::CCObject* sender);

    /**
     * Every second, the first that holds: the picker failed, or the analysis failed (or has not answered
     * within the face client's time-out, which counts as failed): the waiting display and the icons go;
     * results are ready: the waiting display goes and the results are drawn.
     */
    void pollFaceResult(float dt);
    /**
     * Draws every face of g_faceResults over the photo (a box, the age on its top edge, the gender icon
     * beside it), then empties the list. Without a photo it draws nothing and only empties the list and
     * clears the ready flag.
     */
    void showFaceResults();

    /** The results drawn in this run, by every instance of the game (paces the prompts). */
    static int getDetectionCount();
    /** Test hook: sets the count of results drawn. */
    static void setDetectionCount(int count);

    // ---- read-only views for tests and the autoplay runner
    bool isWaiting() const;
    cocos2d::CCLayer* getPhotoHolder() const { return m_photoHolder; }
    cocos2d::CCLayer* getWaitingOverlay() const { return m_waitingOverlay; }
    cocos2d::CCSprite* getMaleIcon() const { return m_maleIcon; }
    cocos2d::CCSprite* getFemaleIcon() const { return m_femaleIcon; }

protected:
    void addButtons(cocos2d::ui::TouchGroup* widgets);
    void addWaitingOverlay();
    /** The photo buttons: a due prompt instead of the picker, else the picker of the button. */
    void askForPhoto(int button);
    /** Leaves the waiting display: it and both icons are hidden. */
    void hideWaiting();
    /**
     * Leaves the waiting display for a picked photo that was not taken: the icons show as they did before
     * it, and stay so while the failure flag stays.
     */
    void keepLastResults();
    /** One face's box, age label and gender icon over a photo of size photoSize at scale. */
    void drawFace(const MyFaceResult& face, const cocos2d::CCSize& photoSize, float scale);

    // ---- skeleton
    int m_gameId = 0;              // kept by the skeleton's opening; the game itself ignores it
    cocos2d::CCPoint m_origin;     // visible origin
    cocos2d::CCSize m_visibleSize; // visible size
    cocos2d::CCPoint m_center;     // centre of the visible area

    // ---- nodes on screen
    cocos2d::CCLayer* m_photoHolder = NULL;    // tag 110: the photo (tag 100), the boxes and the ages
    cocos2d::CCLayer* m_waitingOverlay = NULL; // z order 200, hidden unless waiting
    cocos2d::CCSprite* m_maleIcon = NULL;      // one for the whole screen, hidden until drawn
    cocos2d::CCSprite* m_femaleIcon = NULL;    // one for the whole screen, hidden until drawn

    // ---- waiting
    float m_waitedSeconds = 0;              // polled time since the waiting display came up
    float m_waitLimitSeconds = 0;           // after this, an analysis that has not answered counts as failed
    bool m_maleIconBeforeWaiting = false;   // shown when the waiting display came up
    bool m_femaleIconBeforeWaiting = false; // the same
    bool m_photoRefused = false;            // the photo waited for could not be used: nothing changed
};

/** Registers the face-age game (called from the list of games). */
void registerHowoldGame();

#endif
