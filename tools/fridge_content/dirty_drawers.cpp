#include "tools/fridge_content/dirty_drawers.hpp"

namespace {

constexpr int kFirstDirtyLevel = 13;
constexpr const char* kDirtySuffix = "_dirty";

}  // namespace

nlohmann::json DirtyDrawerJson(nlohmann::json drawer) {
    drawer["Name"] = drawer["Name"].get<std::string>() + kDirtySuffix;
    drawer["IsDirty"] = true;
    return drawer;
}

std::string DirtyDrawerPath(const std::string& drawerPath) {
    const std::string extension = ".json";
    return drawerPath.substr(0, drawerPath.size() - extension.size()) + kDirtySuffix + extension;
}

bool IsDirtyDrawer(int levelNumber, std::size_t index, bool chained) {
    if (levelNumber < kFirstDirtyLevel) {
        return false;
    }
    if (chained) {
        return levelNumber % 8 == 0;
    }
    return index == 0 && levelNumber % 3 == 1;
}
