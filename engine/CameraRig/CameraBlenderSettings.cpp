/*
 * Looks up a pair's blend by trying looser name pairs in turn, each over the whole list, so an
 * exact match beats list order and the first of duplicates wins.
 */
#include "engine/CameraRig/CameraBlenderSettings.h"

namespace Engine {

const CameraBlendDefinition* CameraBlenderSettings::Find(std::string_view from, std::string_view to) const {
    const std::string_view any = AnyCamera;
    for (const std::pair<std::string_view, std::string_view>& wanted :
         {std::pair{from, to}, std::pair{any, to}, std::pair{from, any}}) {
        for (const CustomBlend& b : customBlends)
            if (b.from == wanted.first && b.to == wanted.second) return &b.blend;
    }
    return nullptr;
}

}  // namespace Engine
