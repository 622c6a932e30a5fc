// Game benchmark: every registered game, and the start screen, run headless by onetap-autoplay in a
// child process of its own (fresh data dir, fixed seed, seeded monkey input) on the software renderer,
// one line each:
//   game=ID frames=N median_ms=... p99_ms=... cpu_median_ms=... cpu_p99_ms=... launch_ms=... peak_rss_mb=...
// median_ms and p99_ms are wall time over the frames drawn (a full-window advertisement stops the frame
// loop); cpu_median_ms and cpu_p99_ms are the main thread's CPU time over the same frames, which a busy
// machine does not inflate. launch_ms runs from the moment the child is started to its first drawn frame.
// Usage: bench-games [--frames N] [--game ID]...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "games/GameList.h"
#include "shell/GameRegistry.h"
#include "tests/support/ChildRun.h"

namespace {

const int s_defaultFrames = 1800;
const char* const s_seed = "1";
const char* const s_tapChance = "0.05";

std::string autoplayPath(const char* self) {
    return (std::filesystem::absolute(self).parent_path() / "onetap-autoplay").string();
}

long long monotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void benchGame(const std::string& program, int gameId, bool severalTouches, int frames) {
    const std::vector<std::string> arguments = {"--game",
                                                std::to_string(gameId),
                                                "--frames",
                                                std::to_string(frames),
                                                "--seed",
                                                s_seed,
                                                severalTouches ? "--monkey-touches" : "--monkey",
                                                s_tapChance,
                                                "--json"};
    const onetap_test::ChildRunResult run = onetap_test::runChild(
        program, arguments, {{"ONETAP_BENCH_START_NS", std::to_string(monotonicNanoseconds())}}, true);
    const std::string line = run.exitCode == 0 ? run.lastLine : std::string();
    rapidjson::Document summary;
    summary.Parse(line.c_str());
    if (line.empty() || summary.HasParseError() || !summary.IsObject() || !summary.HasMember("frame_ms")) {
        std::printf("game=%d failed\n", gameId);
        return;
    }
    const rapidjson::Value& frameMs = summary["frame_ms"];
    std::printf(
        "game=%d frames=%d median_ms=%.3f p99_ms=%.3f cpu_median_ms=%.3f cpu_p99_ms=%.3f launch_ms=%.1f "
        "peak_rss_mb=%.1f\n",
        gameId, summary["frames"].GetInt(), frameMs["median"].GetDouble(), frameMs["p99"].GetDouble(),
        frameMs["cpu_median"].GetDouble(), frameMs["cpu_p99"].GetDouble(),
        summary.HasMember("launch_ms") ? summary["launch_ms"].GetDouble() : -1.0,
        summary["peak_rss_mb"].GetDouble());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    int frames = s_defaultFrames;
    std::vector<int> only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--frames")
            frames = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--game")
            only.push_back(std::atoi(argv[i + 1]));
    }
    const std::string program = autoplayPath(argv[0]);
    if (!std::filesystem::exists(program)) {
        std::fprintf(stderr, "bench-games: %s is not built\n", program.c_str());
        return 1;
    }
    registerAllGames();
    std::vector<std::pair<int, bool>> games = {{0, false}}; // the start screen first
    for (const GameRecord& record : registeredGames())
        games.push_back({record.gameId, record.severalTouches});
    for (const auto& game : games) {
        if (only.empty() || std::find(only.begin(), only.end(), game.first) != only.end())
            benchGame(program, game.first, game.second, frames);
    }
    return 0;
}
