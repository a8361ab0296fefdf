/*
 * Stores builders by name and hands them out by pointer.
 */
#include "platform/scene/TemplateRegistry.h"

#include <algorithm>

namespace platform {

void TemplateRegistry::Register(const std::string& name, Builder builder) { mBuilders[name] = std::move(builder); }

const TemplateRegistry::Builder* TemplateRegistry::Get(const std::string& name) const {
    auto it = mBuilders.find(name);
    // Points into the map: adding other templates leaves it valid, but registering the same name
    // again replaces the builder behind it.
    return it == mBuilders.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(mBuilders.size());
    for (const auto& [name, builder] : mBuilders) names.push_back(name);
    // Sorted because the map's own order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
