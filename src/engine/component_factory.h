// ComponentFactory: makes components by type name for blueprints and scenes.
// Every component type that content may name registers itself once, in its
// .cpp, with TT_REGISTER_COMPONENT(Type); the class body says
// TT_COMPONENT(Type) so the instance knows its registered name.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

class Component;

class ComponentFactory {
public:
    using Maker = std::unique_ptr<Component> (*)();
    static bool Register(const char* typeName, Maker maker);
    // Null when the name is unknown.
    static std::unique_ptr<Component> Make(std::string_view typeName);
    static bool Has(std::string_view typeName);
    static std::vector<std::string> RegisteredNames();
};

}  // namespace tt

#define TT_COMPONENT(Type)                  \
    const char* TypeName() const override { \
        return #Type;                       \
    }

#define TT_REGISTER_COMPONENT(Type)                                                        \
    namespace {                                                                            \
    [[maybe_unused]] const bool tt_registered_##Type =                                     \
        ::tt::ComponentFactory::Register(#Type, []() -> std::unique_ptr<::tt::Component> { \
            auto made = std::make_unique<Type>();                                          \
            made->template DetectFrameHooks<Type>();                                       \
            return made;                                                                   \
        });                                                                                \
    }
