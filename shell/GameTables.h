// Tables indexed by game id (best-result keys and leaderboard identifiers), and the formula pools
// and sprite atlas that two games read but nothing in the system fills.
#ifndef ONETAP_SHELL_GAMETABLES_H
#define ONETAP_SHELL_GAMETABLES_H

#include "cocos2d.h"

#include <map>
#include <string>
#include <vector>

NS_CC_BEGIN
class CCTexture2D;
NS_CC_END

/** Number of slots of the tables indexed by game id (ids 0 .. 99). */
constexpr int kGameIdSlots = 100;

/**
 * Integer user-defaults key of each game id's best result ("aa_maxlevel" for id 12), filled for
 * ids 1 .. 30 and 36 by fillGameTables; NULL for every other id.
 */
extern const char* g_maxLevelKeys[kGameIdSlots];

/** Platform leaderboard identifier of each game id; filled for the same ids, NULL elsewhere. */
extern const char* g_leaderboardIds[kGameIdSlots];

/** Fills both tables (string literals). Called once at launch. */
void fillGameTables();

/** One formula of the number quiz: the answer button, then terms joined by operators (-1 minus, else plus).
 */
struct COneFormula {
    int m_result = 0; // the right answer: the tag of the button to press (1, 2 or 3)
    int m_unused = 0; // carried in the record, read by nothing
    int m_term1 = 0;
    int m_op1 = 0;
    int m_term2 = 0;
    int m_op2 = 0;
    int m_term3 = 0;
    int m_op3 = 0;
    int m_term4 = 0;
};

/** Formula pools of the number quiz; nothing in the system fills them. */
extern std::vector<COneFormula*> g_twoTermFormulas;
extern std::vector<COneFormula*> g_threeTermFormulas;
extern std::vector<COneFormula*> g_fourTermFormulas;

/** One rectangle of the sprite atlas g_resTexture, in this order: width, height, x, y. */
struct ResInfo {
    float m_width = 0;
    float m_height = 0;
    float m_x = 0;
    float m_y = 0;
};

/** Atlas rectangles by sprite name, and the atlas texture; empty (NULL) unless something fills them. */
extern std::map<std::string, ResInfo*> g_resInfos;
extern cocos2d::CCTexture2D* g_resTexture;

#endif
