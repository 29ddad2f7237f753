#include "engine/Animation/TweenValue.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {

// Byte offsets where each code point of a UTF-8 text begins, and the text's length at the end.
std::vector<std::size_t> CodePointStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0u) != 0x80u) starts.push_back(i);  // not a continuation byte
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::string TweenValue<std::string>::Lerp(const std::string& a, const std::string& b, float s) {
    if (s >= 1.0f) return b;
    if (!(s > 0.0f)) return a;
    const std::vector<std::size_t> as = CodePointStarts(a), bs = CodePointStarts(b);
    const std::size_t aCount = as.size() - 1, bCount = bs.size() - 1;
    // Rounded, so the last character shows before the very end: a text that changes by one
    // character per tween (loading dots) shows its end text for a while, not for no frame at all.
    const auto shown = static_cast<std::size_t>(std::lround(s * static_cast<float>(std::max(aCount, bCount))));
    std::string out = b.substr(0, bs[std::min(shown, bCount)]);
    if (shown < aCount) out += a.substr(as[shown]);
    return out;
}

}  // namespace Engine
