#include "platform/CommandLineGame.h"

#include <cstdio>

#include "games/pin/AALevels.h"
#include "games/pin/PinGameRecord.h"
#include "shell/GameRegistry.h"

int openCommandLineGame(const char* program, int gameId, int level) {
    if (!findGame(gameId)) {
        std::fprintf(stderr, "%s: no game with id %d\n", program, gameId);
        return kRefusedGameExitCode;
    }
    if (gameId == kPinGameId && !aaLevelAt(level)) {
        std::fprintf(stderr, "%s: level %d is not among the pin game's %d levels\n", program, level,
                     aaLevelCount());
        return kRefusedGameExitCode;
    }
    if (!startGameScene(gameId, level)) {
        std::fprintf(stderr, "%s: game %d made no scene\n", program, gameId);
        return 1;
    }
    return 0;
}
