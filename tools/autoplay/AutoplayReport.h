// The runner's summary: one JSON object (the last line printed with --json) or one line of text.
#ifndef ONETAP_TOOLS_AUTOPLAY_AUTOPLAYREPORT_H
#define ONETAP_TOOLS_AUTOPLAY_AUTOPLAYREPORT_H

#include <string>
#include <vector>

#include "tools/autoplay/AutoplayObserver.h"

struct AutoplaySummary {
    int game = 0;
    int frames = 0;
    bool hasBest = false;
    int best = 0;
    std::vector<double> frameMs;    // wall time of each frame drawn
    std::vector<double> frameCpuMs; // the main thread's CPU time of the same frames
    double peakRssMb = 0;
    double launchMs = -1; // process start (ONETAP_BENCH_START_NS) to the first frame drawn; -1 unknown
    std::vector<SeenPanel> panels;
    std::vector<SeenBox> boxes;
    std::vector<SeenPlatformCall> calls;
    std::vector<SeenSound> sounds;
    std::vector<SeenEvent> events;
    std::vector<SeenUrl> urls;
    std::string scene; // class of the running scene's layer at the end
    bool hasLevel = false;
    int level = 0;  // the pin level running at the end
    int levels = 0; // length of the pin game's level list
    int gameOvers = 0;
};

/** The JSON object of the summary, on one line. */
std::string autoplayJson(const AutoplaySummary& summary);
/** The one-line text summary. */
std::string autoplayText(const AutoplaySummary& summary);

#endif
