/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time. Both decoding
 * methods run DecodeInto twice: first without a buffer, to validate the whole text, then with one,
 * to write. Between the passes DecodedSize gives the byte count, so nothing is written until the
 * text has passed and the buffer is known to fit. The reverse table is derived from the alphabet
 * at compile time, which keeps the two directions in step.
 */
#include "engine/Core/Base64.h"

#include <array>
#include <cstring>

namespace Engine {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 for every byte outside the alphabet (including "=", which is handled apart).
constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> r{};
    for (auto& v : r) v = -1;
    for (int i = 0; i < 64; ++i) r[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return r;
}
constexpr std::array<std::int8_t, 256> kReverse = MakeReverse();

// Callers may pass no error string; on success the string is left untouched.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Validates the whole text and, when `out` is non-null, writes exactly DecodedSize(text) bytes to it.
bool DecodeInto(std::string_view text, std::uint8_t* out, std::string* error) {
    if (text.size() % 4 != 0) {
        SetError(error, "Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
        return false;
    }
    size_t pad = 0;
    // Looks at no more than the last two characters. An "=" further forward counts as data and is
    // rejected by the loop below.
    if (!text.empty() && text.back() == '=') pad = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    const size_t dataChars = text.size() - pad;
    for (size_t i = 0; i < dataChars; ++i) {
        if (kReverse[static_cast<unsigned char>(text[i])] < 0) {
            SetError(error, text[i] == '='
                                ? "Base64 padding at position " + std::to_string(i) + " before the end"
                                : "Base64 text has a character outside the standard alphabet at position " +
                                      std::to_string(i));
            return false;
        }
    }
    // Usable only after the loop above: a -1 from the table would turn into a huge unsigned number
    // and spoil the shifts.
    auto val = [&](size_t i) { return static_cast<std::uint32_t>(kReverse[static_cast<unsigned char>(text[i])]); };
    // Canonical form leaves no bits set beyond the last whole byte.
    if (pad == 2 && (val(dataChars - 1) & 0x0F) != 0) {
        SetError(error, "Base64 text is not canonical: stray bits before \"==\"");
        return false;
    }
    // Three characters carry 18 bits for two bytes, leaving 2 spare: "QUI=" passes, "QUJ=" does
    // not.
    if (pad == 1 && (val(dataChars - 1) & 0x03) != 0) {
        SetError(error, "Base64 text is not canonical: stray bits before \"=\"");
        return false;
    }
    if (!out) return true;

    size_t o = 0;
    const size_t fullGroups = dataChars / 4;
    for (size_t g = 0; g < fullGroups; ++g) {
        // Four 6-bit values make one 24-bit number, first character highest: "QUJD" is 16, 20, 9,
        // 3, which gives 0x414243 and the bytes 0x41, 0x42, 0x43.
        std::uint32_t n = val(g * 4) << 18 | val(g * 4 + 1) << 12 | val(g * 4 + 2) << 6 | val(g * 4 + 3);
        out[o++] = static_cast<std::uint8_t>(n >> 16);
        out[o++] = static_cast<std::uint8_t>(n >> 8);
        out[o++] = static_cast<std::uint8_t>(n);
    }
    // The padded last group yields one byte for two "=" and two bytes for one.
    if (pad > 0) {
        size_t i = fullGroups * 4;
        std::uint32_t n = val(i) << 18 | val(i + 1) << 12 | (pad == 1 ? val(i + 2) << 6 : 0);
        out[o++] = static_cast<std::uint8_t>(n >> 16);
        if (pad == 1) out[o++] = static_cast<std::uint8_t>(n >> 8);
    }
    return true;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string s;
    s.reserve(EncodedSize(bytes.size()));
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t n = std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2];
        s += kAlphabet[n >> 18 & 63];
        s += kAlphabet[n >> 12 & 63];
        s += kAlphabet[n >> 6 & 63];
        s += kAlphabet[n & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero, which leaves the spare bits clear as DecodeInto demands. A
        // lone 65 gives 0x410000, sextets 16 and 16, so "QQ==".
        std::uint32_t n = std::uint32_t{bytes[i]} << 16 | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        s += kAlphabet[n >> 18 & 63];
        s += kAlphabet[n >> 12 & 63];
        s += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        s += '=';
    }
    return s;
}

std::string Base64::Encode(const void* data, size_t size) {
    return Encode(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data), size));
}

size_t Base64::DecodedSize(std::string_view text) {
    if (text.size() % 4 != 0) return 0;
    size_t n = text.size() / 4 * 3;
    // Each "=" stands for one byte less: "QUI=" gives 3 - 1 = 2. The characters themselves are not
    // checked.
    if (!text.empty() && text.back() == '=') n -= (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    return n;
}

bool Base64::Decode(std::string_view text, std::vector<std::uint8_t>& out, std::string* error) {
    if (!DecodeInto(text, nullptr, error)) return false;
    // Filled apart from `out`, and allocated only once the text has passed validation.
    std::vector<std::uint8_t> bytes(DecodedSize(text));
    DecodeInto(text, bytes.data(), nullptr);
    out = std::move(bytes);
    return true;
}

bool Base64::DecodeExactly(std::string_view text, std::span<std::uint8_t> out, std::string* error) {
    if (!DecodeInto(text, nullptr, error)) return false;
    size_t n = DecodedSize(text);
    // Compared before the writing pass, since DecodeInto itself does not know how large the buffer
    // is.
    if (n != out.size()) {
        SetError(error, "Base64 text holds " + std::to_string(n) + " bytes, expected " + std::to_string(out.size()));
        return false;
    }
    DecodeInto(text, out.data(), nullptr);
    return true;
}

}  // namespace Engine
