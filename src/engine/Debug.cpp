/*
 * Routes log lines to the installed log book, or to standard error while none is installed. The
 * book and the frame counter are borrowed pointers shared by all callers, so both must stay alive
 * while installed. The counter is read for each line, which stamps it with the frame of that
 * moment, or 0 without a counter.
 */
#include "engine/Debug.h"

#include <cstdio>

namespace engine {
namespace {
LogBook* currentBook = nullptr;
const int* currentFrame = nullptr;

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Warning:
            return "warning: ";
        case LogType::Error:
            return "error: ";
        default:
            return "";
    }
}

void Write(LogType type, std::string_view message) {
    if (!currentBook) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
        return;
    }
    currentBook->Add(type, std::string(message), currentFrame ? *currentFrame : 0);
}
}  // namespace

void LogBook::Add(LogType type, std::string message, int frame) {
    if (echo) std::fprintf(stderr, "%s%s\n", Prefix(type), message.c_str());
    entries.push_back(LogEntry{type, std::move(message), frame});
}

bool LogBook::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogBook::Contains(LogType type, std::string_view text) const {
    for (const auto& e : entries)
        if (e.type == type && e.message.find(text) != std::string::npos) return true;
    return false;
}

// Counts lines, not occurrences: a line holding the text twice adds 1, and an empty text matches
// every line.
int LogBook::Count(std::string_view text) const {
    int n = 0;
    for (const auto& e : entries)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }

void Debug::SetLogBook(LogBook* book, const int* frameCounter) {
    currentBook = book;
    currentFrame = frameCounter;
}

LogBook* Debug::CurrentLogBook() { return currentBook; }

}  // namespace engine
