#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "scenes/ArenaRunner.h"

int main(int argc, char** argv) {
    using game::ArenaOptions;
    ArenaOptions options;
    CLI::App app{
        "Plays one whole combat session headless with a scripted player (or runs another scene), then "
        "prints its progress, outcome and a summary.",
        "torvik-arena"};
    double seconds = 0.0;
    std::string mode = "story";
    app.add_option("--scene", options.scene, "Scene to load")->capture_default_str();
    app.add_option("--seconds", seconds,
                   "Simulated seconds to run (default: a session runs until it is over and its next scene "
                   "shows; other scenes run 1 s)")
        ->check(CLI::Range(0.0, ArenaOptions::kMaxSeconds));
    app.add_option("--rate", options.rate,
                   "Frames per simulated second (also the simulated display's refresh rate)")
        ->check(CLI::Range(ArenaOptions::kMinRate, ArenaOptions::kMaxRate))
        ->capture_default_str();
    app.add_option("--duration", options.duration, "Length of the session, simulated seconds")
        ->check(CLI::Range(0.001, ArenaOptions::kMaxSeconds))
        ->capture_default_str();
    app.add_option("--mode", mode,
                   "Session mode: a time-out is a defeat in story mode, a victory in challenge mode")
        ->check(CLI::IsMember({"story", "challenge"}))
        ->capture_default_str();
    app.add_flag("--idle", options.idle, "The scripted player stands still and never kicks");
    app.add_flag("--log", options.printLog, "Print the debug log");
    app.add_flag("--json", options.json, "Print the summary as JSON");
    app.add_option("--prefs", options.prefsFile,
                   "Preferences file (default: $TORVIK_PREFS, else $XDG_CONFIG_HOME/torvik/prefs.json, else "
                   "~/.config/torvik/prefs.json)");
    // Checked as text: the conversion alone would wrap "-1" and saturate numbers out of range.
    app.add_option("--seed", options.seed, "Seed of the world's random source")
        ->check(CLI::Validator(
            [](const std::string& text) {
                std::uint64_t value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                const bool whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
                return whole ? std::string() : "must be a whole number from 0 to 18446744073709551615";
            },
            ""))
        ->capture_default_str();
    app.add_option("--devices", options.devicesFile,
                   "JSON script of the devices and their values over time (default: a headset and two "
                   "controllers at rest)")
        ->check(CLI::ExistingFile);
    CLI11_PARSE(app, argc, argv);
    if (app.count("--seconds") > 0) options.seconds = seconds;
    options.mode = mode == "challenge" ? game::SessionMode::Challenge : game::SessionMode::Story;

    game::ArenaRunner runner;
    return runner.Run(options, std::cout, std::cerr);
}
