/*
 * Defines the shared tables and pools declared in the header. fillGameTables copies the static
 * rows of s_gameTable into the two arrays indexed by game id, and ids without a row stay NULL
 * through zero initialisation.
 */
#include "shell/GameTables.h"

// Both arrays are value-initialised to NULL in all 100 slots before fillGameTables runs.
const char* g_maxLevelKeys[kGameIdSlots] = {};
const char* g_leaderboardIds[kGameIdSlots] = {};

std::vector<COneFormula*> g_twoTermFormulas;
std::vector<COneFormula*> g_threeTermFormulas;
std::vector<COneFormula*> g_fourTermFormulas;
std::map<std::string, ResInfo*> g_resInfos;
cocos2d::CCTexture2D* g_resTexture = NULL;

namespace {
// One row per game. Its id is the index into both arrays, so it must stay below kGameIdSlots.
struct GameTableRow {
    int gameId;
    const char* maxLevelKey;
    const char* leaderboardId;
};

// NOTE: the key word is not always the leaderboard word (ids 22, 23, 25), and the pin game and
// the hexagon puzzle end in "_Score5": these are the identifiers the leaderboards were made with.
const GameTableRow s_gameTable[] = {
    {1, "propnels_maxlevel", "Quenby_propnels_Score"},
    {2, "chopla_maxlevel", "Quenby_chopla_Score"},
    {3, "MakeThemRotate_maxlevel", "Quenby_MakeThemRotate_Score"},
    {4, "fourninja_maxlevel", "Quenby_fourninja_Score"},
    {5, "Dial_maxlevel", "Quenby_Dial_Score"},
    {6, "DialPlus_maxlevel", "Quenby_DialPlus_Score"},
    {7, "crazybounce_maxlevel", "Quenby_crazybounce_Score"},
    {8, "matchcolor_maxlevel", "Quenby_matchcolor_Score"},
    {9, "duettrio_maxlevel", "Quenby_duettrio_Score"},
    {10, "FlappyCircle_maxlevel", "Quenby_FlappyCircle_Score"},
    {11, "TwoCar_maxlevel", "Quenby_TwoCar_Score"},
    {12, "aa_maxlevel", "Quenby_aa_Score5"},
    {13, "classic_maxlevel", "Quenby_Skipvane_ClassicScore"},
    {14, "hard_maxlevel", "Quenby_Skipvane_HardScore"},
    {15, "stealth_maxlevel", "Quenby_Skipvane_StealthScore"},
    {16, "dark_maxlevel", "Quenby_Skipvane_DarkScore"},
    {17, "math123_maxlevel", "Quenby_math123_Score"},
    {18, "youstupid_maxlevel", "Quenby_youstupid_Score"},
    {19, "wormel_maxlevel", "Quenby_wormel_Score"},
    {20, "pawtrap_maxlevel", "Quenby_pawtrap_Score"},
    {21, "CirclePong_maxlevel", "Quenby_CirclePong_Score"},
    {22, "onecar_maxlevel", "Quenby_OneCar_Score"},
    {23, "three_maxlevel", "Quenby_ThreeCar_Score"},
    {24, "OnePixelTime_maxlevel", "Quenby_OnePixelTime_Score"},
    {25, "howold_maxlevel", "Quenby_HowOld_Score"},
    {26, "treedash_maxlevel", "Quenby_treedash_Score"},
    {27, "24_maxlevel", "Quenby_Skipvane_24Score"},
    {28, "time_maxlevel", "Quenby_Skipvane_TimeScore"},
    {29, "nogirlfriend_maxlevel", "Quenby_nogirlfriend_Score"},
    {30, "mirrel_maxlevel", "Quenby_mirrel_Score"},
    {36, "tessarin_maxlevel", "Quenby_tessarin_Score5"},
};
} // namespace

void fillGameTables() {
    // Rows are written in order, so a repeated id keeps the last row's strings. Ids 0 and 31 to 35
    // have no row and stay NULL. The pointers are string literals, valid for the whole run.
    for (const GameTableRow& row : s_gameTable) {
        g_maxLevelKeys[row.gameId] = row.maxLevelKey;
        g_leaderboardIds[row.gameId] = row.leaderboardId;
    }
}
