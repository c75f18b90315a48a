/*
 * Walks a JSON text as a stream of parser events and reports where nesting first passes the limit.
 * Each open array or object has one Level on a stack: opening pushes it, closing pops it, and a
 * value that begins inside an array is counted there first. A callback that returns false ends the
 * parse, and only the depth check leaves a position behind.
 */
#include "engine/JsonNesting.h"

#include <cstddef>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Text.h"

namespace engine {
namespace {
using json = nlohmann::json;

// Long keys are shortened in the position; it only has to say where to look.
constexpr size_t kMaxKeyBytes = 32;

bool IsPlainName(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Follows the position of each value through the parse and stops at the first one too deep.
class NestingWatch : public nlohmann::json_sax<json> {
public:
    explicit NestingWatch(int maxDepth) : maxDepth(maxDepth) {}

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        // levels cannot be empty here, since a key event follows a start_object that has pushed
        // its level.
        levels.back().key = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    const std::string& tooDeep() const { return found; }

private:
    struct Level {
        bool array = false;
        size_t elements = 0;  // in an array: values begun so far
        std::string key;      // in an object: the key of the value being read
    };

    // Has to run before the new level is pushed, while levels.back() is still the container of the
    // value.
    void BeginValue() {
        if (!levels.empty() && levels.back().array) ++levels.back().elements;
    }
    bool Scalar() {
        BeginValue();
        return true;
    }
    bool Open(bool array) {
        BeginValue();
        // With maxDepth 2, the third bracket of [[[1]]] finds two levels open and stops at
        // position [0][0].
        if (static_cast<int>(levels.size()) >= maxDepth) {
            found = Position();
            return false;
        }
        levels.push_back(Level{.array = array, .elements = 0, .key = {}});
        return true;
    }
    bool Close() {
        levels.pop_back();
        return true;
    }
    std::string Position() const {
        std::string text;
        for (const Level& level : levels) {
            if (level.array)
                text += fmt::format("[{}]", level.elements - 1);
            else if (IsPlainName(level.key))
                text += (text.empty() ? "" : ".") + level.key;
            else
                text += "[\"" + EscapeForTerminal(level.key, kMaxKeyBytes) + "\"]";
        }
        return text.empty() ? "the document" : text;
    }

    int maxDepth;
    std::vector<Level> levels;
    std::string found;
};

}  // namespace

std::string FindJsonNestedDeeperThan(std::string_view text, int maxDepth) {
    NestingWatch watch(maxDepth);
    // The result is dropped: malformed text also ends the parse, but leaves the position empty.
    json::sax_parse(text, &watch, json::input_format_t::json, true);
    return watch.tooDeep();
}

}  // namespace engine
