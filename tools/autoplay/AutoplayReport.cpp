/*
 * Turns an AutoplaySummary into the runner's report, either as one JSON object or as one line of
 * text. autoplayJson drives a rapidjson Writer, which emits no line breaks, through fixed keys in
 * a fixed order, using small helpers that each write one key or one array of observed events. The
 * top-level result fields come from the last panel seen. Frame times are reduced to median, p99
 * and max by rounding a share of the list length to an index, then rounded to three decimals.
 * autoplayText gives the same headline as a sentence.
 */
#include "tools/autoplay/AutoplayReport.h"

#include <algorithm>
#include <cstdio>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "shell/Config.h"

namespace {

typedef rapidjson::Writer<rapidjson::StringBuffer> JsonWriter;

// Takes values by value and sorts that copy, then picks index share*(n-1) rounded half up, capped
// at n-1: with 4 values the median is index 2, the upper middle; with 10 values p99 is index 9. An
// empty list gives 0.
double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, static_cast<size_t>(share * (values.size() - 1) + 0.5));
    return values[index];
}

// Rounds to three decimals, half up for positive values: 12.3456 -> 12345.6 + 0.5 -> 12346 ->
// 12.346.
double rounded(double value) {
    return static_cast<double>(static_cast<long long>(value * 1000 + 0.5)) / 1000;
}

void writeKeyInt(JsonWriter& json, const char* key, int value) {
    json.Key(key);
    json.Int(value);
}

void writeKeyString(JsonWriter& json, const char* key, const std::string& value) {
    json.Key(key);
    json.String(value.c_str());
}

// The median, p99 and max of a list of frame times, under keys with the prefix given.
void writeFigures(JsonWriter& json, const std::string& prefix, const std::vector<double>& values) {
    // Keys are built from the prefix: "" gives median, p99 and max, and "cpu_" gives cpu_median,
    // cpu_p99 and cpu_max, all inside one frame_ms object.
    json.Key((prefix + "median").c_str());
    json.Double(rounded(percentile(values, 0.5)));
    json.Key((prefix + "p99").c_str());
    json.Double(rounded(percentile(values, 0.99)));
    json.Key((prefix + "max").c_str());
    json.Double(rounded(values.empty() ? 0.0 : *std::max_element(values.begin(), values.end())));
}

void writePanels(JsonWriter& json, const std::vector<SeenPanel>& panels) {
    json.Key("panels");
    json.StartArray();
    for (const SeenPanel& panel : panels) {
        json.StartObject();
        writeKeyInt(json, "frame", panel.frame);
        writeKeyInt(json, "ended", panel.ended);
        writeKeyInt(json, "id", panel.gameId);
        json.Key("failed");
        json.Bool(panel.failed);
        writeKeyInt(json, "score", panel.score);
        json.EndObject();
    }
    json.EndArray();
}

void writeBoxes(JsonWriter& json, const std::vector<SeenBox>& boxes) {
    json.Key("boxes");
    json.StartArray();
    for (const SeenBox& box : boxes) {
        json.StartObject();
        writeKeyInt(json, "frame", box.frame);
        // A message box is written with its tag and any other box with its title, so each entry
        // has exactly one of the two.
        if (box.isMessageBox) {
            writeKeyInt(json, "tag", box.tag);
        } else {
            writeKeyString(json, "title", box.title);
        }
        json.EndObject();
    }
    json.EndArray();
}

void writeCalls(JsonWriter& json, const std::vector<SeenPlatformCall>& calls) {
    json.Key("platform");
    json.StartArray();
    for (const SeenPlatformCall& call : calls) {
        json.StartObject();
        writeKeyInt(json, "frame", call.frame);
        writeKeyString(json, "call", call.call);
        // arg is left out when empty, and ready only appears when answer is 0 or more, where any
        // non-zero answer counts as true.
        if (!call.argument.empty()) {
            writeKeyString(json, "arg", call.argument);
        }
        if (call.answer >= 0) {
            json.Key("ready");
            json.Bool(call.answer != 0);
        }
        json.EndObject();
    }
    json.EndArray();
}

void writeSounds(JsonWriter& json, const std::vector<SeenSound>& sounds) {
    json.Key("sounds");
    json.StartArray();
    for (const SeenSound& sound : sounds) {
        json.StartObject();
        writeKeyInt(json, "frame", sound.frame);
        writeKeyString(json, "file", sound.file);
        writeKeyString(json, "kind", sound.kind);
        json.EndObject();
    }
    json.EndArray();
}

void writeEvents(JsonWriter& json, const std::vector<SeenEvent>& events) {
    json.Key("events");
    json.StartArray();
    for (const SeenEvent& event : events) {
        json.StartObject();
        writeKeyInt(json, "frame", event.frame);
        writeKeyString(json, "name", event.name);
        json.EndObject();
    }
    json.EndArray();
}

void writeUrls(JsonWriter& json, const std::vector<SeenUrl>& urls) {
    json.Key("urls_handled");
    json.StartArray();
    for (const SeenUrl& url : urls) {
        json.StartObject();
        writeKeyInt(json, "frame", url.frame);
        writeKeyString(json, "url", url.url);
        json.Key("handled");
        json.Bool(url.handled);
        json.EndObject();
    }
    json.EndArray();
}

void writeConfig(JsonWriter& json) {
    json.Key("config");
    json.StartObject();
    const std::pair<const char*, int> values[] = {
        {"rate", g_configRate},
        {"unlock", g_configUnlock},
        {"hintshare", g_configHintShare},
        {"recommendmode", g_configRecommendMode},
        {"adtimes", g_configAdTimes},
        {"admob", g_configAdmob},
        {"cb", g_configCb},
        {"forreview", g_configForReview},
        {"hidepromote", g_configHidePromote},
        {"worktimeopen", g_configWorkTimeOpen},
        {"worktime", g_isWorkTime},
    };
    for (const auto& value : values)
        writeKeyInt(json, value.first, value.second);
    // The two recommended app ids come from slots 0 and 1 of g_recommendAppIds.
    writeKeyString(json, "recommendappid", g_recommendAppIds[0]);
    json.Key("recommendappid2");
    json.String(g_recommendAppIds[1].c_str());
    json.EndObject();
}

} // namespace

std::string autoplayJson(const AutoplaySummary& summary) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    // The top-level panel, failed and score fields describe the last panel seen; with no panel,
    // failed and score are null.
    const SeenPanel* last = summary.panels.empty() ? NULL : &summary.panels.back();
    json.StartObject();
    writeKeyInt(json, "game", summary.game);
    writeKeyInt(json, "frames", summary.frames);
    json.Key("panel");
    json.Bool(last != NULL);
    json.Key("failed");
    last ? json.Bool(last->failed) : json.Null();
    json.Key("score");
    last ? json.Int(last->score) : json.Null();
    json.Key("best");
    summary.hasBest ? json.Int(summary.best) : json.Null();
    // frames_drawn is the number of wall times recorded, kept apart from the frames field.
    writeKeyInt(json, "frames_drawn", static_cast<int>(summary.frameMs.size()));
    json.Key("frame_ms");
    json.StartObject();
    writeFigures(json, "", summary.frameMs);
    writeFigures(json, "cpu_", summary.frameCpuMs);
    json.EndObject();
    json.Key("peak_rss_mb");
    json.Double(rounded(summary.peakRssMb));
    // launch_ms is left out entirely when the start time is unknown (-1).
    if (summary.launchMs >= 0) {
        json.Key("launch_ms");
        json.Double(rounded(summary.launchMs));
    }
    writePanels(json, summary.panels);
    writeBoxes(json, summary.boxes);
    writeCalls(json, summary.calls);
    writeSounds(json, summary.sounds);
    writeEvents(json, summary.events);
    writeUrls(json, summary.urls);
    writeKeyString(json, "scene", summary.scene);
    json.Key("level");
    summary.hasLevel ? json.Int(summary.level) : json.Null();
    writeKeyInt(json, "levels", summary.levels);
    writeConfig(json);
    writeKeyInt(json, "game_overs", summary.gameOvers);
    json.EndObject();
    // GetString's text is copied into the returned string before the buffer goes out of scope.
    return buffer.GetString();
}

std::string autoplayText(const AutoplaySummary& summary) {
    const SeenPanel* last = summary.panels.empty() ? NULL : &summary.panels.back();
    std::string line =
        "game " + std::to_string(summary.game) + ", " + std::to_string(summary.frames) + " frames: ";
    if (!last)
        line += "no panel";
    else if (last->failed)
        line += "result panel (failed)";
    else
        line += "result panel (score " + std::to_string(last->score) + ")";
    // best prints as "none" when no best score is known.
    line += ", best " + (summary.hasBest ? std::to_string(summary.best) : std::string("none"));
    line += ", " + std::to_string(summary.gameOvers) + " game overs";
    // This median skips rounded(); %.3f prints three decimals, and snprintf cuts the text to fit
    // the 96-byte buffer.
    char timing[96];
    std::snprintf(timing, sizeof(timing), ", frame median %.3f ms, peak RSS %.1f MB",
                  percentile(summary.frameMs, 0.5), summary.peakRssMb);
    return line + timing;
}
