// The pin game's level list: one AAInfo per level, built once at launch from "aalevels.plist"
// and lengthened by three generated runs of copies of its first fifty levels at rising speeds.
#ifndef ONETAP_SHELL_AALEVELS_H
#define ONETAP_SHELL_AALEVELS_H

#include <string>
#include <vector>

/** One level of the pin game. */
struct AAInfo {
    int m_ballsOnCircle = 0;   // pins already standing on the circle when the level starts
    int m_ballsToShoot = 0;    // pins the player has to shoot
    float m_speed = 0;         // rotation speed in degrees per second
    int m_speedToggle = 0;     // non-zero: the speed halves and recovers periodically
    int m_directionToggle = 0; // non-zero: the rotation reverses periodically
};

/**
 * Every level of the pin game, index = level - 1. The records live until the application's exit.
 * Read levels through aaLevelAt / aaLevelCount: they never step outside the list.
 */
extern std::vector<AAInfo*> g_aaLevels;

/**
 * The pieces of s between delimiters, in order. An empty piece between two delimiters stays;
 * an empty piece after the last delimiter is dropped ("4,,90," gives "4", "", "90").
 */
std::vector<std::string> split(const std::string& s, const std::string& delimiter);

/**
 * Parses one level line "balls,toShoot,speed,speedToggle,directionToggle" (C atoi / atof per
 * field). Missing fields read as 0.
 */
AAInfo parseAALevel(const std::string& line);

/**
 * Builds g_aaLevels from the level lines of the file: each line in order (the lines at indexes
 * 50..99 get speed 120, 100..149 speed 160), then three runs copying the first fifty file levels
 * at speeds 120, 160 and 200. With fewer than fifty file levels each run copies only those.
 * A line with more pins than the ring holds (40, standing and shot together) or a speed that is
 * not finite or beyond 720 degrees a second is skipped, and only the first 1000 lines are read
 * (each logged). Replaces (and frees) any list built before.
 */
void buildAALevels(const std::vector<std::string>& lines);

/**
 * Loads the level lines under "levels" of the property list fileName (resolved by the file
 * utils) and builds g_aaLevels from them. A missing file, a missing or empty "levels" array
 * leaves a list with no file levels (and so no copies); elements that are not strings are
 * skipped. Each problem is logged.
 */
void loadAALevels(const char* fileName = "aalevels.plist");

/** Frees every level record and empties g_aaLevels (the game's exit step). */
void freeAALevels();

/** Number of levels in g_aaLevels. */
int aaLevelCount();

/** The level with this 1-based number, or NULL when level is outside 1 .. aaLevelCount(). */
const AAInfo* aaLevelAt(int level);

#endif
