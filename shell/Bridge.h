// The game side's only way to the platform: banner and full-screen advertisements, share, rating,
// recommended apps, the leaderboard, the share screenshot and the photo pickers.
#ifndef ONETAP_SHELL_BRIDGE_H
#define ONETAP_SHELL_BRIDGE_H

#include <string>

/**
 * Writes what is on screen (the running scene's visible area) as "screenshot.png" in the writable
 * folder, for the share sheet.
 * The previous file is removed first: when the new one cannot be made (no running scene, no render
 * target, a failed write) there is no file at all, so a share never carries a stale image. The file
 * is written in full or not at all (writeScreenshotFile), and its pixels are kept for the share sheet.
 */
void saveScreenshot();

/** Shows the bottom banner. Every game calls it once at the end of its init. */
void showBanner();
/** Hides the bottom banner (the start screen has none). */
void hideBanner();

/** Presents the banner network's interstitial when it is ready. */
void showBannerNetworkInterstitial();
/** Shows the second network's interstitial for "Game Over" when one is cached. */
void showSecondNetworkInterstitial();

/**
 * Shows one full-screen advertisement if any network has one ready:
 *  - both ready: the networks allowed by g_configAdmob / g_configCb (each counts only as exactly 1);
 *    when both are allowed, the banner network and the second network take turns, the banner
 *    network first;
 *  - only one ready: that one, whatever the flags say;
 *  - none ready: nothing.
 * May be called from any thread: the choice and the show run on the main thread.
 */
void showFullScreenAd();
/** Test hook: the next alternating choice of showFullScreenAd is the banner network again. */
void resetFullScreenAdAlternation();

/** Opens the share sheet for the game's result (call saveScreenshot first). */
void shareGame(int gameId);
/** Opens the platform's leaderboard view for the identifier; a NULL identifier is logged and ignored. */
void showGameLeaderboard(const char* leaderboardId);

/**
 * Records that the player has rated (bool "hasrate100", flushed at once, so the unlock prompts are
 * gone for good) and opens the store's review page of this app.
 */
void rateApp();

/**
 * Whether id can name a recommended app: more than five characters. (The configuration reply keeps
 * only ids made of decimal digits, so what reaches the store link is a number.)
 */
bool isUsableRecommendedAppId(const std::string& id);

/**
 * Opens the store page of recommended app index (0 or 1) and records the visit ("goRecommend_100" or
 * "goRecommend2_100", not flushed). Nothing happens for an unusable id or another index.
 */
void openRecommendedApp(int index);

/** Opens the photo-library picker (or the platform reports that it cannot). */
void pickPhotoFromLibrary();
/** Opens the camera picker (or the platform reports that it cannot). */
void takePhotoWithCamera();

#endif
