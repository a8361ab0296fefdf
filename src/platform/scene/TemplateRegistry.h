#pragma once
// Named builders of scene objects ("templates").
//
// Content code registers a builder under a name; Scene::Instantiate makes a new root object,
// hands it to the builder (which adds components and children and may set the local placement),
// and then places the result. Builders must only build: game logic belongs in the components'
// Awake/Initialize.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class GameObject;

class TemplateRegistry {
public:
    using Builder = std::function<void(GameObject& root)>;

    // Registers or replaces a template.
    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return mBuilders.count(name) != 0; }
    const Builder* Get(const std::string& name) const;
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, Builder> mBuilders;
};

}  // namespace platform
