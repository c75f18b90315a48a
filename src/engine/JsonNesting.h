#pragma once
#include <string>
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects that files read from outside may have.
constexpr int kMaxJsonNesting = 64;

// Whether a JSON text nests arrays and objects deeper than `maxDepth`, found without building it.
// Returns the position of the first value that does, such as devices[0].characteristics[2] ("the
// document" for the outermost one), or empty when none does or the text is not JSON at all (parsing
// it reports that).
std::string FindJsonNestedDeeperThan(std::string_view text, int maxDepth = kMaxJsonNesting);

}  // namespace engine
