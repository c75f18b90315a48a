#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error };

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    int frame = 0;
};

// The debug log of one world. Every line is kept in memory so tests can read the system's own
// messages; rich-text tags are kept verbatim.
class LogBook {
public:
    void Add(LogType type, std::string message, int frame);
    const std::vector<LogEntry>& Entries() const { return entries; }
    void Clear() { entries.clear(); }
    // True when some line of the given type (or any type, when none is given) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    int Count(std::string_view text) const;

    bool echo = false;  // also print every line to standard error

private:
    std::vector<LogEntry> entries;
};

// The engine's debug log, written to the current world's log book (or standard error when no
// world exists).
class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // The log book that receives the lines; the world installs its own.
    static void SetLogBook(LogBook* book, const int* frameCounter);
    static LogBook* CurrentLogBook();
};

}  // namespace engine
