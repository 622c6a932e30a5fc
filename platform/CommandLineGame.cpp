#include "platform/CommandLineGame.h"

#include <cstdio>
#include <string>

#include "games/pin/AALevels.h"
#include "games/pin/PinGameRecord.h"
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
    if (gameId == kPinGameId && !aaLevelAt(level)) {
        std::fprintf(stderr, "%s: level %d is not among the pin game's %d levels\n", program, level,
                     aaLevelCount());
        return kRefusedGameExitCode;
    }
    return 0;
}

int openCommandLineGame(const char* program, int gameId, int level) {
    if (const int refusal = refuseCommandLineGame(program, gameId, level))
        return refusal;
    if (!startGameScene(gameId, level)) {
        std::fprintf(stderr, "%s: game %d made no scene\n", program, gameId);
        return 1;
    }
    return 0;
}

CCScene* makeCommandLineGameScene(const char* program, int gameId, int level, int* refusal) {
    *refusal = refuseCommandLineGame(program, gameId, level);
    if (*refusal)
        return NULL;
    CCScene* scene = makeGameScene(*findGame(gameId), level);
    if (!scene) {
        std::fprintf(stderr, "%s: game %d made no scene\n", program, gameId);
        *refusal = 1;
    }
    return scene;
}
