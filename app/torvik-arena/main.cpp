/*
 * Turns the command line into an ArenaOptions, hands it to game::ArenaRunner and returns the
 * runner's exit code. DeclareOptions binds each option either straight to ArenaOptions or to a
 * TypedOptions that holds it for the time being, and ApplyTyped moves the held values across once
 * parsing has succeeded. The parser writes through references into both structs, so they have to
 * live until the parse is over, which is why main owns them. A command line that fails to parse
 * ends the program before a runner exists. DeskWindow reaches the runner through a factory and
 * forwards its calls to the engine's window service.
 */
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/PreferenceStore.h"
#include "engine/RegularFile.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/window/Window.h"
#include "scenes/ArenaRunner.h"
#include "scenes/DeskRig.h"
#include "scenes/DeviceScript.h"

namespace {
using game::ArenaOptions;
using game::ExitCode;

// Text options held as typed until parsing is over, so that an option given empty can be told
// from one not given.
struct TypedOptions {
    // The zero is no default for the run: ApplyTyped copies this only when --seconds was typed, so
    // "--seconds 0" stays distinct from no option at all.
    double seconds = 0.0;
    std::string mode = "story";
    std::string prefsFile;
    std::string devicesFile;
    double pauseAt = 0.0;
    std::string screenshotFile;
    // Kept as text so that a value that is no number still parses and is refused later by the
    // runner, with the same exit code as other bad option values.
    std::string height;
};

// The engine's window as a --window run's window.
class DeskWindow : public game::RunWindow {
public:
    // Has to come before the other two calls, which use the pointer stored here without a check.
    // The frame-keeping choice is set before the window opens, and the engine's result text is
    // passed on unchanged.
    std::string Open(engine::World& world, bool keepFrames) override {
        window = &world.Service<engine::Window>();
        window->keepFrames = keepFrames;
        return window->Open(engine::WindowOptions{.width = 1280, .height = 720, .title = "torvik-arena"});
    }
    void BeforeFrame() override { window->PollEvents(); }
    std::string SaveScreenshot(const std::filesystem::path& file) override {
        return window->SaveScreenshot(file);
    }

private:
    engine::Window* window = nullptr;  // a service of the run's world, which outlives every call
};

// Placeholders are filled by position: two size limits, the desk keys, then the eight exit codes
// in the order of their lines. A line added to the list needs its argument at the same place
// below. The desk keys text runs straight into "Exit codes:", so it must bring its own final line
// break. Codes are cast to int because fmt does not format a scoped enum by itself.
std::string Footer() {
    using engine::ByteSizeText;
    return fmt::format(
        "Files:\n"
        "  --prefs and --devices must name regular files (not a FIFO or a device) of at most {} and {}.\n"
        "  The preferences file is saved atomically (a crash leaves the old or the new contents), a corrupt\n"
        "  one is moved aside to <file>.corrupt-<n>, and a run holds <file>.lock for its whole length, so a\n"
        "  second run on the same file refuses to start.\n"
        "Signals:\n"
        "  SIGINT, SIGTERM and SIGHUP end the run after the frame in progress: the preferences are saved,\n"
        "  the summary so far is printed (marked as interrupted) and the exit code is 128 + the signal.\n"
        "Desk keys (--window, no headset):\n"
        "{}"
        "Exit codes:\n"
        "  {}  the run finished and its preferences were saved\n"
        "  {}  the run could not start: a bad option value, an unknown scene, a bad devices or preferences "
        "file\n"
        "  {}  the command line could not be parsed\n"
        "  {}  the preferences file is in use by another run\n"
        "  {}  the preferences could not be saved at the end (the file keeps what it held)\n"
        "  {}  the summary could not be written to standard output\n"
        "  {}  a step of the first start (--from-start) was not done within 60 simulated seconds\n"
        "  {}  --screenshot could not write the last frame\n"
        "  128+N  stopped by signal N (130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP)\n"
        "Warnings and errors of the run are printed to standard error after the summary.",
        ByteSizeText(engine::PreferenceStore::kMaxFileBytes), ByteSizeText(game::DeviceScript::kMaxFileBytes),
        game::DeskKeysText(), static_cast<int>(ExitCode::Ok), static_cast<int>(ExitCode::CannotStart),
        static_cast<int>(ExitCode::Usage), static_cast<int>(ExitCode::PreferencesInUse),
        static_cast<int>(ExitCode::NotSaved), static_cast<int>(ExitCode::OutputFailed),
        static_cast<int>(ExitCode::StepNotDone), static_cast<int>(ExitCode::ScreenshotFailed));
}

// Every option of the program joins here: a field of ArenaOptions (or TypedOptions while it needs
// its typed text), its help, and the checks that need only its own text.
void DeclareOptions(CLI::App& app, ArenaOptions& options, TypedOptions& typed) {
    // The pointer is kept because --from-start below declares that it excludes this option.
    CLI::Option* scene = app.add_option("--scene", options.scene, "Scene to load")->capture_default_str();
    app.add_option("--seconds", typed.seconds,
                   "Simulated seconds to run (default: a session runs until it is over and its next scene "
                   "shows; other scenes run 1 s)")
        ->check(CLI::Range(0.0, ArenaOptions::kMaxSeconds));
    app.add_option("--rate", options.rate,
                   "Frames per simulated second (also the simulated display's refresh rate)")
        ->check(CLI::Range(ArenaOptions::kMinRate, ArenaOptions::kMaxRate))
        ->capture_default_str();
    // The lower bound is above zero, so a session of no length is refused while parsing.
    app.add_option("--duration", options.duration, "Length of the session, simulated seconds")
        ->check(CLI::Range(0.001, ArenaOptions::kMaxSeconds))
        ->capture_default_str();
    // Only these two exact spellings pass, which lets ApplyTyped compare with one of them and take
    // anything else as story.
    app.add_option("--mode", typed.mode,
                   "Session mode: a time-out is a defeat in story mode, a victory in challenge mode")
        ->check(CLI::IsMember({"story", "challenge"}))
        ->capture_default_str();
    app.add_flag("--idle", options.idle,
                 "The scripted player stands still: it never kicks, casts, punches or reaches for a crystal");
    app.add_flag("--log", options.printLog, "Print the debug log");
    app.add_flag("--json", options.json, "Print the summary as JSON");
    app.add_option("--prefs", typed.prefsFile,
                   "Preferences file (default: $TORVIK_PREFS, else $XDG_CONFIG_HOME/torvik/prefs.json, else "
                   "~/.config/torvik/prefs.json); a symbolic link stays one, its target gets the results");
    // Checked as text: the conversion alone would wrap "-1" and saturate numbers out of range.
    app.add_option("--seed", options.seed, "Seed of the world's random source")
        ->check(CLI::Validator(
            [](const std::string& text) {
                // The whole text must be consumed: "12x" stops at the x and fails the end test,
                // "-1" is no unsigned number, and 18446744073709551616 is reported as out of
                // range. For CLI11 an empty string returned from a validator means the value is
                // accepted.
                std::uint64_t value = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
                const bool whole = !text.empty() && error == std::errc() && end == text.data() + text.size();
                return whole ? std::string() : "must be a whole number from 0 to 18446744073709551615";
            },
            ""))
        ->capture_default_str();
    app.add_option("--devices", typed.devicesFile,
                   "JSON script of the devices and their values over time (default: the scene's own script "
                   "where it has one, as SceneRigCourse does, else a headset and two controllers at rest)")
        ->check(CLI::ExistingFile);
    // Its range is checked by the runner, so that NaN and infinities are refused with the others.
    app.add_option("--pause-at", typed.pauseAt,
                   "In a game session: pause with the right stick at this simulated second, then resume a "
                   "second later by pointing the right controller at the pause menu's resume button and "
                   "pulling the trigger");
    app.add_flag(
        "--window", options.window,
        "Play in a window in real time from the keyboard and mouse (see Desk keys): no scripted player, "
        "no devices unless --devices; runs until the window is closed or --seconds have passed");
    app.add_option("--screenshot", typed.screenshotFile,
                   "With --window: write the last frame to this PNG file");
    // Kept so that --language and --height can require it. The exclusion counts typed options, so
    // naming --scene beside it is a parse error even with the default scene's name.
    CLI::Option* fromStart =
        app.add_flag("--from-start", options.fromStart,
                     "Play a first start: \"SceneLanguage\", the height, the calibration when no scale is "
                     "stored, the tutorial, then the arena's session")
            ->excludes(scene);
    // Both are checked by the runner, so that a bad value is refused like the other option values.
    app.add_option("--language", options.language,
                   "With --from-start: the language the player presses (it, en, no, es, fr, de)")
        ->needs(fromStart)
        ->capture_default_str();
    app.add_option("--height", typed.height,
                   "With --from-start: the height the player types, in whole centimetres from 1 to 300 "
                   "(default 170)")
        ->needs(fromStart);
}

// Must run after a successful parse, since the counts come from it. An option that was not typed
// leaves the ArenaOptions default in place, while one typed with an empty value is still copied.
void ApplyTyped(const CLI::App& app, const TypedOptions& typed, ArenaOptions& options) {
    if (app.count("--seconds") > 0) options.seconds = typed.seconds;
    // Assigned without a count test: with no --mode the typed default "story" decides, whatever
    // ArenaOptions held before.
    options.mode = typed.mode == "challenge" ? game::SessionMode::Challenge : game::SessionMode::Story;
    if (app.count("--prefs") > 0) options.prefsFile = typed.prefsFile;
    if (app.count("--devices") > 0) options.devicesFile = typed.devicesFile;
    if (app.count("--pause-at") > 0) options.pauseAt = typed.pauseAt;
    if (app.count("--screenshot") > 0) options.screenshotFile = typed.screenshotFile;
    // Not a whole number: out of range, for the runner to refuse.
    if (app.count("--height") > 0 && !engine::TryParseInt(typed.height, options.height)) options.height = 0;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Plays one whole combat session headless with a scripted player (or runs another scene), then "
        "prints its progress, outcome and a summary.",
        "torvik-arena"};
    ArenaOptions options;
    TypedOptions typed;
    DeclareOptions(app, options, typed);
    // Set before parsing, because --help prints its text from the parser as it stands when parse
    // throws.
    app.footer(Footer());
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        // CLI::Success derives from CLI::ParseError, so this handler has to stand first; otherwise
        // a request for help would end as a usage error. The call prints the help and gives exit
        // code 0.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // The message can quote what the user typed, so it is escaped before it reaches the
        // terminal.
        std::cerr << "torvik-arena: " << engine::EscapeForTerminal(error.what()) << "\n"
                  << "Run with --help for more information.\n";
        // Returns the program's own code instead of calling app.exit, which would give CLI11's
        // numbers and break the list in the footer.
        return static_cast<int>(ExitCode::Usage);
    }
    ApplyTyped(app, typed, options);

    game::ArenaRunner runner;
    // The runner gets a way to make a window, not a window, so nothing is opened here.
    runner.SetWindowMaker([] { return std::make_unique<DeskWindow>(); });
    return runner.Run(options, std::cout, std::cerr);
}
