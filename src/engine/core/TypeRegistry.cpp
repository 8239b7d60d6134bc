/*
 * Holds the one registry, built on first use, and looks types up by name.
 */
#include "engine/core/TypeRegistry.h"

namespace wf {

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

}  // namespace wf
