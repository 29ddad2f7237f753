#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// UTF-8 as the texts of the game store it. Damaged input never stops a walk: a byte that starts
// no valid sequence reads as one U+FFFD and the walk goes on with the next byte.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // Bytes of the sequence that `lead` starts (1 for a stray continuation byte).
    static std::size_t SequenceLength(unsigned char lead);
    // The code point at `offset`; `offset` moves past it. Past the end: 0 and no move.
    static char32_t Next(std::string_view text, std::size_t& offset);
    static std::vector<char32_t> Decode(std::string_view text);
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace Engine
