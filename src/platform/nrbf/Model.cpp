/*
 * Builds object graphs and handles the type names found in them. Each builder appends to one of
 * the graph's two vectors and returns the new position, which values and objects then use as a
 * reference. Those references hold only while entries are neither removed nor reordered.
 */
#include "platform/nrbf/Model.h"

namespace orvane::nrbf {

bool IsValidPrimitive(uint8_t type) {
    // 4 lies inside the range but has no PrimitiveType.
    return type >= 1 && type <= 16 && type != 4;
}

int ClassInfo::MemberIndex(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == member) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

uint32_t Graph::AddClass(ClassInfo info) {
    classes.push_back(std::move(info));
    return static_cast<uint32_t>(classes.size() - 1);
}

// The values are stored as given: they must follow the class's member order, because a position
// from MemberIndex is used to look them up.
uint32_t Graph::AddInstance(uint32_t classIndex, std::vector<Value> values, bool valueType) {
    Object object;
    object.kind = Object::Kind::Class;
    object.classInfo = classIndex;
    object.valueType = valueType;
    object.values = std::move(values);
    objects.push_back(std::move(object));
    return static_cast<uint32_t>(objects.size() - 1);
}

uint32_t Graph::AddString(std::string text) {
    Object object;
    object.kind = Object::Kind::String;
    object.text = std::move(text);
    objects.push_back(std::move(object));
    return static_cast<uint32_t>(objects.size() - 1);
}

uint32_t Graph::AddArray(TypeInfo element, std::vector<Value> items) {
    Object object;
    object.kind = Object::Kind::Array;
    object.element = std::move(element);
    // One length makes it one-dimensional; the array type keeps its default of 0 and no lower
    // bounds are set.
    object.lengths = {static_cast<int32_t>(items.size())};
    object.values = std::move(items);
    objects.push_back(std::move(object));
    return static_cast<uint32_t>(objects.size() - 1);
}

std::string ListTypeName(std::string_view elementType, std::string_view library) {
    std::string name = "System.Collections.Generic.List`1[[";
    name += elementType;
    name += ", ";
    name += library;
    name += "]]";
    return name;
}

std::string WithoutVersions(std::string_view name) {
    static constexpr std::string_view kParts[] = {", Version=", ", Culture=", ", PublicKeyToken="};
    std::string out;
    out.reserve(name.size());
    size_t i = 0;
    while (i < name.size()) {
        bool skipped = false;
        for (std::string_view part : kParts) {
            if (name.substr(i, part.size()) == part) {
                // The part's value runs to the next separator of the name.
                size_t end = i + part.size();
                while (end < name.size() && name[end] != ',' && name[end] != ']') {
                    ++end;
                }
                // The separator itself is not skipped: a comma may begin the next part to drop,
                // and a bracket must be kept.
                i = end;
                skipped = true;
                break;
            }
        }
        if (!skipped) {
            out += name[i++];
        }
    }
    return out;
}

}  // namespace orvane::nrbf
