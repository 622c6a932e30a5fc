// The root view controller: carries the game's view and the one stack of modal overlays (alerts,
// share sheet, interstitials, store sheet, leaderboard) drawn above the game.
#ifndef ONETAP_PLATFORM_ROOTVIEWCONTROLLER_H
#define ONETAP_PLATFORM_ROOTVIEWCONTROLLER_H

#include "cocos2d.h"

class ModalTouchGuard;
class FullWindowPause;

/** The interface orientations, as bits of an orientation mask. */
enum InterfaceOrientation {
    kInterfaceOrientationPortrait = 1,
    kInterfaceOrientationPortraitUpsideDown = 2,
    kInterfaceOrientationLandscapeLeft = 4,
    kInterfaceOrientationLandscapeRight = 3,
};

/**
 * Made by the launch after the view and the render device. The overlays live on a node of their own
 * that the director draws after the running scene (its notification node), so a scene change never
 * takes them away. While at least one overlay is up, every touch goes to the top overlay (when it is a
 * touch delegate, a CCLayer for instance) and none reaches the game.
 */
class RootViewController {
public:
    /** Touch priority of the modal guard: before every game, menu and widget delegate. */
    static const int kModalTouchPriority = -(1 << 30);

    RootViewController();
    ~RootViewController();
    RootViewController(const RootViewController&) = delete;
    RootViewController& operator=(const RootViewController&) = delete;

    /** Makes the overlay node the director's notification node (again after a director purge). */
    void attachToDirector();

    // ------------------------------------------------------------------------------ modal stack
    /** Puts overlay on top of the stack (retained, drawn above everything, takes all input). */
    void presentModal(cocos2d::CCNode* overlay);
    /** Takes overlay out of the stack wherever it is; nothing when it is not there. */
    void dismissModal(cocos2d::CCNode* overlay);
    /** Takes every overlay out. */
    void dismissAllModals();
    /**
     * Presents a full-window overlay (an interstitial, the share sheet, the leaderboard): a modal that
     * also pauses the game the way a full-screen view does on the phone, through viewWillDisappear,
     * once the overlay has been drawn. The last one dismissed brings the game back (viewWillAppear).
     */
    void presentFullWindow(cocos2d::CCNode* overlay);
    /** Takes a full-window overlay out of the stack (the same as dismissModal for it). */
    void dismissFullWindow(cocos2d::CCNode* overlay);
    /** The overlay at index, bottom first; NULL past the top. */
    cocos2d::CCNode* modalAt(int index) const;
    /**
     * Draws one frame, the game standing still, while a full-window overlay holds the frame loop and
     * an overlay is up: the overlay's answer to a press, a key or the wheel (a new page) shows at once.
     * Nothing otherwise.
     */
    void redrawHeldFrame();
    /** The top overlay, or NULL. */
    cocos2d::CCNode* topModal() const;
    int modalCount() const;
    /**
     * Registers the modal touch guard while an overlay is up and removes it otherwise, and registers
     * the subviews that take input. Called by the stack itself and once per main-loop iteration, since
     * a scene change may clear every delegate.
     */
    void refreshTouchGuard();

    // ------------------------------------------------------------------------------ subviews
    /**
     * Adds a view above the game and below every modal overlay (the banner). A view that is a touch
     * delegate is offered each press after the overlays and before the game; a press it claims, with its
     * moves and end, is its own and nothing below sees it.
     */
    void addSubview(cocos2d::CCNode* view);
    void removeSubview(cocos2d::CCNode* view);

    // ------------------------------------------------------------------------------ view events
    /** The view is coming back: the engine application's applicationWillEnterForeground. */
    void viewWillAppear();
    /** The view is going away: the engine application's applicationDidEnterBackground. */
    void viewWillDisappear();

    // ------------------------------------------------------------------------------ orientation
    /** True only for the two landscape orientations. */
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const;
    /** Portrait, landscape left and landscape right: the mask 26 of the phone's bit layout. */
    unsigned supportedInterfaceOrientations() const { return 26; }
    bool shouldAutorotate() const { return true; }
    bool prefersStatusBarHidden() const { return true; }

private:
    cocos2d::CCNode* m_overlayRoot; // retained; the director's notification node, running
    cocos2d::CCArray* m_modals;     // retained overlays, bottom first
    ModalTouchGuard* m_touchGuard;  // retained; registered while m_modals is not empty
    cocos2d::CCArray* m_fullWindow; // retained; the full-window overlays among m_modals
    FullWindowPause* m_pause;       // retained; pauses the game after a full-window overlay is drawn
};

#endif
