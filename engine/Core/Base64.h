#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", "=" padding to a multiple of 4).
// Decoding is strict: only the canonical encoding of some byte string is accepted — no whitespace,
// no missing or extra padding, no "=" before the end, no non-zero bits left over in the last
// character. Readers of saved and remote data rely on that to reject damaged text instead of
// guessing, and on Decode never touching memory outside the buffers it is given.
class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(const void* data, size_t size);

    // On success `out` holds the bytes; on failure `out` is left as it was, `error` (when given)
    // gets a one-line reason and the answer is false.
    static bool Decode(std::string_view text, std::vector<std::uint8_t>& out, std::string* error = nullptr);
    // Succeeds only when the text is canonical Base64 of exactly out.size() bytes; writes nothing
    // (and never past out) otherwise.
    static bool DecodeExactly(std::string_view text, std::span<std::uint8_t> out, std::string* error = nullptr);

    // Bytes that a text of this length decodes to, before validation: the number a caller needs to
    // size a buffer. 0 for a length that is not a multiple of 4.
    static size_t DecodedSize(std::string_view text);
    static constexpr size_t EncodedSize(size_t byteCount) { return (byteCount + 2) / 3 * 4; }
};

}  // namespace Engine
