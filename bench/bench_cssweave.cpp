// Parsing speed of cssweave: a generated style sheet of some 10,000 rules
// (over 1 MB) is written to a temporary file and parsed again and again, file
// reading (through the CSS plug-in's reader) included. Prints the throughput in MB/s; run it from a release build.

#include "cssfilereader.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Pseudo-random source with a fixed starting state, so generateSheet yields the same sheet on
// every run and runs stay comparable; adding, removing or reordering any call to it changes every
// later part of the sheet.
class Random
{
public:
    std::uint32_t next()
    {
        // One 64-bit linear congruential step; only bits 33 to 63 are returned, 31 bits in all.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33);
    }
    // N is deduced from the array, so for the 20 entries of types the index is next() % 20 and
    // always in range.
    template<std::size_t N> const char* pick(const char* const (&items)[N]) { return items[next() % N]; }
    // Inclusive on both ends and needs high >= low: range(2, 6) takes next() % 5, giving 2 to 6.
    int range(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint32_t>(high - low + 1)); }

private:
    std::uint64_t m_state = 0x5eed;
};

const char* const types[]
    = { "Button",    "ToolButton",   "CheckBox", "RadioButton", "ComboBox", "SpinBox",    "Slider",
        "ScrollBar", "Handle",       "Menu",     "MenuItem",    "TabBar",   "Tab",        "TextField",
        "ListView",  "ItemDelegate", "Window",   "Dialog",      "ToolTip",  "ProgressBar" };
const char* const hints[] = { "flat", "default", "horizontal", "vertical", "first", "last", "checkable", "compact" };
const char* const states[]
    = { "hover", "pressed", "checked", "disabled", "visual-focus", "active-focus", "highlighted" };
const char* const roles[] = { "background", "foreground", "decoration", "border" };
const char* const sets[] = { "window", "view", "button", "selection", "tooltip", "header" };

// Builds one to three compounds, joined by " > " in about one case of three and by a space
// otherwise; each compound is a type with an optional class (1 in 3), pseudo-state (1 in 3) and
// attribute (1 in 8).
std::string selector(Random& random)
{
    std::string out;
    const int compounds = random.range(1, 3);
    for (int i = 0; i < compounds; ++i) {
        if (i > 0) {
            out += random.next() % 3 == 0 ? " > " : " ";
        }
        out += random.pick(types);
        if (random.next() % 3 == 0) {
            out += std::string(".") + random.pick(hints);
        }
        if (random.next() % 3 == 0) {
            out += std::string(":") + random.pick(states);
        }
        if (random.next() % 8 == 0) {
            out += "[position=" + std::string(random.next() % 2 ? "top" : "bottom") + "]";
        }
    }
    return out;
}

// Picks one of five colour syntaxes with equal odds; the longest result stays well under the
// 128-byte buffer, and snprintf would truncate rather than overrun.
std::string color(Random& random)
{
    char buffer[128];
    switch (random.next() % 5) {
    case 0:
        std::snprintf(buffer, sizeof buffer, "#%06x", random.next() & 0xFFFFFF);
        return buffer;
    case 1:
        std::snprintf(buffer, sizeof buffer, "rgba(%d, %d, %d, 0.%d)", random.range(0, 255), random.range(0, 255),
                      random.range(0, 255), random.range(1, 9));
        return buffer;
    case 2:
        std::snprintf(buffer, sizeof buffer, "custom(loompalette, active, %s, %s, normal)", random.pick(sets),
                      random.pick(roles));
        return buffer;
    case 3:
        std::snprintf(buffer, sizeof buffer, "set(custom(loompalette, active, %s, foreground, normal), alpha %d%%)",
                      random.pick(sets), random.range(10, 90));
        return buffer;
    default:
        return random.next() % 2 ? "transparent" : "gray";
    }
}

// The ten cases are equally likely; cases 5 and 9 write two or three declarations joined by "; ",
// so a rule holds more declarations than generateSheet's count.
std::string declaration(Random& random)
{
    char buffer[256];
    switch (random.next() % 10) {
    case 0:
        std::snprintf(buffer, sizeof buffer, "padding: %dpx %dpx", random.range(0, 12), random.range(0, 12));
        break;
    case 1:
        // The temporary string from color() lives until the end of the full expression, so its
        // c_str() stays valid while snprintf reads it.
        std::snprintf(buffer, sizeof buffer, "border: %dpx solid %s", random.range(1, 3), color(random).c_str());
        break;
    case 2:
        std::snprintf(buffer, sizeof buffer, "background-color: %s", color(random).c_str());
        break;
    case 3:
        std::snprintf(buffer, sizeof buffer, "color: %s", color(random).c_str());
        break;
    case 4:
        std::snprintf(buffer, sizeof buffer, "border-radius: %d.%dpx", random.range(0, 8), random.range(0, 9));
        break;
    case 5:
        std::snprintf(buffer, sizeof buffer, "font-size: %d.%dem; font-weight: %d", random.range(0, 2),
                      random.range(0, 9), random.range(1, 9) * 100);
        break;
    case 6:
        std::snprintf(buffer, sizeof buffer, "box-shadow: 0px %dpx %dpx 0px %s", random.range(0, 4), random.range(0, 8),
                      color(random).c_str());
        break;
    case 7:
        std::snprintf(buffer, sizeof buffer, "background: url(\"../images/%s-%d.svg\") mask %s", random.pick(types),
                      random.range(1, 99), color(random).c_str());
        break;
    case 8:
        std::snprintf(buffer, sizeof buffer, "text-alignment: content center start %d; text-elide: right",
                      random.range(0, 3));
        break;
    default:
        std::snprintf(buffer, sizeof buffer, "icon-name: \"%s-symbolic\"; icon-size: %dpx; opacity: 0.%d",
                      random.pick(types), random.range(16, 48), random.range(1, 9));
        break;
    }
    return buffer;
}

// Each rule gets one selector, or two joined by ",\n" in about one case of four, then 2 to 6
// declaration lines indented by four spaces, each ending in ";".
std::string generateSheet(int rules)
{
    Random random;
    std::string out = "/* Generated for the benchmark. */\n";
    for (int i = 0; i < rules; ++i) {
        out += selector(random);
        if (random.next() % 4 == 0) {
            out += ",\n" + selector(random);
        }
        out += " {\n";
        const int declarations = random.range(2, 6);
        for (int d = 0; d < declarations; ++d) {
            out += "    " + declaration(random) + ";\n";
        }
        out += "}\n\n";
    }
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    // A non-numeric or non-positive argument makes atoi return 0 or less, which max raises to 1;
    // with no argument, 30 runs.
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const std::string text = generateSheet(10000);

    std::error_code ec;
    // On failure temp_directory_path returns an empty path, so the file name alone is used,
    // relative to the working directory; the process id keeps concurrent runs from sharing a file.
    const std::filesystem::path path
        = std::filesystem::temp_directory_path(ec) / ("bench_cssweave_" + std::to_string(::getpid()) + ".css");
    {
        // The inner scope closes the stream, flushing the whole text to disk before the first
        // parse reads it.
        std::ofstream file(path, std::ios::binary);
        file << text;
    }

    std::vector<double> seconds;
    std::size_t rules = 0;
    std::size_t errors = 0;
    for (int i = 0; i < iterations; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // A fresh StyleSheet each run, so the time covers reading the file as well as parsing it.
        cssparser::StyleSheet sheet(path, std::make_unique<Quilt::Css::CssFileReader>());
        sheet.parse();
        const auto end = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(end - start).count());
        // Only the last run's rule and error counts are kept and reported.
        rules = sheet.rules().size();
        errors = sheet.errors().size();
    }
    // The error code swallows a failed removal instead of throwing.
    std::filesystem::remove(path, ec);

    std::sort(seconds.begin(), seconds.end());
    const double megabytes = static_cast<double>(text.size()) / 1e6;
    std::printf("sheet: %.2f MB, %zu rules, %zu errors\n", megabytes, rules, errors);
    // seconds[size / 2] is the upper middle for an even count: with 30 runs it is index 15, the
    // sixteenth fastest; front() is the fastest after sorting.
    std::printf("parse: median %.2f ms, best %.2f ms over %d runs\n", seconds[seconds.size() / 2] * 1e3,
                seconds.front() * 1e3, iterations);
    std::printf("throughput: median %.1f MB/s, best %.1f MB/s\n", megabytes / seconds[seconds.size() / 2],
                megabytes / seconds.front());
    // A non-zero exit means the last parse reported errors on the generated sheet.
    return errors == 0 ? 0 : 1;
}
