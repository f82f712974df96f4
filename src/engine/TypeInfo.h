#pragma once

namespace orvane {

// A component type's identity: its name and its base, so a look-up for a base type finds
// derived components without RTTI. Every component class names itself with
// ORVANE_COMPONENT(Type, Base) at the top of its body (the macro ends in private access).
struct TypeInfo {
    const char* name;
    const TypeInfo* base;

    bool IsA(const TypeInfo* other) const {
        for (const TypeInfo* t = this; t != nullptr; t = t->base) {
            if (t == other) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace orvane

#define ORVANE_COMPONENT(Type, Base)                                     \
public:                                                                  \
    static const ::orvane::TypeInfo* StaticType() {                      \
        static const ::orvane::TypeInfo info{#Type, Base::StaticType()}; \
        return &info;                                                    \
    }                                                                    \
    const ::orvane::TypeInfo* DynamicType() const override {             \
        return StaticType();                                             \
    }                                                                    \
                                                                         \
private:
