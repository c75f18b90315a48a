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
        "Runs a scene of the game headless with simulated devices, then prints its log and a summary.",
        "torvik-arena"};
    app.add_option("--scene", options.scene, "Scene to load")->capture_default_str();
    app.add_option("--seconds", options.seconds, "Simulated seconds to run")
        ->check(CLI::Range(0.0, ArenaOptions::kMaxSeconds))
        ->capture_default_str();
    app.add_option("--rate", options.rate, "Frames per simulated second")
        ->check(CLI::Range(ArenaOptions::kMinRate, ArenaOptions::kMaxRate))
        ->capture_default_str();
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

    game::ArenaRunner runner;
    return runner.Run(options, std::cout, std::cerr);
}
