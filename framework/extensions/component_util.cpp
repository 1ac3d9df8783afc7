/*
 * Lists a type's own fields first, then those of each base in turn. A null type gives an empty
 * list.
 */
#include "framework/extensions/component_util.hpp"

namespace ComponentUtil {

std::vector<const FieldInfo*> GetAllFields(const TypeFields* type) {
    std::vector<const FieldInfo*> all;
    for (; type != nullptr; type = type->base) {
        for (const FieldInfo& field : type->fields) {
            all.push_back(&field);
        }
    }
    return all;
}

}  // namespace ComponentUtil
