/*
 * Decides whether a game named on the command line can open, and makes the launch open on it.
 * refuseCommandLineGame checks the registry, the game's required files and, for the pin game, the
 * level. refuseCommandLineGameBeforeLaunch runs that check early, doing the game's launch step
 * before it and its exit step after. openOnCommandLineGame must come before the launch: it keeps
 * the program, game and level in file-scope state and installs a scene factory. The launch calls
 * that factory, which repeats the check and records the result that commandLineGameRefusal returns
 * afterwards.
 */
#include "platform/CommandLineGame.h"

#include <cstdio>
#include <string>

#include "games/GameList.h"
#include "games/pin/AALevels.h"
#include "games/pin/PinGameRecord.h"
#include "shell/AppDelegate.h"
#include "shell/GameRegistry.h"
#include "shell/GameResources.h"

USING_NS_CC;

int refuseCommandLineGame(const char* program, int gameId, int level) {
    const GameRecord* record = findGame(gameId);
    if (!record) {
        std::fprintf(stderr, "%s: no game with id %d\n", program, gameId);
        return kRefusedGameExitCode;
    }
    const std::string missing = firstUnusableResource(record->requiredFiles);
    if (!missing.empty()) {
        std::fprintf(stderr, "%s: game %d (%s) cannot open: %s is missing or cannot be read\n", program,
                     gameId, record->name, missing.c_str());
        return 1;
    }
    // Only the pin game's level is checked here; whether another game takes a level at all is left
    // to commandLineLevelRefusal.
    if (gameId == kPinGameId && !aaLevelAt(level)) {
        std::fprintf(stderr, "%s: level %d is not among the pin game's %d levels\n", program, level,
                     aaLevelCount());
        return kRefusedGameExitCode;
    }
    return 0;
}

std::string commandLineLevelRefusal(int gameId) {
    registerAllGames(); // the launch registers them afresh
    const GameRecord* levelled = findStartScreenGame();
    if (!levelled)
        return "--level is taken by no game";
    if (levelled->gameId == gameId)
        return std::string();
    return std::string("--level is for the ") + levelled->name + " (game " +
           std::to_string(levelled->gameId) + ") only";
}

int refuseCommandLineGameBeforeLaunch(const char* program, int gameId, int level) {
    registerAllGames(); // the launch registers them afresh
    const GameRecord* record = findGame(gameId);
    // The exit step is read before the launch step runs, because that step may take the game out
    // of the registry.
    const GameExitStep exitStep = record ? record->exitStep : nullptr;
    if (record && record->launchStep)
        record->launchStep(); // it may take its game out of the registry
    // Run after the launch step, so the pin game's level list exists when the level is checked.
    const int refusal = refuseCommandLineGame(program, gameId, level);
    if (exitStep)
        exitStep();
    return refusal;
}

namespace {

// Filled by openOnCommandLineGame and read when the launch calls the factory; s_refusal then
// carries the outcome to commandLineGameRefusal.
const char* s_program = "";
int s_gameId = 0;
int s_level = 1;
int s_refusal = 0;

CCScene* makeCommandLineGameScene() {
    s_refusal = refuseCommandLineGame(s_program, s_gameId, s_level);
    if (s_refusal)
        return NULL;
    // findGame cannot give null here, since the check above returns non-zero for an id without a
    // game.
    CCScene* scene = makeGameScene(*findGame(s_gameId), s_level);
    if (!scene) {
        std::fprintf(stderr, "%s: game %d made no scene\n", s_program, s_gameId);
        s_refusal = 1;
    }
    return scene;
}

} // namespace

void openOnCommandLineGame(const char* program, int gameId, int level) {
    s_program = program;
    s_gameId = gameId;
    s_level = level;
    s_refusal = 0;
    g_openingSceneFactory = &makeCommandLineGameScene;
}

int commandLineGameRefusal() {
    return s_refusal;
}
